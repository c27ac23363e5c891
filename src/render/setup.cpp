// The renderer's start-up, and its preparation for each map.
#include "core/cmd.h"
#include "core/console.h"
#include "effects/particles.h"
#include "effects/typed_particles.h"
#include "model/model.h"
#include "render/crono.h"
#include "render/crosshair.h"
#include "render/efrags.h"
#include "render/entities/player_skins.h"
#include "render/fog.h"
#include "render/hooks.h"
#include "render/light.h"
#include "render/pictures.h"
#include "render/render.h"
#include "render/script_stage.h"
#include "render/sky.h"
#include "render/skybox_script.h"
#include "render/variables.h"
#include "render/view_commands.h"
#include "render/world/emitters.h"
#include "render/world/lightmaps.h"
#include "scene/client_state.h"
#include "scene/hud.h"
#include "scene/view.h"
#include "video/draw.h"

namespace {

// Starts the renderer once, and readies it for each newly loaded map. R_Init adds commands and
// variables, gives the model loaders their picture maker, reads the scripts and then starts the
// particles and player skins. R_NewMap drops what still refers to the former map, then builds the
// lightmaps for the new one.
void Part_PointFileCmd() {
    if (const auto map_name = render_hooks.local_map_name()) Part_LoadPointFile(*map_name);
}

// Before any model is loaded, since the loaders apply them.
void LoadScripts() {
    Con_Printf("Loading Scripts\n");
    R_LoadTextureScripts();
    R_LoadModelScripts();
    Draw_LoadCrosshairScript();
    Draw_LoadSkyboxScript();
    // The lookup has to follow R_LoadTextureScripts, which reads the scripts it searches. The
    // drawing function goes along as a callback.
    Draw_SetConBackScript(R_FindTextureScript("conback"), R_DrawScriptPic);
}

}  // namespace

void R_Init() {
    Cmd_AddCommands({{"timerefresh", R_TimeRefresh_f},
                     {"matrix_effect", R_MatrixEffect_f},
                     {"pointfile", Part_PointFileCmd},
                     {"loadsky", R_LoadSky_f}});
    R_RegisterVariables();
    R_InitZoneCommands();
    R_InitCronoCvars();

    R_TakeModelPictures();
    LoadScripts();
    TPart_Init();
    Part_Init();
    R_InitPlayerSkins();
}

void R_NewMap() {
    R_ResetLights();
    R_ClearEfrags();
    // Each leaf heads its own list of efrags, so clearing the shared store is not enough: the
    // heads must not point into it either.
    for (bspleaf_t& leaf : cl.worldmodel->leafs) leaf.efrags = nullptr;
    // This would point into the former map's leafs. The next view's PlaceEye copies the null into
    // oldleaf before it finds the new leaf.
    r_view.leaf = nullptr;

    Part_ClearAll();
    TPart_Clear();
    R_ResetHellFires();
    GL_BuildLightmaps();
    Hud_ClearElements();
}
