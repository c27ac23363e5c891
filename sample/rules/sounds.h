// The sounds that the rules play.
#pragma once

namespace sample::sound {

// Gives the sound files their names in code and gathers them in kAll, which the worldspawn
// function walks to precache them while a level loads.
inline constexpr char kFire[] = "game/fire.wav";
inline constexpr char kExplode[] = "game/explode.wav";
inline constexpr char kJump[] = "game/jump.wav";
inline constexpr char kLand[] = "game/land.wav";
inline constexpr char kPain[] = "game/pain.wav";
inline constexpr char kDeath[] = "game/death.wav";
inline constexpr char kPickup[] = "game/pickup.wav";
inline constexpr char kHealth[] = "game/health.wav";
inline constexpr char kDoor[] = "game/door.wav";
inline constexpr char kLift[] = "game/lift.wav";
inline constexpr char kStop[] = "game/stop.wav";
inline constexpr char kTeleport[] = "game/teleport.wav";
inline constexpr char kSplash[] = "game/splash.wav";
inline constexpr char kMonsterAlert[] = "game/monster_alert.wav";
inline constexpr char kMonsterAttack[] = "game/monster_attack.wav";
inline constexpr char kMonsterPain[] = "game/monster_pain.wav";
inline constexpr char kMonsterDeath[] = "game/monster_death.wav";
inline constexpr char kHum[] = "game/hum.wav";
inline constexpr char kChime[] = "game/button.wav";

// A sound added above must be listed here too, since the engine does not play one that was not
// precached. The loop over this list runs while the program is built, so each entry becomes a
// precache call of its own in the bytecode.
inline constexpr const char* kAll[] = {
    kFire, kExplode, kJump, kLand, kPain, kDeath, kPickup, kHealth, kDoor, kLift, kStop, kTeleport, kSplash,
    kMonsterAlert, kMonsterAttack, kMonsterPain, kMonsterDeath, kHum, kChime,
    // The engine's physics plays these two, and counts on the rules to have precached them.
    "demon/dland2.wav", "misc/h2ohit1.wav"};

}  // namespace sample::sound
