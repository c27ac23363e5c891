// Placing the eye, and the weapon in front of it.
#include "client/view.h"

#include <algorithm>

#include "client/chase.h"
#include "client/locations.h"
#include "client/variables.h"
#include "client/view_effects.h"
#include "core/orientation.h"
#include "core/random.h"
#include "core/text.h"
#include "render/render.h"
#include "scene/client_state.h"
#include "scene/hud.h"
#include "scene/screen_state.h"
#include "scene/variables.h"
#include "scene/view.h"
#include "sound/builtin_sounds.h"
#include "sound/sound.h"

namespace {

// Positions travel in eighths of a unit, so this keeps the eye off the planes of the map: exactly on a water surface it
// would see neither side.
constexpr Vec3 kOffGrid = Splat(1.0f / 32);

// The eye stays inside the player's box, whatever the offsets ask for, so that it never looks out of a wall.
constexpr Vec3 kEyeMins{-14, -14, -22};
constexpr Vec3 kEyeMaxs{14, 14, 30};

constexpr float kDeadRoll = 80;
constexpr float kStepRiseSpeed = 80;
constexpr float kMaxStepLag = 12;

// The values of "cl_bobz2". With any but Off the weapon sways.
enum class SwayMode { Off = 0, SlideView = 2, ViewFollowsWeapon = 3, ViewFollowsBody = 4 };

cvar_t cl_bob{"cl_bob", "0.02"};
cvar_t cl_bobcycle{"cl_bobcycle", "0.6"};
cvar_t cl_bobup{"cl_bobup", "0.5"};
cvar_t cl_bobz2{"cl_bobz2", "2", CvarFlag::Archive};
cvar_t cl_stepsound{"cl_stepsound", "0"};

cvar_t v_idlescale{"v_idlescale", "0"};
cvar_t v_ipitch_cycle{"v_ipitch_cycle", "1"};
cvar_t v_iyaw_cycle{"v_iyaw_cycle", "2"};
cvar_t v_iroll_cycle{"v_iroll_cycle", "0.5"};
cvar_t v_ipitch_level{"v_ipitch_level", "0.3"};
cvar_t v_iyaw_level{"v_iyaw_level", "0.3"};
cvar_t v_iroll_level{"v_iroll_level", "0.1"};

cvar_t scr_ofsx{"scr_ofsx", "0"};
cvar_t scr_ofsy{"scr_ofsy", "0"};
cvar_t scr_ofsz{"scr_ofsz", "0"};

// For scripts; the crosshair is always in the middle.
cvar_t cl_crossx{"cl_crossx", "0"};
cvar_t cl_crossy{"cl_crossy", "0"};

float smoothed_height = 0;  // of the player's origin, trailing behind it on stairs

bool SwayIs(SwayMode mode) { return cl_bobz2.value == static_cast<float>(mode); }

// Models pitch upward and views downward.
Vec3 FlipPitch(Vec3 angles) { return {-angles.x, angles.y, angles.z}; }

// How far the eye is above its place. Of each cycle, the share "cl_bobup" goes to the upper half of the wave.
float V_CalcBob() {
    if (!cl_bob.on() || !cl_bobcycle.on()) return 0;
    const double cycle = std::fmod(cl.time, cl_bobcycle.value) / cl_bobcycle.value;
    const double up = cl_bobup.value;
    const double half_turns = cycle < up ? cycle / up : 1 + (cycle - up) / (1 - up);
    const double size = std::hypot(cl.velocity.x, cl.velocity.y) * cl_bob.value;
    const double bob = size * (0.3 + 0.7 * std::sin(kPi * half_turns));
    return std::isfinite(bob) ? static_cast<float>(std::clamp(bob, -7.0, 4.0)) : 0;
}

// The read-out belongs to the bob, and is off with it. The values of "mod_showspeed" above 1 add the stat of that
// number or, after the last of those, the location.
void ShowSpeed() {
    constexpr const char* kStatNames[] = {"health",       "frags",        "weapon",        "ammo",    "armor",
                                          "weapon frame", "shells",       "nails",         "rockets", "cells",
                                          "activeweapon", "totalsecrets", "totalmonsters", "secrets", "monsters"};
    constexpr float kLocation = std::size(kStatNames);

    if (!mod_showspeed.on() || !cl_bob.on()) return;
    Hud_AddTextOnce({50, 50}, COM_TempPrintf("speed: %5.1f\n", VectorLength(cl.velocity)));
    if (mod_showspeed.value > 1 && mod_showspeed.value < kLocation) {
        const int stat = mod_showspeed.integer();
        Hud_AddTextOnce({50, 58}, COM_TempPrintf("%s %d\n", kStatNames[stat], cl.stats[stat]));
    }
    if (mod_showspeed.value == kLocation) Hud_AddTextOnce({50, 58}, CL_LocationName());
}

Vec3 IdleSway(float scale) {
    const auto wave = [](const cvar_t& cycle, const cvar_t& level) {
        return static_cast<float>(std::sin(cl.time * cycle.value)) * level.value;
    };
    return scale * Vec3{wave(v_ipitch_cycle, v_ipitch_level), wave(v_iyaw_cycle, v_iyaw_level),
                        wave(v_iroll_cycle, v_iroll_level)};
}

// A kick fades on its own clock even while the player lies dead, so that none is left over for the next life.
Vec3 EyeAngles(const entity_t& player) {
    const bool alive = cl.stats[kStatHealth] > 0;
    Vec3 angles = cl.viewangles;
    if (alive) angles[kRoll] += V_CalcRoll(player.angles, cl.velocity);
    angles += V_TakeDamageKick();
    if (!alive) angles[kRoll] = kDeadRoll;
    return angles;
}

Vec3 EyeOffset(const Basis& facing, float bob) {
    const Vec3 offset = kOffGrid + Vec3{0, 0, cl.viewheight + bob} + scr_ofsx.value * facing.forward +
                        scr_ofsy.value * facing.right + scr_ofsz.value * facing.up;
    return Min(kEyeMaxs, Max(kEyeMins, offset));
}

// The weapon sways while the player stands, and calms down on the move. The steps are per frame.
void SwayWeapon(float bob) {
    if (!cl_bob.on() || SwayIs(SwayMode::Off)) return;
    cl.gunsway_phase += 0.0125f;
    const float phase = cl.gunsway_phase;
    const float sway = std::sin(phase * static_cast<float>(kPi)) * cl.gunsway_amount;
    cl.viewent.angles += sway * Vec3{-0.5f * std::sin(phase), 5 * std::cos(phase), 2.5f * bob};

    // Only the offset's value slides: its text stays what the player has set.
    const bool slide = SwayIs(SwayMode::SlideView);
    if (bob != 0) {
        if (cl.gunsway_amount > 0) cl.gunsway_amount -= 0.01f;
        if (slide && scr_ofsy.value > -1) scr_ofsy.value -= 0.01f;
    } else {
        if (cl.gunsway_amount < 1) cl.gunsway_amount += 0.01f;
        if (slide && scr_ofsy.value < 0) scr_ofsy.value *= 0.99f;
    }
}

void ChooseWeaponModel() {
    // Game logic can put any number into a stat.
    const int index = cl.stats[kStatWeaponModel];
    cl.viewent.model = index >= 0 && index < kMaxModels ? cl.model_precache[index] : nullptr;
    cl.viewent.frame = std::clamp(cl.stats[kStatWeaponFrame], 0, UINT16_MAX);
}

void PlayStepSound(Vec3 origin) {
    const float volume = 1.0f / static_cast<float>(8 + Random() % 18);
    S_StartSound(kNoSoundEntity, kAutoChannel, cl_sfx.step, origin, volume, 1);
}

// How far the eye is still below the step that the player has climbed.
float StepLag(const entity_t& player) {
    const float height = player.origin.z;
    if (cl.onground && height > smoothed_height) {
        const auto rise = static_cast<float>(std::max(0.0, cl.time - cl.oldtime)) * kStepRiseSpeed;
        smoothed_height = std::min(height, smoothed_height + rise);
        if (height - smoothed_height > kMaxStepLag) {
            if (cl_stepsound.on()) PlayStepSound(player.origin);
            smoothed_height = height - kMaxStepLag;
        }
    } else {
        smoothed_height = height;
    }
    return height - smoothed_height;
}

void V_CalcRefdef() {
    V_DriftPitch();
    // The body turns with the view at once, without waiting for the server.
    entity_t& player = CL_ViewEntity();
    player.angles[kYaw] = cl.viewangles[kYaw];
    player.angles[kPitch] = -cl.viewangles[kPitch];

    const float bob = V_CalcBob();
    ShowSpeed();
    const Vec3 idle = IdleSway(v_idlescale.value);
    const Basis facing = AnglesToVectors(FlipPitch(player.angles));
    const Vec3 base = player.origin - Vec3{0, 0, StepLag(player)};
    r_refdef.vieworg = base + EyeOffset(facing, bob);
    Vec3& angles = r_refdef.viewangles;
    angles = EyeAngles(player) + idle;

    entity_t& weapon = cl.viewent;
    weapon.origin = base + Vec3{0, 0, cl.viewheight + bob} + facing.forward * (bob * 0.4f);
    weapon.angles = Vec3{-angles[kPitch], angles[kYaw], cl.viewangles[kRoll]} - idle;
    SwayWeapon(bob);
    ChooseWeaponModel();

    if (SwayIs(SwayMode::ViewFollowsWeapon) || SwayIs(SwayMode::ViewFollowsBody)) {
        const entity_t& leader = SwayIs(SwayMode::ViewFollowsWeapon) ? weapon : player;
        angles[kYaw] = leader.angles[kYaw];
        angles[kRoll] = leader.angles[kRoll];
    }
    angles += cl.punchangle;
    if (chase_active.on()) Chase_Update();
}

void CalcIntermissionRefdef() {
    const entity_t& camera = CL_ViewEntity();
    cl.viewent.model = nullptr;
    r_refdef.vieworg = camera.origin;
    r_refdef.viewangles = camera.angles + IdleSway(1);
}

}  // namespace

void V_Init() {
    V_InitPitchDrift();
    V_InitFlashes();
    Cvar_RegisterVariables({&cl_rollspeed, &cl_rollangle, &cl_bob, &cl_bobcycle, &cl_bobup, &cl_bobz2, &cl_stepsound});
    Cvar_RegisterVariables(
        {&v_idlescale, &v_ipitch_cycle, &v_iyaw_cycle, &v_iroll_cycle, &v_ipitch_level, &v_iyaw_level, &v_iroll_level});
    Cvar_RegisterVariables({&scr_ofsx, &scr_ofsy, &scr_ofsz, &crosshair, &cl_crossx, &cl_crossy, &gl_fademodels});
}

void V_SetUpView() {
    if (cl.intermission != Intermission::None) {
        CalcIntermissionRefdef();
    } else if (!cl.paused) {
        V_CalcRefdef();
    }
}

void V_RenderView() {
    if (scr.console_forced_up) return;
    V_SetUpView();
    R_RenderView();
}
