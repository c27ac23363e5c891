// The wardens and the wisps. Both have one mind, which is written out once for each row of a table.
#include "net/protocol.h"
#include "sample/rules/rules.h"
#include "sample/rules/sounds.h"

namespace sample::rules {
namespace {

constexpr float kSightRange = 700;
constexpr float kFlinchInterval = 1.5f;  // So that steady fire cannot hold a monster still.
constexpr float kMaulReach = 84;
constexpr float kShardSpeed = 420;

const Field<Float> flinch_time{"flinch_time"};

const Function<Float(Entity player, Float range)> IsInView{"IsInView"};
const Function<void(Entity player)> Hunt{"Hunt"};
const Function<Float(Float damage)> ForSkill{"ForSkill"};
const Procedure FaceEnemy{"FaceEnemy"};
const Procedure SwingMaul{"SwingMaul"}, Crumble{"Crumble"}, SpitShard{"SpitShard"}, Shatter{"Shatter"};

// `near_enough` has to stay below `attack_range`. The chase stops walking once the player is in
// view within `near_enough`, so with the values the other way round a monster could stand facing a
// player it will not attack.
struct Species {
    std::string name;
    const char* model;
    const char* shot = nullptr;
    bool flies = false;
    float health;
    float stride;        // Units a frame.
    float attack_range;  // It attacks from here,
    float near_enough;   // and comes no closer than this.
    float rest;          // Seconds between attacks.
    Procedure blow;
    Procedure end;  // Runs on the last frame of its death.
};

void DefineSenses() {
    // The distance runs from origin to origin, but the line of sight from eyes to eyes. A fraction
    // of 1 means that no wall cut the line; other monsters do not block it.
    Define(IsInView, [](const Entity& player, const Float& range) {
        If(!IsLivePlayer(player) || Length(player->origin - self->origin) > range, [] { Return(false); });
        TraceLine(self->origin + self->view_offset, player->origin + player->view_offset, Trace::WallsOnly, self);
        return globals.trace_fraction == 1;
    });

    Define(Hunt, [](const Entity& player) {
        // The alert and the half second of grace belong to the start of a hunt. A change of target
        // leaves `ready_time` alone, and chase_ clears the enemy so that the next hunt starts
        // afresh.
        If(!self->enemy, [] {
            Play(self, Channel::Voice, sound::kMonsterAlert);
            self[ready_time] = now + 0.5f;
        });
        self->enemy = player;
        self->goal_entity = player;
    });

    Define(FaceEnemy, [] {
        self->ideal_yaw = VectorToYaw(self->enemy->origin - self->origin);
        TurnTowardIdealYaw();
    });

    // Skill 0 halves the damage, 1 leaves it, 2 adds half and 3 doubles it: a blow of 18 becomes
    // 9, 18, 27 or 36.
    Define(ForSkill, [](const Float& damage) { return damage * (CvarValue("skill") + 1) / 2; });
}

void DefineAttacks() {
    // Reach is tested again on the frame of the blow. The warden starts its swing within 70 units
    // and this allows 84, so a small step back does not save the player.
    Define(SwingMaul,
           [] { If(IsInView(self->enemy, kMaulReach), [] { Hurt(self->enemy, self, self, ForSkill(18)); }); });
    Define(Crumble, [] { Play(self, Channel::Body, sound::kLand); });

    // Runs as the shard, whose owner is the wisp that spat it. Removal comes last because the
    // lines before it read `self`.
    const Procedure shard_hit = Define("ShardHit", [] {
        Hurt(other, self, self->owner, ForSkill(9));
        TempSpike(self->origin);
        Remove(self);
    });
    Define(SpitShard, [&] {
        const Vector from = CenterOf(self);
        Launch(from, Normalize(CenterOf(self->enemy) - from) * kShardSpeed, model::kShard, shard_hit);
    });
    Define(Shatter, [] {
        Play(self, Channel::Body, sound::kExplode);
        TempTeleport(self->origin);
        // Its shards may still be flying, and name it as their owner. So it is hidden, and keeps its slot.
        self->model_index = 0;
    });
}

// Each state is a think function that shows one frame and chooses the next state.
class Mind {
public:
    // All the work is done here, so a temporary Mind is enough. Watching leads to chasing, and
    // chasing to attacking and back. Pain breaks in with a flinch that ends in the chase, and
    // death leads to the fall, which has no next state.
    explicit Mind(const Species& species) : species_(species) {
        DefineWatching();
        DefineChasing();
        DefineSuffering();
        DefineSpawning();
    }

private:
    Procedure Named(const char* state) const { return {species_.name + "_" + state}; }

    // A later call replaces an earlier one in the same think. watch_ and chase_ count on it: they
    // book themselves first, then overwrite that when there is reason to change.
    static void Next(const Procedure& state) { ThinkIn(self, kFrameSeconds, state); }

    void PlayOnce(Clip clip, const Procedure& state) const {
        Advance(clip);
        If(self->frame == clip.last(), [&] { Next(chase_); }).Else([&] { Next(state); });
    }

