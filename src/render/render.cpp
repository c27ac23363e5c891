// One view from start to end: the clear, the scene, its mirrors, the weapon and the tints over it all.
#include "render/render.h"

#include <algorithm>

#include "core/cmd.h"
#include "core/console.h"
#include "core/error.h"
#include "effects/variables.h"
#include "model/model.h"
#include "model/terrain.h"
#include "platform/system.h"
#include "render/crono.h"
#include "render/entities/entities.h"
#include "render/entities/flares.h"
#include "render/entity_list.h"
#include "render/fog.h"
#include "render/frame.h"
#include "render/light.h"
#include "render/mirror.h"
#include "render/passes.h"
#include "render/variables.h"
#include "scene/client_state.h"
#include "scene/variables.h"
#include "video/batch.h"

namespace {

constexpr float kLeastBrightness = 0.2f;

void ClampVariable(cvar_t& variable, float least, float most) {
    const float clamped = std::clamp(variable.value, least, most);
    if (clamped != variable.value) Cvar_SetValue(variable, clamped);
}

void Clear() {
    // Where nothing is drawn behind the world, the distance fades into the fog's colour.
    const bool backdrop_missing = env_hiddenworld.on() || !r_dosky.on();
    if (gl_clear.on()) GL_SetClearColor(backdrop_missing ? MakeColor(R_FogColor(), 0.5f) : kBlack);
    GL_Clear({.color = gl_clear.on() || gl_wireonly.on(), .depth = true, .stencil = true});
    if (R_MirrorsAreOn() && gl_clear.value == 2) GL_SetClearColor(MakeColor(R_FogColor(), 0.5f));
}

// The depth test, culling and hints that every view of the eye draws with.
void SetEyeState() {
    gl_state.depth_test = true;
    gl_state.cull = gl_cull.on() ? Cull::Front : Cull::Off;
    GL_SetQualityHints(extra_fx.on());
}

// What the real eye decides for the whole view, mirrors included.
void PlaceEye() {
    R_AnimateLights();
    r_view.oldleaf = r_view.leaf;
    r_view.leaf = Mod_PointInLeaf(r_refdef.vieworg, cl.worldmodel);
    V_SetContentsColor(r_view.leaf->contents);
    V_CalcBlend();
    R_SetLeafFog(r_view.leaf->contents);

    SetEyeState();
    gl_state.depth_max = R_MirrorsAreOn() ? kMirrorDepthSplit : 1;
}

void DrawScenes() {
    if (r_speeds.on()) GL_Finish();
    const double start = Sys_Seconds();
    r_frame.world_polys = 0;
    r_frame.entity_polys = 0;

    const VisibleEntityScope listed_for_this_view;
    if (firstperson.on() && cl.intermission == Intermission::None) R_ListPlayerEntity();
    PlaceEye();
    R_RenderScene();
    R_DrawMirrors();

    if (!r_speeds.on()) return;
    GL_Finish();
    Con_Printf("%3i ms  %4i wpoly %4i epoly\n", ToInt((Sys_Seconds() - start) * 1000), r_frame.world_polys,
               r_frame.entity_polys);
}

// Without the scene, the weapon still needs the eye's viewport, matrices, depth test and culling.
void PlaceEyeForWeapon() {
    R_SetFrustum();
    R_SetupGL();
    SetEyeState();
}

void CoverView(Color color, Blend blend) {
    gl_state = {.blend = blend, .cull = Cull::Off};
    GL_SetProjection({});
    GL_SetModelView({});
    const std::span<Vertex, 4> quad = Batch_Quad();
    quad[0] = {{-1, -1, 0}, {}, color};
    quad[1] = {{1, -1, 0}, {}, color};
    quad[2] = {{1, 1, 0}, {}, color};
    quad[3] = {{-1, 1, 0}, {}, color};
}

void DrawTints() {
    if (v_blend.alpha != 0) CoverView(MakeColor(v_blend.color, v_blend.alpha), Blend::Alpha);

    // The picture is added to itself, the more strongly the lower the setting.
    ClampVariable(brightness, kLeastBrightness, 1);
    if (brightness.value < 1) CoverView(MakeColor(1, 1, 1, brightness.value + dbrightness.value), Blend::Brighten);
}

}  // namespace

void R_RenderView() {
    if (!cl.worldmodel || !cl.worldmodel->headnode) Host_Error("R_RenderView: NULL worldmodel");
    ClampVariable(r_mirroralpha, 0, 1);
    if (gl_finish.on()) GL_Finish();

    const DrawScope scope;
    gl_state = {};
    gl_color = kWhite;
    Clear();
    R_RunCrono();
    if (zone_enable.on()) R_InterpolateZoneFog();
    if (r_norefresh.on()) {
        R_ExpireFlares();
        PlaceEyeForWeapon();
    } else {
        ++r_frame.views;
        DrawScenes();
    }
    R_SetLeafFog(Contents::Empty);
    R_DrawViewModel();
    DrawTints();
}
