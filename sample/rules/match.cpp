// How a level ends: the frag and time limits, the intermission, and the change to the next map.
#include "net/protocol.h"
#include "sample/rules/rules.h"

namespace sample::rules {
namespace {

constexpr float kShortestIntermission = 2;  // So that a key held at the exit does not skip it.
constexpr float kLongestIntermission = 12;  // In multiplayer. A single player may look for as long as they like.

const Global<String> chosen_map{"chosen_map"};
const Function<Float()> LimitReached{"LimitReached"};

void DefineIntermission() {
    Define(EndLevel, [](const String& map) {
        If(intermission_start, [] { Return(); });
        intermission_start = now;
        chosen_map = map;
        ForChain(FindChain(fields.classname, "player"), [](const Entity& player) { WatchIntermission(player); });
    });

    Define(WatchIntermission, [](Entity player) {
        const Entity camera = Find(world, fields.classname, "info_intermission");
        If(camera, [&] {
            SetOrigin(player, camera->origin);
            player->angles = camera->angles;
            player->view_offset = Vec3{};
            player->fix_angle = true;
        });
        player->model_index = 0;
        player->movetype = Move::None;
        player->solid = Solidity::Not;
        player->take_damage = Damage::No;
        player->velocity = Vec3{};

        globals.msg_entity = player;
        WriteByte(SendTo::MsgEntity, svc_intermission);
    });

    Define(AwaitNextLevel, [] {
        const Float waited = now - intermission_start;
        const Float asked = (self->button0 || self->button2) && waited > kShortestIntermission;
        const Float overdue = (globals.deathmatch || globals.coop) && waited > kLongestIntermission;
        If(asked || overdue, [] {
            SetCvar("env_engine", "0");  // A map that has a terrain switches it on again.
            ChangeLevel(chosen_map);
        });
    });
}

void DefineLimits() {
    Define(LimitReached, [] {
        const Float minutes = CvarValue("timelimit");
        If(minutes > 0 && now >= minutes * 60, [] { Return(true); });

        const Float frags = CvarValue("fraglimit");
        If(frags <= 0, [] { Return(false); });
        ForChain(FindChain(fields.classname, "player"),
                 [&](const Entity& player) { If(player->frags >= frags, [] { Return(true); }); });
        return false;
    });

    Define(entry::StartFrame, [] {
        If(!globals.deathmatch || intermission_start, [] { Return(); });
        If(!LimitReached(), [] { Return(); });

        const Entity exit = Find(world, fields.classname, "zone_exit");
        If(exit && !CvarValue("samelevel"), [&] { EndLevel(exit[next_map]); }).Else([] { EndLevel(globals.mapname); });
    });
}

}  // namespace

void DefineMatch() {
    DefineIntermission();
    DefineLimits();
}

}  // namespace sample::rules
