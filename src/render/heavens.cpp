// The sun and the plane of clouds.
#include "render/heavens.h"

#include "core/console.h"
#include "core/host_state.h"
#include "effects/decorations.h"
#include "model/model.h"
#include "render/variables.h"
#include "scene/client_state.h"
#include "scene/flares.h"
#include "scene/trace.h"
#include "scene/variables.h"
#include "scene/view.h"
#include "video/batch.h"

namespace {

// The values of "gl_sun".
constexpr float kSunBehindSky = 1;  // seen where the line to it meets the sky
constexpr float kSunInTheOpen = 2;  // seen where nothing at all is in the way; it dazzles

constexpr float kDazzlePerFrame = 0.001f;
// From 0 it takes about 200 frames of sun to bring dbrightness down to this, and as many without
// it to climb back.
constexpr float kMostDazzle = -0.2f;

void AddSunFlares(Vec3 sun) {
    R_AddWhiteFlare(sun, 1800, FlareType::ThroughWalls, 40);
    R_AddWhiteFlare(sun, 400, FlareType::ThroughWalls, 80);
    R_AddWhiteFlare(sun, 2000, FlareType::ThroughWalls, 10);
}

bool EndsAtSky(const LineTrace& trace) {
    // The impact lies on the face of what was hit, so the leaf is looked up three units higher,
    // inside a sky overhead.
    return Mod_PointInLeaf(trace.impact + Vec3{0, 0, 3}, cl.worldmodel)->contents == Contents::Sky;
}

void Dazzle(bool in_sight) {
    if (in_sight && dbrightness.value > kMostDazzle) Cvar_SetValue(dbrightness, dbrightness.value - kDazzlePerFrame);
    if (!in_sight && dbrightness.value < 0) Cvar_SetValue(dbrightness, dbrightness.value + kDazzlePerFrame);
}

}  // namespace

void R_DrawSun() {
    // A reflected view adds no flares and does not count as another frame for the dazzle.
    if (!gl_sun.on() || r_view.reflection) return;
    if (!cls.connected() || cls.demoplayback || coop.on() || deathmatch.on()) return;

    // The offset is from the eye, so the sun keeps its direction and distance wherever the player
    // goes.
    const Vec3 sun = r_view.origin + Vec3{gl_sun_x.value, gl_sun_y.value, gl_sun_z.value};
    const LineTrace trace = Chase_TraceLine(r_view.origin, sun);
    if (gl_sun.value == kSunBehindSky && EndsAtSky(trace)) AddSunFlares(sun);
    if (gl_sun.value != kSunInTheOpen) return;
    // Comes before the return, as the brightness must also recover while the sun is hidden.
    Dazzle(!trace.hit());
    if (trace.hit()) return;
    AddSunFlares(sun);
    R_AddWhiteFlare(sun, 100, FlareType::ThroughWalls, 90);
}

void R_DrawCloudPlane() {
    const int texture = Part_Decorations().cloud_texture;
    if (texture == 0) return Con_Printf("no cloud tex\n");

    const DrawScope scope;
    gl_state.texture = texture;
    gl_state.depth_write = false;
    gl_state.fog = false;
    // Half the side of the square: an r_cloudscale of 4000 makes it 8000 units wide, with the
    // texture spread over it once.
    const float reach = r_cloudscale.value;
    const float z = r_cloudz.value;
    const std::span<Vertex, 4> quad = Batch_Quad();
    quad[0] = {{-reach, -reach, z}, {0, 1}};
    quad[1] = {{reach, -reach, z}, {0, 0}};
    quad[2] = {{reach, reach, z}, {1, 0}};
    quad[3] = {{-reach, reach, z}, {1, 1}};
}
