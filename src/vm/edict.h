// The server's entities: what the engine keeps about each, the fields that it shares with game logic, and their table.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/link.h"
#include "core/math.h"
#include "core/vec3.h"
#include "vm/entity_enums.h"
#include "vm/strings.h"
#include "vm/values.h"

inline constexpr int kMaxEdicts = 2048;
inline constexpr int kMaxEntityLeafs = 256;
// Every program begins its entity fields with these, in the same places.
inline constexpr int kFixedFieldWords = 105;

// An entity's node in a list of the area tree. Its pointers are null while it is in none.
struct AreaLink : link_t {
    edict_t* entity = nullptr;
};

// For any node of such a list but its head.
inline edict_t& EntityOfLink(link_t& link) { return *static_cast<AreaLink&>(link).entity; }

// What clients are told about an entity when they sign on. Updates carry only what differs from it.
struct EntityBaseline {
    Vec3 origin;
    Vec3 angles;
    int model_index = 0;
    int frame = 0;
    int colormap = 0;
    int skin = 0;
    int effects = 0;
};

// Lets a string field be set from a handle or from a text.
struct TextOrString {
    TextOrString(string_t value) : string(value) {}
    TextOrString(std::string_view text) : string(PR_LevelString(text)) {}
    TextOrString(const char* text) : string(PR_LevelString(text)) {}

    string_t string;
};

// Numbers and vectors are reached by reference: `ent.origin() += move`. Game logic can leave anything in a field, so
// reading a string or an entity that leads nowhere is a run-time error.
struct edict_t {
    edict_t() = default;
    edict_t(const edict_t&) = delete;
    edict_t& operator=(const edict_t&) = delete;

    float* words = nullptr;  // The fields of game logic.
    int number = 0;
    bool free = false;
    float free_time = 0;
    SpecialKind special_kind = SpecialKind::None;
    AreaLink area;
    EntityBaseline baseline;

    Vec3 route_enemy_pos;  // Where this monster last saw its enemy. An x of 0 means never.
    Vec3 route_self_pos;   // Where it stood at that moment.
    Vec3 route_seen_at;    // Where this entity was when a monster last saw it.

    int leaf_count = 0;
    std::array<int16_t, kMaxEntityLeafs> leaf_numbers{};

    bool is_world() const { return number == 0; }
    bool operator==(const edict_t& other) const { return this == &other; }

    float& model_index() const { return words[0]; }
    float& local_time() const { return words[7]; }
    float& frame() const { return words[30]; }
    float& skin() const { return words[31]; }
    float& effects() const { return words[32]; }
    float& nextthink() const { return words[46]; }
    float& health() const { return words[48]; }
    float& frags() const { return words[49]; }
    float& weapon() const { return words[50]; }
    float& weapon_frame() const { return words[52]; }
    float& current_ammo() const { return words[53]; }
    float& shells() const { return words[54]; }
    float& nails() const { return words[55]; }
    float& rockets() const { return words[56]; }
    float& cells() const { return words[57]; }
    float& items() const { return words[58]; }
    float& button0() const { return words[65]; }
    float& button1() const { return words[66]; }
    float& button2() const { return words[67]; }
    float& impulse() const { return words[68]; }
    float& fix_angle() const { return words[69]; }
    float& ideal_pitch() const { return words[73]; }
    float& flags() const { return words[76]; }
    float& colormap() const { return words[77]; }
    float& team() const { return words[78]; }
    float& teleport_time() const { return words[80]; }
    float& armor() const { return words[82]; }
    float& water_level() const { return words[83]; }
    float& water_type() const { return words[84]; }
    float& ideal_yaw() const { return words[85]; }
    float& yaw_speed() const { return words[86]; }
    float& spawn_flags() const { return words[89]; }
    float& damage_taken() const { return words[92]; }
    float& damage_saved() const { return words[93]; }
    float& sounds() const { return words[100]; }

    Vec3& absmin() const { return VectorAt(words + 1); }
    Vec3& absmax() const { return VectorAt(words + 4); }
    Vec3& origin() const { return VectorAt(words + 10); }
    Vec3& old_origin() const { return VectorAt(words + 13); }
    Vec3& velocity() const { return VectorAt(words + 16); }
    Vec3& angles() const { return VectorAt(words + 19); }
    Vec3& angular_velocity() const { return VectorAt(words + 22); }
    Vec3& punch_angle() const { return VectorAt(words + 25); }
    Vec3& mins() const { return VectorAt(words + 33); }
    Vec3& maxs() const { return VectorAt(words + 36); }
    Vec3& size() const { return VectorAt(words + 39); }
    Vec3& view_offset() const { return VectorAt(words + 62); }
    Vec3& view_angles() const { return VectorAt(words + 70); }
    Vec3& move_dir() const { return VectorAt(words + 96); }

