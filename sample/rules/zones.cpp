// Unseen brushes that act on the players who enter them: teleporters, exits, hints and fog.
#include "sample/rules/rules.h"
#include "sample/rules/sounds.h"

namespace sample::rules {
namespace {

constexpr float kHintInterval = 6;

// Kept on the player, so that each gets to read a hint.
const Field<Entity> last_hint{"last_hint"};
const Field<Float> hint_time{"hint_time"};

const Field<String> fog_zone{"fog_zone"};

// The body runs with the zone as self and the player as other, on every frame that they overlap.
void DefineZone(const std::string& classname, const Block& entered) {
    const Procedure touch = Define(classname + "_touch", [&] { If(IsLivePlayer(other), entered); });

    Define(classname, [&] {
        self->solid = Solidity::Trigger;
        self->touch = touch;
        SetModel(self, self->model);  // For its size alone.
        self->model = "";
        self->model_index = 0;
    });
}

}  // namespace

void DefineZones() {
    DefineZone("zone_teleport", [] {
        const Entity target = Find(world, fields.targetname, self->target);
        If(!target, [] { Return(); });
        TempTeleport(other->origin);
        Arrive(other, target);
        TempTeleport(other->origin);
        Play(other, Channel::Body, sound::kTeleport);
    });

    DefineZone("zone_exit", [] {
        If(globals.deathmatch && CvarValue("noexit"), [] { Return(); });
        EndLevel(self[next_map]);
    });

    DefineZone("zone_hint", [] {
        If(other[last_hint] != self || now > other[hint_time] + kHintInterval, [] {
            CenterPrint(other, self->message);
            Play(other, Channel::Any, sound::kChime);
        });
        other[last_hint] = self;
        other[hint_time] = now;
    });

    // Fog is the client's business. Its "loadzone" command fades to the settings that the message names.
    DefineZone("zone_fog", [] {
        If(other[fog_zone] == self->message, [] { Return(); });
        other[fog_zone] = self->message;
        StuffCommand(other, Concatenate("loadzone ", self->message, "\n"));
    });

    // The engine runs this once it has loaded a saved game. The client starts afresh, and must be told again.
    Define("RestoreGame", [] {
        ForChain(FindChain(fields.classname, "player"), [](const Entity& player) { player[fog_zone] = ""; });
    });
}

}  // namespace sample::rules
