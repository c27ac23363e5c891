// The classes of map entity that the engine sets up when the game has no spawn function for them.
#include <optional>
#include <string_view>
#include <variant>

#include "core/random.h"
#include "server/entities/shared.h"

namespace {

using Kind = EngineEntityKind;

constexpr float kFirstThinkDelay = 3;

// Handed to the clients once, and then forgotten.
struct Scenery {
    std::optional<std::string_view> model;  // None for the entity's own.
    bool with_alpha = false;
};

// The shape of the entity's own model.
struct Body {
    MoveType movetype;
    Solid solid;
    bool hidden = false;
    bool precache = false;  // The model is a file, not a part of the map.
};

// Stays in the game, and may act through the engine's marker.
struct Actor {
    std::optional<Body> body;
    // Without a kind the weapon field keeps whatever the map put there.
    std::optional<Kind> kind;
    bool touches = false;
    bool thinks = false;
    SpecialKind special = SpecialKind::None;
    // Runs after the body is given, so it can replace what the body set.
    void (*prepare)(edict_t&) = nullptr;
};

// False when the entity could not be spawned.
using Custom = bool (*)(edict_t&);

// The type held by the variant selects the SetUp overload, so a new form of recipe needs an
// overload of its own.
struct EngineClass {
    std::string_view name;
    std::variant<Scenery, Actor, Custom> set_up;
};

bool SetUp(edict_t& entity, const Scenery& scenery) {
    // Only an absent model falls back to the entity's own. An empty text counts as given, which
    // matters to SpawnModelFromMessage, as it passes on whatever the message holds.
    const std::string_view model = scenery.model.value_or(entity.model());
    if (scenery.with_alpha) {
        ED_WriteStaticEntityAlpha(entity, model, 1);
    } else {
        ED_WriteStaticEntity(entity, model);
    }
    // Freeing comes last because the writing above reads the entity. True is returned all the
    // same, so a caller must not take success to mean that the entity is still in use.
    ED_Free(entity);
    return true;
}

void GiveBody(edict_t& entity, const Body& body) {
    entity.set_movetype(body.movetype);
    entity.set_solid(body.solid);
    // Models that are part of the map only need their index looked up, whereas a file has to be
    // precached first.
    SV_SetModelIndex(entity, body.precache ? ED_PrecacheModelByName(entity.model()) : SV_ModelIndex(entity.model()));
    // Hiding has to follow the setting of the model, which needs the real index; clearing it
    // earlier would be undone.
    if (body.hidden) entity.model_index() = 0;
}

// A touch or a think goes through the shared marker, which finds the behaviour by kind. A recipe
// that sets either flag should therefore name a kind too, or the number from the map would decide.
bool SetUp(edict_t& entity, const Actor& actor) {
    if (actor.body) GiveBody(entity, *actor.body);
    if (actor.prepare) actor.prepare(entity);
    if (actor.kind) ED_SetKind(entity, *actor.kind);
    if (actor.touches) entity.set_touch(kEngineMarker);
    if (actor.thinks) {
        entity.set_think(kEngineMarker);
        // The delay counts from the program's time, which ED_LoadFromFile sets before it spawns
        // anything.
        ED_ThinkAfter(entity, kFirstThinkDelay);
    }
    entity.special_kind = actor.special;
    return true;
}

// Lets std::visit treat a plain function like the other recipes; its result is passed on
// unchanged.
bool SetUp(edict_t& entity, Custom custom) { return custom(entity); }

bool SpawnAmbientSound(edict_t& entity) {
    // The sound is precached before the static sound that names it is written, and the entity is
    // freed only once its origin and noise have been read.
    ED_PrecacheSoundByName(entity.noise());
    ED_WriteStaticSound(entity.origin(), entity.noise(), 1, 3);
    ED_Free(entity);
    return true;
}

bool SpawnModelFromMessage(edict_t& entity) { return SetUp(entity, Scenery{entity.message()}); }

// A glare that travels, if the game knows how to move one.
bool SpawnDramaticLight(edict_t& entity) {
    // The glare is precached before it is known whether the game can move it, since the index is
    // needed after the spawn function has run.
    const int glare = ED_PrecacheModelByName(kGlareModel);
    if (!ED_RunSpawnFunction("misc_teleporttrain", entity)) return SetUp(entity, Scenery{kGlareModel});
    // The spawn function may have chosen a model of its own, which the glare replaces. It may also
    // have freed the entity, and a freed one must not be written to.
    if (!entity.free) entity.model_index() = static_cast<float>(glare);
    return true;
}

bool SpawnAs(std::string_view function, edict_t& entity) {
    // The skin is cleared only when the function exists. Otherwise the entity stays as the map
    // described it for the next attempt, the search in "clogic.dat".
    if (PR_FindFunctionByName(function)) entity.skin() = 0;
    return ED_RunSpawnFunction(function, entity);
}

// The coin is tossed once per entity. If the game lacks the monster chosen, the other is not tried
// and the spawn fails.
bool SpawnHostage(edict_t& entity) { return SpawnAs(Coin() ? "monster_army" : "monster_enforcer", entity); }
bool SpawnHum(edict_t& entity) { return SpawnAs("light_fluoro", entity); }

void PrecacheGlare(edict_t&) { ED_PrecacheModelByName(kGlareModel); }
// Writes a picture for the clients but keeps the entity, which still has to think and emit sparks.
void ShowGlare(edict_t& entity) { ED_WriteStaticEntity(entity, kGlareModel); }
// Keeps the starting place in move_dir, the field from which Bob takes its resting height.
void RememberOrigin(edict_t& entity) { entity.move_dir() = entity.origin(); }

// The laser has no body, so its model index is set directly and its movetype and solidity stay as
// they were.
void UseLaserModel(edict_t& entity) {
    entity.model_index() = static_cast<float>(ED_PrecacheModelByName("progs/fx_laserbeam.mdl"));
}

constexpr Body kWall{MoveType::Push, Solid::Brush};
constexpr Body kHiddenWall{MoveType::Push, Solid::Brush, true};
// A trigger reports touches without blocking movement, which lets players stand inside a ladder or
// a healer.
constexpr Body kVolume{MoveType::Push, Solid::Trigger, true};
constexpr Body kStillVolume{MoveType::None, Solid::Trigger, true};
constexpr Body kCrate{MoveType::Bounce, Solid::SlideBox};

// For models that come from files: they are solid as a box and must be precached, unlike the brush
// bodies above.
constexpr Body Mesh(MoveType movetype) { return {.movetype = movetype, .solid = Solid::Box, .precache = true}; }

// A row takes effect only when the game has no spawn function of that name, because SpawnEntity
// asks the game first.
const EngineClass kClasses[] = {
    {"misc_model", Scenery{}},
    {"static_brush", Scenery{}},
    {"func_water", Scenery{}},
    {"func_illusionary", Scenery{.with_alpha = true}},
    {"func_wall", Scenery{.with_alpha = true}},
    {"misc_staticsmoke", Scenery{"progs/fx_fm.mdl"}},
    {"light_environment", Scenery{kLuxModel}},
    {"env_glow", Scenery{"progs/fx_glow.mdl"}},
    {"light_glare", Scenery{kGlareModel}},

    {"play_ambient", SpawnAmbientSound},
    {"item_mdl", SpawnModelFromMessage},
    {"light_drama", SpawnDramaticLight},
    {"hostage_entity", SpawnHostage},
    {"env_sound", SpawnHum},

    {"func_ladder", Actor{.body = kVolume, .kind = Kind::Ladder, .touches = true}},
    {"func_healer", Actor{.body = kVolume, .kind = Kind::Healer, .touches = true}},
    {"func_ammo", Actor{.body = kVolume, .kind = Kind::Ammo, .touches = true}},
    {"func_forcefield", Actor{.body = kVolume, .kind = Kind::ForceField, .touches = true}},
    {"func_floormirror", Actor{.body = kStillVolume, .kind = Kind::FloorMirror, .touches = true}},
    {"func_floor", Actor{.body = kStillVolume, .kind = Kind::Floor, .touches = true}},
    {"func_conveyor", Actor{.body = kStillVolume, .kind = Kind::Conveyor, .touches = true}},
    {"func_rotate", Actor{.body = kHiddenWall, .kind = Kind::Rotor, .touches = true, .thinks = true}},
    {"func_pushable", Actor{.body = kCrate, .kind = Kind::Pushable, .touches = true}},
    {"func_weakwall", Actor{.body = kWall, .kind = Kind::WeakWall, .touches = true, .prepare = PrecacheGlare}},
    {"misc_fan", Actor{.body = Mesh(MoveType::None), .kind = Kind::Fan, .thinks = true}},
    {"decor_zumacar", Actor{.body = Mesh(MoveType::Bounce), .kind = Kind::Car, .touches = true}},
    {"traffic_gen1", Actor{.body = Mesh(MoveType::Fly), .kind = Kind::Traffic, .thinks = true}},
    {"decor_lasertoplayer", Actor{.kind = Kind::Laser, .thinks = true, .prepare = UseLaserModel}},
    {"misc_spark", Actor{.kind = Kind::SparkEmitter, .thinks = true, .prepare = ShowGlare}},
    {"func_vehicle1", Actor{.body = kWall,
                            .kind = Kind::Vehicle,
                            .touches = true,
                            .special = SpecialKind::Floating,
                            .prepare = RememberOrigin}},
    {"func_floathing", Actor{.body = kWall, .special = SpecialKind::Floating}},
    {"func_glass", Actor{.body = kWall, .special = SpecialKind::Glass}},
    {"func_ice", Actor{.body = kWall, .special = SpecialKind::Ice}},
    {"func_waterwall", Actor{.body = kWall, .special = SpecialKind::WaterWall}},
};

}  // namespace

// Names must match exactly, and the first match settles the result. False lets SpawnEntity go on
// to "clogic.dat", whether no row matched or a recipe failed.
bool ED_SpawnEngineEntity(edict_t& entity) {
    for (const EngineClass& row : kClasses) {
        if (row.name != entity.classname()) continue;
        // The generic lambda is compiled once for each alternative, which is how overload
        // resolution reaches the right SetUp.
        return std::visit([&](const auto& recipe) { return SetUp(entity, recipe); }, row.set_up);
    }
    return false;
}