    // The setters that take a text keep a copy of it for the rest of the level.
    std::string_view classname() const { return text_at({28}); }
    std::string_view model() const { return text_at({29}); }
    std::string_view weapon_model() const { return text_at({51}); }
    std::string_view netname() const { return text_at({74}); }
    std::string_view message() const { return text_at({99}); }
    std::string_view noise() const { return text_at({101}); }
    void set_classname(TextOrString text) { set_string_at({28}, text.string); }
    void set_model(TextOrString text) { set_string_at({29}, text.string); }
    void set_netname(TextOrString text) { set_string_at({74}, text.string); }
    void set_message(TextOrString text) { set_string_at({99}, text.string); }

    // An unset field refers to the world.
    edict_t& ground_entity() const { return entity_at({47}); }
    edict_t& chain() const { return entity_at({60}); }
    edict_t& enemy() const { return entity_at({75}); }
    edict_t& aim_entity() const { return entity_at({87}); }
    edict_t& goal_entity() const { return entity_at({88}); }
    edict_t& damage_inflictor() const { return entity_at({94}); }
    edict_t& owner() const { return entity_at({95}); }
    void set_ground_entity(const edict_t& entity) { set_entity_at({47}, entity); }
    void set_chain(const edict_t& entity) { set_entity_at({60}, entity); }
    void set_enemy(const edict_t& entity) { set_entity_at({75}, entity); }
    void set_aim_entity(const edict_t& entity) { set_entity_at({87}, entity); }
    void set_goal_entity(const edict_t& entity) { set_entity_at({88}, entity); }
    void set_damage_inflictor(const edict_t& entity) { set_entity_at({94}, entity); }
    void set_owner(const edict_t& entity) { set_entity_at({95}, entity); }

    func_t touch() const { return {WordToBits(words[42])}; }
    func_t use() const { return {WordToBits(words[43])}; }
    func_t think() const { return {WordToBits(words[44])}; }
    func_t blocked() const { return {WordToBits(words[45])}; }
    void set_touch(func_t function) { words[42] = BitsToWord(function.number); }
    void set_use(func_t function) { words[43] = BitsToWord(function.number); }
    void set_think(func_t function) { words[44] = BitsToWord(function.number); }
    void set_blocked(func_t function) { words[45] = BitsToWord(function.number); }

    MoveType movetype() const { return MoveType{ToInt(words[8])}; }
    Solid solid() const { return Solid{ToInt(words[9])}; }
    TakeDamage take_damage() const { return TakeDamage{ToInt(words[59])}; }
    void set_movetype(MoveType type) { words[8] = static_cast<float>(type); }
    void set_solid(Solid type) { words[9] = static_cast<float>(type); }
    void set_take_damage(TakeDamage mode) { words[59] = static_cast<float>(mode); }

    bool has(EntityFlag flag) const { return HasBit(flags(), flag); }
    bool has(EntityEffect effect) const { return HasBit(effects(), effect); }
    bool has(SpawnFlag flag) const { return HasBit(spawn_flags(), flag); }
    void set(EntityFlag flag, bool on = true) { SetBit(flags(), flag, on); }
    void set(EntityEffect effect, bool on = true) { SetBit(effects(), effect, on); }
    void clear(EntityFlag flag) { set(flag, false); }
    void clear(EntityEffect effect) { set(effect, false); }

    bool has_model() const { return static_cast<bool>(string_at({29})); }
    Vec3 center() const { return origin() + (mins() + maxs()) * 0.5f; }
    Vec3 eye() const { return origin() + view_offset(); }

    // Two fields past the fixed ones that are known by position. They read as 0 in a program with fewer fields.
    float fade_mode() const { return word_or_zero(110); }
    float attraction() const { return word_or_zero(111); }

