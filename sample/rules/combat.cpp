// Damage, armour, blasts and things that are shot.
#include "model/contents.h"
#include "sample/rules/rules.h"

namespace sample::rules {
namespace {

constexpr float kArmorShare = 0.6f;
constexpr float kKnockBack = 6;  // Speed gained for each point of damage.
// A shot that touches nothing is removed after this many seconds. A shard at 420 units a second
// gets 2520 units by then.
constexpr float kLongestFlight = 6;

const Field<Callback> on_hit{"on_hit"};

const Function<Float(Entity, Entity)> AreAllies{"AreAllies"};
const Function<void(Entity subject, Entity cause, Callback reaction)> React{"React"};

void DefineDamage() {
    Define(AreAllies, [](const Entity& a, const Entity& b) {
        // Tested first, because a monster compared with itself would pass the next test and count
        // as its own ally.
        If(a == b, [] { Return(false); });
        If(Has(a, Flag::Monster) && Has(b, Flag::Monster), [] { Return(true); });
        const Float one_side = globals.coop || (CvarValue("teamplay") && a->team == b->team);
        return Has(a, Flag::Client) && Has(b, Flag::Client) && one_side;
    });

    // Runs the reaction as the subject, with the cause in `other`, then puts both globals back.
    // ShardHit depends on that: after Hurt it still reads and removes `self`, which must be the
    // shard and not the victim.
    Define(React, [](const Entity& subject, const Entity& cause, const Callback& reaction) {
        const Entity former_self = self, former_other = other;
        self = subject;
        other = cause;
        reaction();
        self = former_self;
        other = former_other;
    });

    Define(Hurt, [](Entity victim, Entity inflictor, Entity attacker, Float damage) {
        If(!victim->take_damage || AreAllies(victim, attacker), [] { Return(); });
        // The push comes before the god mode test and uses the damage before armour, so neither
        // lessens it: 9 points add 54 units a second. With the world as inflictor there is no
        // push.
        If(inflictor && victim->movetype == Move::Walk,
           [&] { victim->velocity += Normalize(CenterOf(victim) - CenterOf(inflictor)) * (damage * kKnockBack); });
        If(Has(victim, Flag::GodMode), [] { Return(); });

        // Damage of 18 gives 10 absorbed (10.8 rounded down) and 8 taken. With 4 armour left it
        // gives 4 and 14.
        const Float absorbed = AtMost(Floor(damage * kArmorShare), victim->armor);
        const Float taken = Ceil(damage - absorbed);
        victim->armor -= absorbed;
        victim->health -= taken;

        // From these the engine tints and jolts a player's view.
        victim->damage_saved += absorbed;
        victim->damage_taken += taken;
        victim->damage_inflictor = inflictor;

        If(victim->health > 0, [&] { React(victim, attacker, victim[on_pain]); }).Else([&] {
            // Cleared before the reaction, so that further damage stops at the first test of Hurt
            // and a death is counted once.
            victim->take_damage = Damage::No;
            React(victim, attacker, victim[on_death]);
        });
    });

    // Fades to nothing at the radius, and walls give cover. Whoever caused the blast takes half.
    Define(HurtAround, [](Entity source, Float damage, Float radius) {
        ForChain(FindInRadius(source->origin, radius), [&](const Entity& victim) {
            If(!victim->take_damage, [] { Continue(); });
            const Vector center = CenterOf(victim);
            TraceLine(source->origin, center, Trace::WallsOnly, source);
            If(globals.trace_fraction < 1, [] { Continue(); });

            // At radius 160, a centre 40 units away takes 0.75 of the damage, or 0.375 if it is
            // the owner's. A share of zero or less is dropped, since negative damage would add
            // health.
            const Float share = 1 - Length(center - source->origin) / radius;
            If(victim == source->owner, [&] { share /= 2; });
            If(share > 0, [&] { Hurt(victim, source, source->owner, damage * share); });
        });
    });
}

void DefineShots() {
    const Procedure vanish = Define("ShotVanishes", [] { Remove(self); });

    const Procedure lands = Define("ShotLands", [] {
        If(PointContents(self->origin) == Contents::Sky, [] { Remove(self); }).Else([] { self[on_hit](); });
    });

    Define(Launch, [&](const Vector& from, const Vector& velocity, const String& model, const Callback& hit) {
        const Entity shot = SpawnAt(from, model);
        shot->classname = "shot";
        shot->owner = self;  // A thing never collides with its owner.
        shot->movetype = Move::FlyMissile;
        shot->solid = Solidity::Box;
        shot->velocity = velocity;
        shot->angles = VectorToAngles(velocity);
        shot->touch = lands;
        shot[on_hit] = hit;
        ThinkIn(shot, kLongestFlight, vanish);
        return shot;
    });
}

}  // namespace

void DefineCombat() {
    DefineDamage();
    DefineShots();
}

}  // namespace sample::rules
