// The entity table: making it, and handing out and taking back its slots.
#include "vm/edict.h"

#include <algorithm>

#include "core/console.h"
#include "core/error.h"
#include "core/memory.h"
#include "vm/program.h"

// Reset by ED_DropTable, after which the empty records make RequireServer refuse any use of an
// entity.
EntityTable pr_edicts;
// Stays 0 until the first table is made. ED_DropTable leaves it as it was.
int pr_edict_size = 0;

namespace {

// In the order of OptionalField.
constexpr std::string_view kOptionalFieldNames[] = {"chat_time",
                                                    "target1",
                                                    "target2",
                                                    "target3",
                                                    "target4",
                                                    "target5",
                                                    "button3",
                                                    "button4",
                                                    "button5",
                                                    "button6",
                                                    "button7",
                                                    "button8",
                                                    "ammo_shells1",
                                                    "ammo_nails1",
                                                    "ammo_lava_nails",
                                                    "ammo_rockets1",
                                                    "ammo_multi_rockets",
                                                    "ammo_cells1",
                                                    "ammo_plasma",
                                                    "nodrawtoclient",
                                                    "drawonlytoclient",
                                                    "alpha",
                                                    "renderamt",
                                                    "scale",
                                                    "glow_size",
                                                    "glow_red",
                                                    "glow_green",
                                                    "glow_blue",
                                                    "items2",
                                                    "gravity",
                                                    "gravityorg",
                                                    "autoanimagic",
                                                    "autoanimagic_lowframe",
                                                    "targetname",
                                                    "th_die"};
// Catches a missing or surplus name, but not two in the wrong order. A swap would make one
// optional field read the other's word.
static_assert(std::size(kOptionalFieldNames) == static_cast<size_t>(OptionalField::Count));

// A freed slot rests for a while, or clients would slide the old entity to the new one's place. The first moments of
// a level free so much, unseen, that they are exempt.
struct ReuseRule {
    // A time of the level, in seconds: slots freed before it may be used again at once.
    float exempt_before;
    // How many seconds any other slot must have been free.
    double rest;

    // At time 10, kRested takes a slot freed at 9.4 but not one freed at 9.7, and takes one freed
    // at 1.5 whatever the time. An entity in use never passes.
    bool operator()(const edict_t& entity) const {
        return entity.free && (entity.free_time < exempt_before || *pr_edicts.owner.time - entity.free_time > rest);
    }
};
constexpr ReuseRule kRested{.exempt_before = 2, .rest = 0.5};
// For a full table only. It accepts a slot freed at 20 immediately, and one freed at 40 after a
// twentieth of a second.
constexpr ReuseRule kBarelyRested{.exempt_before = 32, .rest = 0.05};

// Unlike ReuseRule, this and IsUnlitMover don't look at whether the slot is free, so they can pick
// a live entity.
bool IsExpendable(const edict_t& entity) { return entity.has(EntityEffect::Expendable); }

bool IsUnlitMover(const edict_t& entity) {
    constexpr int kLowFourBits = 15;
    // Only the low four bits of the movetype are tested, so 16 would count as 0 here.
    return !entity.has(EntityEffect::DimLight) && (static_cast<int>(entity.movetype()) & kLowFourBits) != 0;
}

// Gives the lowest suitable number, or null. The search starts past the world, which is 0, and the
// players, which are 1 to client_count, so neither can be handed out or taken over.
edict_t* FirstCandidate(auto suits) {
    for (int number = pr_edicts.owner.client_count + 1; number < pr_edicts.count; ++number) {
        if (suits(pr_edicts.records[number])) return &pr_edicts.records[number];
    }
    return nullptr;
}

// The steps go from harmless to drastic, and their order matters. A new slot is preferred to one
// that has barely rested, and live entities are taken only once the table is full and no free slot
// will do. If even those run out, the game ends with an error.
edict_t& ChooseSlot() {
    if (edict_t* entity = FirstCandidate(kRested)) return *entity;
    if (pr_edicts.count < kMaxEdicts) return pr_edicts.records[pr_edicts.count++];
    if (edict_t* entity = FirstCandidate(kBarelyRested)) return *entity;
    if (edict_t* entity = FirstCandidate(IsExpendable)) return *entity;
    if (edict_t* entity = FirstCandidate(IsUnlitMover)) {
        Con_DevPrintf("Fly entity removed by engine, MAX_EDICTS error\n");
        return *entity;
    }
    Host_Error("ED_Alloc: no free edicts");
}

// Must come before any arithmetic with pr_edict_size, which may still be 0 when no table was ever
// made.
void RequireServer() {
    if (pr_edicts.records.empty()) PR_ProgramError("entity used with no server running");
}

}  // namespace

