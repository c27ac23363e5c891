/*
 * Fills in by hand the global client state that the renderer reads, then draws frames from it.
 * Call LoadWorld, then EnterWorld, which clears the entities, then ShowEntity for each model, and
 * DrawView as often as needed.
 */
#include "fuzz/view.h"

#include "core/host_state.h"
#include "fuzz/engine.h"
#include "host/host.h"
#include "render/render.h"
#include "scene/client_state.h"
#include "scene/view.h"
#include "video/batch.h"

model_t* LoadWorld(std::string_view name) {
    Host_ClearMemory();
    Cache_Flush();
    return Mod_LoadWorld(name, false);
}

void EnterWorld() {
    cl.time = 1;
    cl.num_entities = 1;
    cl_visents.Clear();
    cl_entities[0].model = cl.worldmodel = cl.model_precache[1] = Mod_World();
    R_NewMap();
}

entity_t& ShowEntity(model_t& model, Vec3 origin) {
    // Entity 0 is the world and EnterWorld leaves the count at 1, so the first model shown becomes
    // entity 1.
    entity_t& entity = cl_entities[cl.num_entities++] = {.origin = origin, .model = &model};
    cl_visents.Add(entity);
    return entity;
}

void DrawView(Vec3 eye, Vec3 angles) {
    cl.oldtime = cl.time;
    cl.time += kFuzzFrameSeconds;
    // One assignment sets the frame's length and moves the real clock on by it, in step with
    // cl.time.
    realtime += host_frametime = kFuzzFrameSeconds;
    r_refdef = {.vrect = {0, 0, 8, 8}, .fov_x = 140, .fov_y = 140};
    r_refdef.vieworg = eye;
    r_refdef.viewangles = angles;
    R_RenderView();
    Batch_Flush();
}
