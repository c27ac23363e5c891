// The least that a server can run: an empty hall, and rules that put a player into it.
// Header-only, because only what links `server` can use it.
#pragma once

#include "kit/map.h"
#include "kit/mesh.h"
#include "kit/program/program.h"
#include "model/model.h"
#include "server/server.h"
#include "server/world.h"
#include "vm/builtins.h"

namespace test_level {

inline constexpr char kPlayerModel[] = "progs/player.mdl";
inline constexpr Vec3 kPlayerMins{-16, -16, -24};
inline constexpr Vec3 kPlayerMaxs{16, 16, 32};
inline constexpr float kPlayerSpacing = 64;
// A slot that no game uses, borrowed to load the player's model before the rules need it.
inline constexpr int kPrepareBuiltin = 399;

// Its floor is at height 0.
inline kit::Map Hall(float half_width = 512) {
    kit::Map map;
    map.Add(kit::Room({-half_width, -half_width, 0}, {half_width, half_width, 256}));
    return map;
}

inline Bytes PlayerModel() { return kit::MdlFile(kit::BoxMesh(kPlayerMins, kPlayerMaxs)); }

// Defines "worldspawn", which ends with `more`, and "PutClientInServer". The first player stands in the middle of the
// hall, and each further one to the north of the last.
inline void DefineRules(const kit::program::Block& more = [] {}) {
    using namespace kit::program;
    pr_builtins[kPrepareBuiltin] = [] {
        sv.models[*sv.model_precache.Add(kPlayerModel)] = Mod_LoadByName(kPlayerModel, true);
    };

    Define("worldspawn", [&] {
        Function<void()>{"Prepare", kPrepareBuiltin}();
        more();
    });
    Define(entry::PutClientInServer, [] {
        self->classname = "player";
        self->origin = Vector(0, (self->colormap - 1) * kPlayerSpacing, 24.03125f);
        self->mins = kPlayerMins;
        self->maxs = kPlayerMaxs;
        self->size = kPlayerMaxs - kPlayerMins;
        self->view_offset = Vec3{0, 0, 22};
        self->movetype = Move::Walk;
        self->solid = Solidity::SlideBox;
        self->flags = Flag::Client;
        self->health = 100;
    });
}

// A new entity with the player's model, linked where it stands.
inline edict_t& AddEntity(Vec3 origin, MoveType movetype = MoveType::None, Solid solid = Solid::Box,
                          Vec3 mins = kPlayerMins, Vec3 maxs = kPlayerMaxs) {
    edict_t& entity = ED_Alloc();
    entity.set_classname("thing");
    entity.set_model(kPlayerModel);
    entity.model_index() = static_cast<float>(SV_ModelIndex(kPlayerModel));
    entity.origin() = origin;
    entity.mins() = mins;
    entity.maxs() = maxs;
    entity.size() = maxs - mins;
    entity.set_movetype(movetype);
    entity.set_solid(solid);
    SV_LinkEdict(entity, false);
    return entity;
}

}  // namespace test_level
