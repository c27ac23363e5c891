// The sample's models as the rules know them: their file names, and the frames of their animations.
#pragma once

namespace sample {

// A run of frames, shown ten a second.
struct Clip {
    int first = 0;
    int count = 0;

    constexpr int last() const { return first + count - 1; }
    constexpr Clip Then(int frames) const { return {first + count, frames}; }
};

// Players and monsters all have these clips, in this order.
namespace clip {
inline constexpr Clip kIdle{0, 12};
inline constexpr Clip kMove = kIdle.Then(8);
inline constexpr Clip kAttack = kMove.Then(7);
inline constexpr Clip kFlinch = kAttack.Then(3);
inline constexpr Clip kDeath = kFlinch.Then(8);
inline constexpr int kBlowFrame = kAttack.first + 4;  // Where a monster's attack lands.

inline constexpr Clip kWeaponAtRest{0, 1};
inline constexpr Clip kWeaponFiring = kWeaponAtRest.Then(6);

inline constexpr Clip kBlast{0, 8};
}  // namespace clip

// The engine reads meaning into some names: "v_" casts no shadow, "flame" burns and "glow_" has a halo.
namespace model {
inline constexpr char kPlayer[] = "progs/player.mdl";
inline constexpr char kWarden[] = "progs/warden.md2";
inline constexpr char kWisp[] = "progs/wisp.md3";
inline constexpr char kEmberlock[] = "progs/v_emberlock.mdl";
inline constexpr char kEmber[] = "progs/ember.mdl";
inline constexpr char kShard[] = "progs/shard.mdl";
inline constexpr char kBlast[] = "progs/blast.spr";
inline constexpr char kTonic[] = "progs/tonic.mdl";
inline constexpr char kEmberCask[] = "progs/cask.mdl";
inline constexpr char kShield[] = "progs/shield.mdl";
inline constexpr char kBrazier[] = "progs/brazier.mdl";
inline constexpr char kBrazierFlame[] = "progs/flame_brazier.mdl";
inline constexpr char kCrystal[] = "progs/glow_crystal.mdl";
}  // namespace model

inline constexpr float kBrazierHeight = 36;  // From the floor to the coals.

}  // namespace sample
