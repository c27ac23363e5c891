// A player's life: joining, being placed in the level, dying, coming back and leaving.
#include "sample/rules/rules.h"
#include "sample/rules/sounds.h"

namespace sample::rules {
namespace {

// Builds the bytecode functions that carry a player through a level; their lambdas describe code
// that runs later, in the game. Health, armor and embers travel in the engine's spawn parameters,
// which SetNewParms or SetChangeParms fills and PutClientInServer reads. From then on
// PlayerPreThink and PlayerPostThink drive each frame with the player as self, and the dead take a
// path of their own through AwaitRevival. Coming back in a shared game runs PutClientInServer
// again, so what dying changed has to be set anew there.
constexpr float kStartingEmbers = 20;
constexpr float kLeastCarriedHealth = 50;
constexpr float kShortestDeath = 1;  // Seconds.
constexpr float kEyeHeight = 22, kFallenEyeHeight = -10;
constexpr float kBodyReach = 68;  // Two bodies whose centres are further apart cannot overlap.
constexpr float kFar = 100000;

// What the engine carries for a player from one map to the next.
const auto carried_health = globals.spawn_parm(0);
const auto carried_armor = globals.spawn_parm(1);
const auto carried_embers = globals.spawn_parm(2);

// Until this time AwaitRevival ignores the buttons. PlayerDeath sets it and AwaitRevival pushes it
// on.
const Field<Float> revival_time{"revival_time"};

const Function<Float(Vector place)> DistanceToRival{"DistanceToRival"};
const Function<Entity()> ChooseStart{"ChooseStart"};
const Function<Float(Entity player)> IsCrowded{"IsCrowded"};
const Procedure PlayerPain{"PlayerPain"}, PlayerDeath{"PlayerDeath"}, AwaitRevival{"AwaitRevival"};

void DefineCarrying() {
    Define(entry::SetNewParms, [] {
        carried_health = kFullHealth;
        carried_armor = 0;
        carried_embers = kStartingEmbers;
    });

    Define(entry::SetChangeParms, [] {
        // The defaults go in first, so that the early return leaves the dead, and everyone in
        // deathmatch, with a fresh start. A survivor with 30 health, 40 armor and 12 embers
        // replaces them with 50, 40 and 12.
        entry::SetNewParms();
        If(globals.deathmatch || self->health <= 0, [] { Return(); });
        carried_health = self->health;
        If(carried_health < kLeastCarriedHealth, [] { carried_health = kLeastCarriedHealth; });
        carried_armor = self->armor;
        carried_embers = self->shells;
    });
}

void DefinePlacing() {
    Define(DistanceToRival, [](Vector place) {
        const Float nearest = kFar;
        // ChooseStart is still walking its chain of starts when this chain of players is made. The
        // two are picked by different classnames, so they share no entity.
        ForChain(FindChain(fields.classname, "player"), [&](const Entity& rival) {
            // The dead do not count, nor does the player being placed. AtMost gives the smaller
            // number, so the distance can only shrink, and it stays at kFar when nobody else is
            // alive.
            If(rival != self && rival->health > 0, [&] { nearest = AtMost(Length(rival->origin - place), nearest); });
        });
        return nearest;
    });

    // In deathmatch, the start that is furthest from everyone else.
    Define(ChooseStart, [] {
        // Also the answer in deathmatch when the map has no deathmatch starts.
        const Entity best = Find(world, fields.classname, "info_player_start");
        If(!globals.deathmatch, [&] { Return(best); });

        const Float most_room = -1;
        ForChain(FindChain(fields.classname, "info_player_deathmatch"), [&](const Entity& start) {
            // The fraction settles ties: with no living rival, each start scores 100000 plus its
            // own chance, which makes the choice random.
            const Float chance = Random();
            const Float room = DistanceToRival(start->origin) + chance;
            If(room > most_room, [&] {
                most_room = room;
                best = start;
            });
        });
        return best;
    });

    Define(IsCrowded, [](Entity player) {
        ForChain(FindInRadius(CenterOf(player), kBodyReach),
                 [&](const Entity& body) { If(body != player && body->take_damage, [] { Return(true); }); });
        return false;
    });

    // Bodies pass through the solidity of a corpse. A newcomer has it until they stand clear, so nobody gets stuck.
    Define(Arrive, [](const Entity& player, const Entity& place) {
        player->solid = Solidity::Corpse;
        player->angles = place->angles;
        // Makes the client take these angles; otherwise it would keep its own view direction.
        player->fix_angle = true;
        player->velocity = Vec3{};
        player->flags.Clear(Flag::OnGround);
        // Comes after the change of solidity because it also links the body into the world. The
        // extra unit lifts the feet off the floor.
        SetOrigin(player, place->origin + Vec3{0, 0, 1});
    });
}

void DefineJoining() {
    Define(entry::ClientConnect, [] {
        If(globals.deathmatch || globals.coop, [] { BroadcastPrint(self->netname, " has come up the hill\n"); });
    });

    Define(entry::PutClientInServer, [] {
        self->classname = "player";
        self->flags = Flag::Client;
        self->movetype = Move::Walk;
        self->take_damage = Damage::Aim;
        self->view_offset = Vec3{0, 0, kEyeHeight};
        self->frame = clip::kIdle.first;
        self[on_pain] = PlayerPain;
        self[on_death] = PlayerDeath;

        self->health = carried_health;
        self->armor = carried_armor;
        self->shells = carried_embers;
        GiveWeapon();

        SetModel(self, model::kPlayer);
        // Has to follow SetModel, which gives the entity the bounds of its model.
        SetSize(self, kBodyMins, kBodyMaxs);
        Arrive(self, ChooseStart());
        If(intermission_start, [] { WatchIntermission(self); });
    });

    // The slot's entity stays, so it must stop counting as a player.
    Define(entry::ClientDisconnect, [] {
        If(globals.deathmatch || globals.coop, [] { BroadcastPrint(self->netname, " has gone home\n"); });
        self->classname = "";
        self->health = 0;
        self->frags = 0;
        self->model_index = 0;
        self->take_damage = Damage::No;
        self->solid = Solidity::Not;
        // The place stays the same, but the call links the entity anew, so that the engine notices
        // the changed solidity.
        SetOrigin(self, self->origin);
    });
}

// A plain C++ function, so its statements become part of PlayerDeath, which calls it while being
// defined. A monster's kill changes no score, while a death by one's own hand or by the level
// costs a frag.
void ScoreDeath(const Entity& victim, const Entity& killer) {
    If(killer != victim && Has(killer, Flag::Client),
       [&] {
           killer->frags += 1;
           BroadcastPrint(victim->netname, " was snuffed out by ", killer->netname, "\n");
       })
        .ElseIf(Has(killer, Flag::Monster),
                [&] { BroadcastPrint(victim->netname, " fell to a ", killer->netname, "\n"); })
        .Else([&] {
            victim->frags -= 1;
            BroadcastPrint(victim->netname, " has nobody else to blame\n");
        });
}

void DefineDying() {
    Define(PlayerPain, [] {
        Play(self, Channel::Voice, sound::kPain);
        self->frame = clip::kFlinch.first;
    });

    Define(PlayerDeath, [] {
        ScoreDeath(self, other);
        Play(self, Channel::Voice, sound::kDeath);
        self->movetype = Move::Toss;
        self->solid = Solidity::Not;
        self->flags.Clear(Flag::OnGround);
        self->angles = Vector(0, self->angles.y(), 0);
        self->view_offset = Vec3{0, 0, kFallenEyeHeight};
        self->frame = clip::kDeath.first;
        self->weapon_model = "";
        self[revival_time] = now + kShortestDeath;
    });

    Define(entry::ClientKill, [] {
        // The damage below equals the remaining health exactly, so nothing may be left that could
        // absorb a part of it.
        self->flags.Clear(Flag::GodMode);
        self->armor = 0;
        Hurt(self, self, self, self->health);
    });

    Define(AwaitRevival, [] {
        If(now < self[revival_time] || !(self->button0 || self->button2), [] { Return(); });
        // Keeps the "restart" command from being sent again on the next frames while the button is
        // still down. A player who died at 10 and presses at 11 cannot trigger this again before
        // 12.
        self[revival_time] = now + kShortestDeath;
        If(globals.deathmatch || globals.coop, [] {
            // Whoever comes back gets the defaults and not what they carried into the level.
            entry::SetNewParms();
            entry::PutClientInServer();
            TempTeleport(self->origin);
        }).Else([] { LocalCommand("restart\n"); });
    });
}

// The engine moves the player between these two.
void DefineFrame() {
    Define(entry::PlayerPreThink, [] {
        If(self->classname != "player", [] { Return(); });  // Still signing on.
        If(intermission_start, [] { AwaitNextLevel(); }).ElseIf(self->health <= 0, [] { AwaitRevival(); }).Else([] {
            BeforeMoving();
        });
    });

    Define(entry::PlayerPostThink, [] {
        If(self->classname != "player" || intermission_start, [] { Return(); });
        // Runs before the check for the dead, so that they are animated too but neither shoot nor
        // go through AfterMoving.
        AnimatePlayer();
        If(self->health <= 0, [] { Return(); });

        If(self->solid == Solidity::Corpse, [] { If(!IsCrowded(self), [] { self->solid = Solidity::SlideBox; }); });
        RunWeapon();
        AfterMoving();
    });
}

}  // namespace

void DefinePlayers() {
    DefineCarrying();
    DefinePlacing();
    DefineJoining();
    DefineDying();
    DefineFrame();
}

}  // namespace sample::rules
