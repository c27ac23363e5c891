// A sprite is one quad, which faces the viewer or lies as the entity is turned.
#include "render/entities/sprites.h"

#include "model/model.h"
#include "model/sprite.h"
#include "scene/client_state.h"
#include "scene/trace.h"
#include "scene/view.h"
#include "video/batch.h"

namespace {

// Picks the frame of a sprite by the entity's frame number and a clock shifted by its syncbase,
// then spans one quad along the entity's own axes or the view's. The depth test is dropped for
// entities that must show over everything, which for one kind depends on a trace from the eye.
const spriteframe_t& R_GetSpriteFrame(const entity_t& entity) {
    return Mod_SpriteHeader(*entity.model).FrameAt(entity.frame, entity.syncbase + cl.time);
}

bool ShowsOverEverything(const entity_t& entity) {
    // Anything in the way cuts the fraction short, and the sprite is then depth tested as usual.
    if (entity.effect == NumberedEffect::OnTopInSight)
        return Chase_TraceLine(r_view.origin, entity.origin).fraction > 0.9999f;
    return entity.effect == NumberedEffect::OnTop;
}

}  // namespace

void R_DrawSpriteModel(const entity_t& entity) {
    const spriteframe_t& frame = R_GetSpriteFrame(entity);
    const Basis axes = Mod_SpriteHeader(*entity.model).oriented ? AnglesToVectors(entity.angles)
                                                                : Basis{r_view.forward, r_view.right, r_view.up};
    // Offsets are measured from the entity's origin: at scale 2, an x of 8 lies 16 units to the
    // right.
    const auto corner = [&](float x, float y) { return entity.origin + (axes.right * x + axes.up * y) * entity.scale; };
    const Color color = MakeColor(1, 1, 1, entity.alpha);

    const DrawScope scope;
    gl_state.texture = frame.texnum;
    gl_state.env = TexEnv::Modulate;
    gl_state.depth_write = false;
    // In a mirror, only the depth test keeps things inside the glass.
    if (!r_view.reflection && ShowsOverEverything(entity)) gl_state.depth_test = false;
    const std::span<Vertex, 4> quad = Batch_Quad();
    quad[0] = {corner(frame.left, frame.down), {0, 1}, color};
    quad[1] = {corner(frame.left, frame.up), {0, 0}, color};
    quad[2] = {corner(frame.right, frame.up), {1, 0}, color};
    quad[3] = {corner(frame.right, frame.down), {1, 1}, color};
}
