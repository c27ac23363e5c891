// The emberlock: a brass launcher whose embers burst where they land.
#include "net/protocol.h"
#include "sample/rules/rules.h"
#include "sample/rules/sounds.h"

namespace sample::rules {
namespace {

// Defines the player's weapon and the life of its shots. RunWeapon is called from PlayerPostThink
// for a living player, and calls Fire when the button is down, the reload is over and an ember is
// left. Fire launches an ember that runs EmberHit on contact, which deals the damage and leaves a
// blast that BlastFades plays out and removes.
constexpr float kReloadSeconds = 0.6f;
constexpr float kEmberSpeed = 900;
constexpr float kHitDamage = 30, kBlastDamage = 60, kBlastRadius = 130;

// An empty weapon slowly kindles a few embers of its own, so that nobody is left helpless.
constexpr float kKindledEmbers = 3, kKindlingSeconds = 3;

// The bits of `items` that choose the status bar's pictures.
enum class Icon { FirstWeapon = 1 << 0, FirstAmmunition = 1 << 8, FirstArmor = 1 << 13 };

const Field<Float> kindle_time{"kindle_time"};

const Procedure Fire{"Fire"}, EmberHit{"EmberHit"}, BlastFades{"BlastFades"};

void DefineEmber() {
    Define(EmberHit, [] {
        // Backs off 12 units against the flight, so that the burst is centred in front of what was
        // struck. The ember itself is moved there because HurtAround takes an entity and no
        // separate point.
        const Vector place = self->origin - Normalize(self->velocity) * 12;
        SetOrigin(self, place);
        Hurt(other, self, self->owner, kHitDamage);
        HurtAround(self, kBlastDamage, kBlastRadius);

        WriteByte(SendTo::AllUnreliably, svc_temp_entity);
        WriteByte(SendTo::AllUnreliably, TempEntity::ExplosionSmall3);
        for (const auto& coordinate : {place.x(), place.y(), place.z()}) WriteCoord(SendTo::AllUnreliably, coordinate);
        ThinkIn(SpawnAt(place, model::kBlast), 0, BlastFades);
        Remove(self);
    });

    Define(BlastFades, [] {
        If(self->frame == clip::kBlast.last(), [] { Remove(self); }).Else([] {
            self->frame += 1;
            ThinkIn(self, kFrameSeconds / 2, BlastFades);
        });
    });
}

void DefineEmberlock() {
    Define(GiveWeapon, [] {
        self->weapon = Icon::FirstWeapon;
        self->weapon_model = model::kEmberlock;
        self->weapon_frame = clip::kWeaponAtRest.first;
        // A player who came back by pressing fire does not shoot in the same moment.
        self[ready_time] = now + kReloadSeconds;
    });

    Define(Fire, [] {
        self->shells -= 1;
        self[ready_time] = now + kReloadSeconds;
        self[kindle_time] = now + kKindlingSeconds;
        self->weapon_frame = clip::kWeaponFiring.first;
        self->frame = clip::kAttack.first;
        self->effects |= kEffectMuzzleFlash;
        self->punch_angle.x() = -2;
        Play(self, Channel::Weapon, sound::kFire);

        // Sets globals.forward, right and up, which the next two statements read.
        MakeVectors(self->view_angles);
        const Vector muzzle = self->origin + self->view_offset - globals.up * 5 + globals.right * 3;
        Launch(muzzle, globals.forward * kEmberSpeed, model::kEmber, EmberHit);
    });

    Define(RunWeapon, [] {
        const Float wait = self[ready_time] - now;
        If(wait <= 0, [] {
            self->weapon_frame = clip::kWeaponAtRest.first;
            If(self->button0 && self->shells >= 1, [] { Fire(); });
        }).ElseIf(self->weapon_frame != clip::kWeaponAtRest.first, [&] {
            // Time since the shot, in tenths of a second, picks the frame: with 0.35 left of 0.6,
            // 0.25 has passed and the third firing frame shows. The last one is held until the
            // reload ends.
            const Float frame = clip::kWeaponFiring.first + Floor((kReloadSeconds - wait) / kFrameSeconds);
            self->weapon_frame = AtMost(frame, clip::kWeaponFiring.last());
        });

        // After a last shot at 10, embers arrive at 13, 16 and 19, and then it stops. Fire moves
        // kindle_time on, so shooting delays the next one.
        If(self->shells < kKindledEmbers && now >= self[kindle_time], [] {
            self->shells += 1;
            self[kindle_time] = now + kKindlingSeconds;
        });

        self->current_ammo = self->shells;
        // Rebuilt from nothing on each run, so the armor picture goes away once the armor is used
        // up.
        self->items = self->weapon | Icon::FirstAmmunition;
        If(self->armor > 0, [] { self->items |= Icon::FirstArmor; });
    });
}

}  // namespace

void DefineWeapon() {
    DefineEmber();
    DefineEmberlock();
}

}  // namespace sample::rules