    // Null when the program does not declare the field.
    float* find(OptionalField field) const;
    float value_or(OptionalField field, float absent) const;
    // For optional fields of entity type: whether one is declared and names this entity, or anything but the world.
    bool refers_to(OptionalField field, const edict_t& entity) const;
    bool is_set(OptionalField field) const;

    // Fields that game logic names at run time. An offset outside the entity is a run-time error.
    float& float_at(field_t field) const;
    string_t string_at(field_t field) const { return {WordToBits(float_at(field))}; }
    std::string_view text_at(field_t field) const { return PR_String(string_at(field)); }
    edict_t& entity_at(field_t field) const;
    void set_string_at(field_t field, string_t string) { float_at(field) = BitsToWord(string.handle); }
    void set_entity_at(field_t field, const edict_t& entity);
    std::span<float> fields() const;

private:
    float word_or_zero(int word) const;

    static bool HasBit(float word, auto bit) { return (ToInt(word) & static_cast<int>(bit)) != 0; }
    static void SetBit(float& word, auto bit, bool on) {
        const int mask = static_cast<int>(bit);
        word = static_cast<float>(on ? ToInt(word) | mask : ToInt(word) & ~mask);
    }
};

// What the table needs from the server that it belongs to.
struct EntityTableOwner {
    int client_count = 0;                // Entities 1 to this are the players, and are never allocated.
    const double* time = nullptr;        // The server's clock.
    void (*unlink)(edict_t&) = nullptr;  // Takes an entity out of the area tree.
};

// Empty while no server runs.
struct EntityTable {
    std::span<edict_t> records;  // All kMaxEdicts of them.
    int count = 0;               // The slots in use, free ones among them.
    int field_words = 0;
    bool world_locked = false;  // Once the map has spawned, game logic may no longer assign to the world.
    EntityTableOwner owner;
    std::array<int, static_cast<size_t>(OptionalField::Count)> optional_words{};  // 0 for an absent field.

    edict_t& world() const { return records[0]; }
    // A snapshot: a loop that runs game logic, which may spawn, goes by `count` instead.
    std::span<edict_t> in_use() const { return records.first(count); }
};

extern EntityTable pr_edicts;

// The distance between the values by which game logic names two neighbouring entities.
extern int pr_edict_size;

// Makes the table on the hunk, with the fields of "progs.dat" and the world and the players in use.
// PR_UnloadServerProgsets drops it.
void ED_CreateTable(const EntityTableOwner& owner);

edict_t& EDICT_NUM(int number);  // Fatal outside the table.

// A word that names no slot in use is a run-time error.
edict_t& PR_EntityFromWord(float word);
inline float PR_EntityToWord(const edict_t& entity) { return BitsToWord(entity.number * pr_edict_size); }

// When the table is full this takes over an entity that is in use, and may be linked.
edict_t& ED_Alloc();
void ED_Free(edict_t& entity);
void ED_ResetRecord(edict_t& entity);
void ED_ClearFields(edict_t& entity);

struct EntityCensus {
    int slots = 0;
    int active = 0;
    int with_model = 0;
    int solid = 0;
    int stepping = 0;
};
EntityCensus ED_Census();

[[noreturn]] void ED_BadField(field_t field);

inline float& edict_t::float_at(field_t field) const {
    if (field.word < 0 || field.word >= pr_edicts.field_words) ED_BadField(field);
    return words[field.word];
}

inline edict_t& edict_t::entity_at(field_t field) const { return PR_EntityFromWord(float_at(field)); }
inline void edict_t::set_entity_at(field_t field, const edict_t& entity) { float_at(field) = PR_EntityToWord(entity); }
inline std::span<float> edict_t::fields() const { return {words, static_cast<size_t>(pr_edicts.field_words)}; }
inline float edict_t::word_or_zero(int word) const { return word < pr_edicts.field_words ? words[word] : 0; }

inline float* edict_t::find(OptionalField field) const {
    const int word = pr_edicts.optional_words[static_cast<size_t>(field)];
    return word != 0 ? words + word : nullptr;
}

inline float edict_t::value_or(OptionalField field, float absent) const {
    const float* value = find(field);
    return value ? *value : absent;
}

inline bool edict_t::refers_to(OptionalField field, const edict_t& entity) const {
    const float* value = find(field);
    return value && WordToBits(*value) == WordToBits(PR_EntityToWord(entity));
}

inline bool edict_t::is_set(OptionalField field) const { return WordToBits(value_or(field, 0)) != 0; }