    void DefineWatching() const {
        Define(watch_, [&] {
            Advance(clip::kIdle);
            Next(watch_);
            const Entity player = VisibleClient();
            If(IsInView(player, kSightRange) && !Has(player, Flag::NoTarget), [&] {
                Hunt(player);
                Next(chase_);
            });
        });
    }

    void DefineChasing() const {
        Define(chase_, [&] {
            If(!IsLivePlayer(self->enemy) || intermission_start, [&] {
                self->enemy = world;
                Next(watch_);
                // Without this the lines below would book chase_ again, over watch_.
                Return();
            });
            Advance(clip::kMove);
            Next(chase_);
            If(IsInView(self->enemy, species_.near_enough), [] { FaceEnemy(); }).Else([&] {
                MoveTowardGoal(species_.stride);
            });
            If(now >= self[ready_time],
               [&] { If(IsInView(self->enemy, species_.attack_range), [&] { Next(attack_); }); });
        });

        Define(attack_, [&] {
            FaceEnemy();
            PlayOnce(clip::kAttack, attack_);
            // Set anew on each frame of the attack, so the rest counts from the last frame shown
            // and not from the first.
            self[ready_time] = now + species_.rest;
            If(self->frame == clip::kBlowFrame, [&] {
                Play(self, Channel::Weapon, sound::kMonsterAttack);
                species_.blow();
            });
        });
    }

    void DefineSuffering() const {
        Define(flinch_, [&] { PlayOnce(clip::kFlinch, flinch_); });
        Define(pain_, [&] {
            // Comes before the interval test, so a monster turns on a new attacker even when it is
            // too soon to flinch again. Flag::NoTarget is not asked about here, as it is in
            // watch_.
            If(IsLivePlayer(other), [] { Hunt(other); });
            If(now < self[flinch_time], [] { Return(); });
            self[flinch_time] = now + kFlinchInterval;
            Play(self, Channel::Voice, sound::kMonsterPain);
            // Called at once, not booked, so it replaces the state that was pending. An attack
            // interrupted before its blow frame loses the blow.
            flinch_();
        });

        Define(fall_, [&] {
            Advance(clip::kDeath);
            If(self->frame == clip::kDeath.last(), [&] { species_.end(); }).Else([&] { Next(fall_); });
        });
        Define(death_, [&] {
            globals.killed_monsters += 1;
            // Clients keep their own tally of kills, which this message raises. The global alone
            // would not reach them.
            WriteByte(SendTo::All, svc_killedmonster);
            Play(self, Channel::Voice, sound::kMonsterDeath);
            self->solid = Solidity::Not;
            fall_();
        });
    }

    void DefineSpawning() const {
        Define("monster_" + species_.name, [&] {
            If(globals.deathmatch, [] {
                Remove(self);
                Return();
            });
            globals.total_monsters += 1;
            // A plain `if` is settled while the program is being built, unlike `If`, which becomes
            // part of it. The engine takes precaches during spawning, so the shard cannot wait for
            // the first attack.
            if (species_.shot) PrecacheModel(species_.shot);

            self->netname = species_.name;
            self->health = species_.health;
            self->flags = Flag::Monster;
            if (species_.flies) self->flags |= Flag::Fly;
            self->movetype = Move::Step;
            self->solid = Solidity::SlideBox;
            self->take_damage = Damage::Aim;
            self->view_offset = Vec3{0, 0, 20};
            self->ideal_yaw = self->angles.y();
            self->yaw_speed = 25;
            self[on_pain] = pain_;
            self[on_death] = death_;

            SetModel(self, PrecacheModel(species_.model));
            // SetModel gives the entity the model's own bounds, so the size has to come after it.
            SetSize(self, kBodyMins, kBodyMaxs);
            SetOrigin(self, self->origin + Vec3{0, 0, 1});
            ThinkIn(self, Random() / 2, watch_);  // Out of step with the others.
        });
    }

    const Species& species_;
    // `species_` must stay declared above these: members are initialised in order of declaration,
    // and Named reads its name.
    const Procedure watch_ = Named("watch"), chase_ = Named("chase"), attack_ = Named("attack");
    const Procedure pain_ = Named("pain"), flinch_ = Named("flinch"), death_ = Named("death"), fall_ = Named("fall");
};

}  // namespace

void DefineMonsters() {
    DefineSenses();
    DefineAttacks();

    const Species all[] = {
        {.name = "warden",
         .model = model::kWarden,
         .health = 140,
         .stride = 12,
         .attack_range = kMaulReach - 14,
         .near_enough = 48,
         .rest = 0.2f,
         .blow = SwingMaul,
         .end = Crumble},
        {.name = "wisp",
         .model = model::kWisp,
         .shot = model::kShard,
         .flies = true,
         .health = 45,
         .stride = 9,
         .attack_range = 600,
         .near_enough = 220,
         .rest = 1.4f,
         .blow = SpitShard,
         .end = Shatter},
    };
    for (const Species& species : all) Mind{species};
}

}  // namespace sample::rules
