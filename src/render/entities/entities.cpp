// Hands an entity to the drawer of its kind of model.
#include "render/entities/entities.h"

#include "core/guards.h"
#include "model/model.h"
#include "render/entities/meshes.h"
#include "render/entities/model_effects.h"
#include "render/entities/sprites.h"
#include "render/hud_placement.h"
#include "render/variables.h"
#include "render/world/world.h"
#include "scene/client_state.h"
#include "scene/flares.h"
#include "scene/variables.h"
#include "scene/view.h"
#include "video/gl_state.h"

namespace {

constexpr float kLargestScale = 4;

// The player's body bows only this much of the way with the view.
constexpr float kPlayerPitchShare = 0.3f;

// The weapon gets the nearest part of the depth range, so that it never pokes into a wall.
constexpr float kViewModelDepthShare = 0.3f;

void AddCorona(const entity_t& entity) {
    const int size = entity.model->corona_size;
    if (size != 0 && !r_view.reflection) R_AddWhiteFlare(entity.origin, size, FlareType::Normal, 50);
}

bool IsViewModelShown() {
    return r_drawviewmodel.on() && !chase_active.on() && !cl.items.has(Item::Invisibility) &&
           cl.stats[kStatHealth] > 0 && cl.viewent.model;
}

}  // namespace

void R_ResetWildValues(entity_t& entity) {
    if (!(entity.alpha > 0 && entity.alpha <= 1)) entity.alpha = 1;
    if (!(entity.scale > 0 && entity.scale <= kLargestScale)) entity.scale = 1;
}

void R_DrawEntity(entity_t& entity) {
    const ModelType type = entity.model->type;
    if (type == ModelType::Picture) {
        if (!r_view.reflection) Hud_AddEntityPicture(entity);
        return;
    }

    // Bobbing and fading hold for one drawing only: nothing else would put a static entity right again.
    const ScopedValue origin(entity.origin, entity.origin);
    const ScopedValue alpha(entity.alpha, entity.alpha);
    const ScopedValue effect(entity.effect, entity.effect);
    const bool is_body = &entity == &CL_ViewEntity() && type == ModelType::Alias;
    const ScopedValue pitch(entity.angles[kPitch], entity.angles[kPitch] * (is_body ? kPlayerPitchShare : 1));

    R_DrawModelScriptEffects(entity);
    if (type == ModelType::Alias && gl_fademodels.on()) R_FadeWithDistance(entity);

    // The corona of a sprite or an MD3 outlasts the thing itself.
    const bool faded_out = entity.effect == NumberedEffect::FadedOut;
    if (!faded_out || type == ModelType::Sprite || type == ModelType::Md3) AddCorona(entity);
    if (faded_out) return;

    switch (type) {
        case ModelType::Brush: return R_DrawBrushModel(entity);
        case ModelType::Sprite: return R_DrawSpriteModel(entity);
        case ModelType::Alias: return R_DrawAliasModel(entity);
        case ModelType::Md3: return R_DrawMd3Model(entity);
        case ModelType::Picture: break;
    }
}

void R_DrawViewModel() {
    if (!IsViewModelShown()) return;
    entity_t& weapon = cl.viewent;
    weapon.alpha = CL_ViewEntity().alpha;
    weapon.scale = CL_ViewEntity().scale;
    R_ResetWildValues(weapon);

    const DrawScope scope;
    gl_state.depth_max = std::lerp(gl_state.depth_min, gl_state.depth_max, kViewModelDepthShare);
    R_DrawEntity(weapon);
}
