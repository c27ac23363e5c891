// The model viewer. The frame belongs to the server's entity; the model is swapped in the local client's own table, so
// that it need not be precached.
#include <algorithm>

#include "core/cmd.h"
#include "core/console.h"
#include "core/text.h"
#include "host/commands.h"
#include "model/alias.h"
#include "model/model.h"
#include "scene/client_state.h"
#include "server/server.h"

namespace {

// Shows a model on the map's "viewthing" entity and steps through its frames from the console.
// FindViewThing pairs the entity with its place in the client's model table, and the other
// functions change one or both through the references. Each command searches again, so no
// reference is kept from one command to the next. Since the table entry itself is replaced,
// whatever else uses that model index shows the new model too.
struct ViewThing {
    edict_t& entity;
    model_t*& model;
};

std::optional<ViewThing> FindViewThing() {
    // Without a running server the loop ends at once, and the command gets the same message as on
    // a map without the entity.
    for (int number = 0; sv.active && number < pr_edicts.count; ++number) {
        edict_t& entity = EDICT_NUM(number);
        if (entity.free || entity.classname() != "viewthing") continue;
        // Without a model of its own it has no entry in the table.
        if (SV_ModelOf(entity)) return ViewThing{entity, cl.model_precache[ToInt(entity.model_index())]};
    }
    Con_Printf("No viewthing on map\n");
    return std::nullopt;
}

void PrintFrameName(model_t& model, int frame) {
    if (model.type != ModelType::Alias) return;
    // The header is fetched here and its name printed at once, because a later allocation may move
    // or drop it.
    const char* const name = model.alias_kind == AliasKind::Mdl ? Mod_AliasHeader(model).frames[frame].name
                                                                : Mod_Md2Header(model).frames[frame].name;
    Con_Printf("frame %i: %s\n", frame, name);
}

void Host_ViewModel_f() {
    const std::optional<ViewThing> thing = FindViewThing();
    if (!thing) return;
    model_t* const model = Mod_LoadByName(Cmd_Argv(1), false);
    if (!model) return Con_Printf("Can't load %s\n", Cmd_Argv(1).c_str());
    // The old frame number may not exist in the new model, so it starts again at 0. A failed load
    // has returned above and changed nothing.
    thing->entity.frame() = 0;
    thing->model = model;
}

void Host_ViewFrame_f() {
    const std::optional<ViewThing> thing = FindViewThing();
    if (!thing || !thing->model) return;
    thing->entity.frame() = static_cast<float>(std::min(COM_TextToInt(Cmd_Argv(1)), thing->model->numframes - 1));
}

void StepFrame(float step) {
    const std::optional<ViewThing> thing = FindViewThing();
    if (!thing || !thing->model) return;
    // Stops at both ends instead of wrapping. With six frames, viewnext at 5 gives min(6, 5) = 5,
    // and viewprev at 0 gives max(0, -1) = 0.
    const int frame = std::max(0, std::min(ToInt(thing->entity.frame() + step), thing->model->numframes - 1));
    thing->entity.frame() = static_cast<float>(frame);
    PrintFrameName(*thing->model, frame);
}

}  // namespace

void Host_RegisterViewerCommands() {
    Cmd_AddCommands({
        {"viewmodel", Host_ViewModel_f},
        {"viewframe", Host_ViewFrame_f},
        {"viewnext", [] { StepFrame(1); }},
        {"viewprev", [] { StepFrame(-1); }},
    });
}
