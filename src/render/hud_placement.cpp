/*
 * Works out where on the screen a HUD picture goes from a position relative to an anchor. Both
 * public placing functions share one calculation and differ in their centre offset and in whether
 * the picture's size counts. Pictures that arrive as entities are placed the local way and then
 * fill a free one-shot element.
 */
#include "render/hud_placement.h"

#include <algorithm>

#include "core/math.h"
#include "model/model.h"

namespace {

constexpr int kLocalCenterOffset = 2000;

// Far outside any screen, and still safe to add a picture's size or a row's steps to.
constexpr double kFarthest = 1 << 24;

bool FromRight(HudAnchor anchor) {
    return anchor == HudAnchor::TopRight || anchor == HudAnchor::BottomRight || anchor == HudAnchor::CenterRight;
}

bool FromBottom(HudAnchor anchor) {
    return anchor == HudAnchor::BottomLeft || anchor == HudAnchor::BottomRight || anchor == HudAnchor::BottomCenter;
}

ScreenPoint Place(HudAnchor anchor, double x, double y, ScreenPoint size, int center_offset) {
    const auto along = [&](double position, int extent, int screen, bool centered, bool from_far_edge) {
        const int half_screen = screen / 2;
        // A picture 64 wide at a local x of 2000 on a screen 320 wide lands at 2000 + 160 - 2000 -
        // 32 = 128.
        if (centered) position += half_screen - center_offset - extent / 2.0;
        // At 10 from the right, the same picture lands at 320 - (10 + 64) = 246.
        if (from_far_edge) position = screen - (position + extent);
        // Clamped while still a double, since a larger number might not fit an int.
        return ToInt(std::clamp(position, -kFarthest, kFarthest));
    };
    return {along(x, size.x, vid.width, CentersX(anchor), FromRight(anchor)),
            along(y, size.y, vid.height, CentersY(anchor), FromBottom(anchor))};
}

}  // namespace

ScreenPoint Hud_PlaceFromWire(HudAnchor anchor, ScreenPoint position) {
    // The size is left empty, so a distance from a far edge runs to the picture's upper left
    // corner.
    return Place(anchor, position.x, position.y, {}, kHudCenterOffset);
}

ScreenPoint Hud_PlaceByAnchor(int anchor, float x, float y, const pic_t* picture) {
    // Checked before the cast, since the number can come straight from an entity's origin.
    const bool known = anchor >= 0 && anchor <= static_cast<int>(HudAnchor::CenterRight);
    const ScreenPoint size = picture ? ScreenPoint{picture->width, picture->height} : ScreenPoint{};
    return Place(known ? static_cast<HudAnchor>(anchor) : HudAnchor::TopLeft, x, y, size, kLocalCenterOffset);
}

void Hud_AddEntityPicture(const entity_t& entity) {
    hudelement_t* const element = Hud_FindFree();
    // With no element free, the picture is not shown.
    if (!element) return;
    const std::string picture(Hud_CutPicture(entity.model->name));
    const Vec3 where = entity.origin;
    *element = {.in_use = true,
                .one_shot = true,
                .at = Hud_PlaceByAnchor(ToInt(where.z), where.x, where.y, Draw_CachePic(picture)),
                .picture = picture,
                .kind = HudKind::ValueAlpha,
                .value = entity.alpha};
}
