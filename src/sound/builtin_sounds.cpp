// The names of the sounds that the engine itself plays in a game.
#include "sound/builtin_sounds.h"

#include "sound/sound.h"

// Looks up the engine's own sounds once and keeps the handles in cl_sfx, so that effects can start
// them through S_PlayAt without a search by name.
BuiltinSounds cl_sfx;

void S_PrecacheBuiltinSounds() {
    const auto load = S_PrecacheSound;
    // The whole struct is replaced, so a member left out of this list becomes null.
    cl_sfx = {
        .wizard_hit = load("wizard/hit.wav"),
        .knight_hit = load("hknight/hit.wav"),
        .tink = load("weapons/tink1.wav"),
        .ricochets = {load("weapons/ric1.wav"), load("weapons/ric2.wav"), load("weapons/ric3.wav")},
        .explosion = load("weapons/r_exp3.wav"),
        .lightning_hit = load("weapons/lhit.wav"),
        .lightning_start = load("weapons/lstart.wav"),
        .thunder = load("ambience/thunder1.wav"),
        .step = load("demon/dland2.wav"),
        .lava_splash = load("boss1/out1.wav"),
        .footstep = load("autofoot.wav"),
        .heavy_footstep = load("autofot2.wav"),
        .heartbeat = load("beat1.wav"),
        .sparks = {load("spark1.wav"), load("spark2.wav"), load("spark3.wav"), load("spark4.wav")},
    };
}

// With kAutoChannel a new sound never replaces an earlier one for sharing its entity and channel,
// so several can overlap.
void S_PlayAt(sfx_t* sound, Vec3 origin) { S_StartSound(kNoSoundEntity, kAutoChannel, sound, origin, 1, 1); }
