// The chase camera, the camera points and the cycle of view modes.
#include "client/chase.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/cmd.h"
#include "core/orientation.h"
#include "scene/client_state.h"
#include "scene/trace.h"
#include "scene/variables.h"
#include "scene/view.h"

namespace {

constexpr size_t kMaxCameraPoints = 99;
constexpr float kAimRange = 4096;

// The values of "chase_active". Any other but 0 uses the camera points.
constexpr float kModeBehind = 1;
constexpr float kModeFixedDirection = 2;
constexpr Vec3 kFixedDirection{0, 0, -1};

cvar_t chase_back{"chase_back", "100"};
cvar_t chase_up{"chase_up", "16"};
cvar_t chase_right{"chase_right", "0"};
cvar_t chase_angle{"chase_angle", "70"};

// A camera there always faces the player, so only its position is kept.
std::vector<Vec3> camera_points;

std::optional<Vec3> NearestVisibleCameraPoint(Vec3 eye) {
    std::optional<Vec3> nearest;
    for (const Vec3 point : camera_points) {
        const bool nearer = !nearest || VectorLength(point - eye) < VectorLength(*nearest - eye);
        if (nearer && !Chase_TraceLine(eye, point).hit()) nearest = point;
    }
    return nearest;
}

void WatchFrom(Vec3 point) {
    const Vec3 angles = VectorToAngles(r_refdef.vieworg - point);
    // The lean of the view (strafing, a blow, death) stays, though the camera no longer moves with the player.
    r_refdef.viewangles[kPitch] = -angles[kPitch];
    r_refdef.viewangles[kYaw] = angles[kYaw];
    r_refdef.vieworg = point;
}

// The pitch from the eye to whatever the player aims at.
float AimPitch(Vec3 eye, Vec3 forward) {
    const Vec3 aim = Chase_TraceLine(eye, eye + forward * kAimRange).impact - eye;
    return -std::atan(aim.z / std::max(1.0f, Dot(aim, forward))) / kDegreesToRadians;
}

void Follow(const Basis& direction, float pitch) {
    const Vec3 eye = r_refdef.vieworg;
    Vec3 camera = eye - chase_back.value * direction.forward - chase_right.value * direction.right;
    camera.z = eye.z + chase_up.value;
    r_refdef.vieworg = Chase_TraceLine(eye, camera).impact;
    r_refdef.viewangles[kPitch] = pitch;
}

// From the normal view to the one that shows the player's own body, to the chase camera, and back.
void Chase_ToggleViewMode_f() {
    if (firstperson.on()) {
        Cvar_Set(firstperson, "0");
        Cvar_Set("scr_ofsx", "0");
        Cvar_Set("r_drawviewmodel", "1");
        Cvar_Set(chase_active, "1");
    } else if (chase_active.on()) {
        Cvar_Set("r_drawviewmodel", "1");
        Cvar_Set(chase_active, "0");
    } else {
        Cvar_Set(firstperson, "1");
        Cvar_Set("scr_ofsx", "9");
        Cvar_Set("r_drawviewmodel", "0");
    }
}

}  // namespace

void Chase_Init() {
    Cvar_RegisterVariables(
        {&chase_back, &chase_up, &chase_right, &chase_active, &firstperson, &chase_angle, &r_autodust, &r_dustspeed});
    Cmd_AddCommand("toggleviewmode", Chase_ToggleViewMode_f);
}

void Chase_Update() {
    if (chase_active.value == kModeFixedDirection) return Follow(AnglesToVectors(kFixedDirection), chase_angle.value);
    if (chase_active.value != kModeBehind) {
        if (const std::optional<Vec3> point = NearestVisibleCameraPoint(r_refdef.vieworg)) return WatchFrom(*point);
    }
    const Basis direction = AnglesToVectors(cl.viewangles);
    Follow(direction, AimPitch(r_refdef.vieworg, direction.forward));
}

void CL_AddCameraPoint(Vec3 origin) {
    if (camera_points.size() < kMaxCameraPoints) camera_points.push_back(origin);
}

void CL_ClearCameraPoints() { camera_points.clear(); }
