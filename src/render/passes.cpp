// The order of a scene's passes.
#include "render/passes.h"

#include "effects/particles.h"
#include "effects/typed_particles.h"
#include "model/terrain.h"
#include "render/aim.h"
#include "render/entities/flares.h"
#include "render/entity_list.h"
#include "render/frame.h"
#include "render/heavens.h"
#include "render/light.h"
#include "render/terrain.h"
#include "render/variables.h"
#include "render/world/visibility.h"
#include "render/world/world.h"
#include "scene/client_state.h"
#include "scene/variables.h"
#include "sound/sound.h"

namespace {

// Draws one scene from the present eye in a fixed order: frustum and matrices, leaf marking,
// world, terrain, sun and clouds, then entities and particles on either side of the water
// surfaces. R_RenderScene runs the sequence and calls DrawMovingThings twice, once for each side.
// With r_view.reflection set, the particle update and the flares are left out.
void DrawMovingThings(ParticlePass pass) {
    R_DrawEntitiesOnList(pass);
    if (gl_particles.on()) Part_Draw(pass);
}

}  // namespace

void R_RenderScene(Vec3 flip) {
    ++r_view.framecount;
    R_SetFrustum();
    R_SetupGL(flip);

    R_MarkLeaves();
    if (!env_hiddenworld.on()) {
        R_PushDlights();
        R_DrawWorld();
    }
    if (env_engine.on()) Env_DrawTerrain();
    if (mod_lsig.on()) R_DrawLaserSight();
    if (mod_focus.on()) R_DrawFocusLights();
    S_ExtraUpdate();

    R_PrepareEntities();
    // A reflection draws the particles as they stand, since another update would move them on
    // twice in one view.
    if (!r_view.reflection) Part_Update();
    R_DrawSun();
    if (r_cloudplane.on()) R_DrawCloudPlane();

    // Whatever is beyond the water's surface comes before it, and whatever is on the eye's side after it.
    const bool in_open_air = cl.cshifts.contents.percent == 0;
    // At percent 0 the order is Submerged, water, OpenAir; at any other value the two passes swap.
    DrawMovingThings(in_open_air ? ParticlePass::Submerged : ParticlePass::OpenAir);
    if (!env_hiddenworld.on()) R_DrawWaterSurfaces();
    if (!r_view.reflection) {
        if (in_open_air) R_DrawFlares();
        // Flares expire even while the eye is in a liquid and none are drawn.
        R_ExpireFlares();
    }
    DrawMovingThings(in_open_air ? ParticlePass::OpenAir : ParticlePass::Submerged);
    TPart_Frame();
}