// Needs the program to be loaded, since its field count fixes the size of every entity and its
// definitions give the places of the optional fields.
void ED_CreateTable(const EntityTableOwner& owner) {
    const Program& program = *pr_progs.program;
    pr_edict_size = program.stride();
    // Members not named here return to their defaults. So the world is unlocked again, and no
    // offset of an optional field survives from an earlier program.
    pr_edicts = {.records = Hunk_AllocArray<edict_t>(kMaxEdicts, "edicts"),
                 .count = owner.client_count + 1,
                 .field_words = program.field_words,
                 .owner = owner};

    // One block holds the fields of all entities, one after another: with 120 words each, entity 3
    // starts at word 360. Every slot gets its share now, so growing the count later needs no
    // allocation.
    const std::span<float> words = Hunk_AllocArray<float>(kMaxEdicts * program.field_words, "edicts");
    for (int number = 0; number < kMaxEdicts; ++number) {
        edict_t& entity = pr_edicts.records[number];
        entity.words = &words[number * program.field_words];
        entity.number = number;
        // Lets EntityOfLink get from a node in an area list back to its entity.
        entity.area.entity = &entity;
    }

    for (size_t field = 0; field < std::size(kOptionalFieldNames); ++field) {
        const progs_def_t* def = ED_FieldDefByName(kOptionalFieldNames[field]);
        // A field that is absent or of type Void keeps offset 0, which edict_t::find takes for
        // absent. That works because word 0 belongs to the fixed model_index.
        if (def && def->type != ValueType::Void) pr_edicts.optional_words[field] = def->word;
    }
}

void ED_DropTable() { pr_edicts = {}; }

edict_t& EDICT_NUM(int number) {
    // The cast turns a negative number into a huge one, so a single comparison covers both ends.
    // Slots that are not yet in use pass, unlike in PR_EntityFromWord.
    if (static_cast<size_t>(number) >= pr_edicts.records.size()) Sys_Error("EDICT_NUM: bad number %i", number);
    return pr_edicts.records[number];
}

edict_t& PR_EntityFromWord(float word) {
    RequireServer();
    const int32_t value = WordToBits(word);
    const int number = value / pr_edict_size;
    // With an entity size of 500, 1500 is entity 3, while 1501 lies between two entities and is
    // refused. The sign needs its own test, because -500 is a multiple too. A freed slot below the
    // count is accepted.
    if (value < 0 || value % pr_edict_size != 0 || number >= pr_edicts.count) {
        PR_ProgramError("bad entity value %i", value);
    }
    return pr_edicts.records[number];
}

// Must not return: float_at goes on to index the words with the same offset.
void ED_BadField(field_t field) { PR_ProgramError("bad field offset %i", field.word); }

// The caller gets an entity with all fields at 0, whether the slot is new, rested or taken from a
// live entity.
edict_t& ED_Alloc() {
    RequireServer();
    edict_t& entity = ChooseSlot();
    ED_ResetRecord(entity);
    return entity;
}

// Clears only the words of game logic. What the engine keeps in the record is left alone.
void ED_ClearFields(edict_t& entity) { std::fill_n(entity.words, pr_edicts.field_words, 0.0f); }

// Marks the slot as in use and forgets what the last occupant left in its fields and route. The
// number, the pointer to the words, the area node and the baseline stay.
void ED_ResetRecord(edict_t& entity) {
    ED_ClearFields(entity);
    entity.route_enemy_pos = entity.route_self_pos = entity.route_seen_at = {};
    entity.free = false;
    entity.special_kind = SpecialKind::None;
}

// The other fields stay, because game logic often goes on reading an entity that it has just removed.
void ED_Free(edict_t& entity) {
    // The owner may leave this callback null, and then nothing is unlinked.
    if (pr_edicts.owner.unlink) pr_edicts.owner.unlink(entity);
    entity.free = true;
    // ReuseRule measures the slot's rest from this moment.
    entity.free_time = static_cast<float>(*pr_edicts.owner.time);
    // An empty handle, not an empty text, so no copy is made for the level.
    entity.set_model(string_t{});
    entity.set_take_damage(TakeDamage::No);
    entity.set_solid(Solid::Not);
    entity.model_index() = entity.colormap() = entity.skin() = entity.frame() = 0;
    entity.origin() = entity.angles() = {};
    entity.nextthink() = -1;
}

// The slots include free ones, while the other numbers leave them out. The world and the players'
// slots count as active unless freed. With no table everything is 0.
EntityCensus ED_Census() {
    EntityCensus census{.slots = pr_edicts.count};
    for (const edict_t& entity : pr_edicts.in_use()) {
        if (entity.free) continue;
        ++census.active;
        census.with_model += entity.has_model();
        census.solid += entity.solid() != Solid::Not;
        census.stepping += entity.movetype() == MoveType::Step;
    }
    return census;
}
