// Stamps the potentially visible part of the world's tree.
#include "render/world/visibility.h"

#include "model/model.h"
#include "render/variables.h"
#include "scene/client_state.h"
#include "scene/view.h"

namespace {

struct {
    int stamp = 0;
    bool everything = false;  // the stamps were made under "r_novis"
} marks;

}  // namespace

void R_MarkLeaves() {
    // A mirror's eye is behind the wall, where nothing can be seen: it borrows what the real eye sees.
    if (r_view.reflection) return;
    if (r_view.leaf == r_view.oldleaf && marks.everything == r_novis.on()) return;
    marks.everything = r_novis.on();
    ++marks.stamp;

    model_t& world = *cl.worldmodel;
    const std::span<const uint8_t> row = Mod_GetLeafVis(*r_view.leaf, world);
    for (int i = 0; i < world.numleafs; ++i) {
        if (!marks.everything && !IsLeafVisible(row, i)) continue;
        for (BspElement* element = &world.leafs[i + 1]; element && !R_IsMarkedVisible(*element);
             element = element->parent) {
            element->visframe = marks.stamp;
        }
    }
}

bool R_IsMarkedVisible(const BspElement& element) { return element.visframe == marks.stamp; }
