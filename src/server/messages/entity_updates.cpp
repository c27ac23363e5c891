// Each frame's entity updates: which entities a client can see, and how each differs from its baseline.
#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "core/console.h"
#include "model/model.h"
#include "server/local_player.h"
#include "server/messages.h"

namespace {

// The view bobs and the client runs a little ahead, so leaves this near to the eye count as its own.
constexpr float kEyeSlack = 8;

// A drift of 0.05 from the baseline sends nothing, while 0.2 sends that axis. Angles have no such
// slack.
constexpr float kOriginTolerance = 0.1f;
constexpr float kSeeThroughBrushAlpha = 0.3f;
constexpr float kMaxScale = 4;
constexpr float kMaxGlowSize = 1024;

// The masks below sort the update bits by how many bytes each adds, for UpdateSize. A new bit with
// a payload must join exactly one of them, or the room check before WriteUpdate goes wrong.
constexpr uint32_t kGlowBits = kUpdateGlowSize | kUpdateGlowRed | kUpdateGlowGreen | kUpdateGlowBlue;
constexpr uint32_t kOneByteBits = kUpdateMore1 | kUpdateMore2 | kUpdateLongEntity | kUpdateModel | kUpdateFrame |
                                  kUpdateColormap | kUpdateSkin | kUpdateEffects | kUpdatePitch | kUpdateYaw |
                                  kUpdateRoll | kUpdateFrameHigh;
constexpr uint32_t kCoordBits = kUpdateOriginX | kUpdateOriginY | kUpdateOriginZ;
constexpr uint32_t kFloatBits = kUpdateAlpha | kUpdateScale | kGlowBits;

// With fewer bytes left than these, ever more kinds of entity give way.
constexpr size_t kCrowdedRoom = 16;
constexpr size_t kHeavilyCrowdedRoom = 8;
constexpr size_t kLastRoom = 6;

CvarHandle mod_showbbox("mod_showbbox");

// One bit for each leaf that can be seen from around a point.
class FatVisibility {
public:
    // Must run before Includes is asked. For 100 leaves the row gets (100 + 31) / 8 = 16 bytes,
    // more than the 13 that hold the bits. Assigning zeros wipes the previous eye's result but
    // reuses the storage.
    void Build(Vec3 eye) {
        row_.assign((sv.worldmodel->numleafs + 31) / 8, 0);
        Add(*sv.worldmodel->headnode, eye);
    }

    bool Includes(const edict_t& entity) const {
        // An entity linked into no leaf at all is reported as not visible.
        const auto leaves = std::span(entity.leaf_numbers).first(entity.leaf_count);
        return std::any_of(leaves.begin(), leaves.end(), [&](int leaf) { return IsLeafVisible(row_, leaf); });
    }

private:
    void Add(const BspElement& element, Vec3 eye) {
        if (!element.IsLeaf()) {
            const bspnode_t& node = element.AsNode();
            const float distance = node.plane->DistanceTo(eye);
            // An eye within 8 units of the plane goes down both sides. At distance 5 both children
            // are visited, at 20 just the front one, at -20 just the back one.
            if (distance >= -kEyeSlack) Add(*node.children[0], eye);
            if (distance <= kEyeSlack) Add(*node.children[1], eye);
        } else if (element.contents != Contents::Solid) {
            // Each leaf reached adds its visible set to the row, so the result is the union for
            // all leaves near the eye. Solid leaves add nothing.
            const auto visible = Mod_GetLeafVis(element.AsLeaf(), *sv.worldmodel);
            for (size_t i = 0; i < visible.size(); i++) row_[i] |= visible[i];
        }
    }

    std::vector<uint8_t> row_;
};

// The part of an entity's look that comes from optional fields.
struct Appearance {
    float alpha = 1;
    float scale = 1;
    float glow_size = 0;
    Vec3 glow_color;
};

// The steps override one another in order: first the entity's fields with their defaults, then the
// render amount for alpha, then the special kind for the glow.
Appearance AppearanceOf(const edict_t& entity) {
    const SpecialKind kind = entity.special_kind;
    const bool see_through = kind == SpecialKind::Glass || kind == SpecialKind::Ice || kind == SpecialKind::WaterWall;
    Appearance look{
        .alpha = entity.value_or(OptionalField::Alpha, see_through ? kSeeThroughBrushAlpha : 1),
        .scale = std::min(entity.value_or(OptionalField::Scale, 1), kMaxScale),
        .glow_size = std::min(entity.value_or(OptionalField::GlowSize, 0), kMaxGlowSize),
        .glow_color = {entity.value_or(OptionalField::GlowRed, 0), entity.value_or(OptionalField::GlowGreen, 0),
                       entity.value_or(OptionalField::GlowBlue, 0)},
    };
    // Takes precedence over the alpha field. An amount of 51 gives 0.2, and 0 counts as not set.
    if (const float amount = entity.value_or(OptionalField::RenderAmt, 0); amount != 0) look.alpha = amount / 255;
    // For a numbered effect the glow fields carry other data: the size is a marker value and the
    // red channel holds the number of the kind. A glow set by the entity itself is lost.
    if (kind != SpecialKind::None) {
        look.glow_size = kGlowSizeNumberedEffect;
        look.glow_color.x = static_cast<float>(kind);
    }
    return look;
}

// Compares the entity with its stored baseline and sets a bit for each value the client cannot
// take from there. WriteUpdate and UpdateSize both work from the result.
uint32_t UpdateBits(const edict_t& entity, const Appearance& look) {
    const EntityBaseline& base = entity.baseline;
    const int frame = ToInt(entity.frame());
    uint32_t bits = kUpdateMarker;
    for (int axis = 0; axis < 3; axis++) {
        if (std::abs(entity.origin()[axis] - base.origin[axis]) > kOriginTolerance) bits |= kUpdateOrigin[axis];
        if (entity.angles()[axis] != base.angles[axis]) bits |= kUpdateAngle[axis];
    }
    if (entity.movetype() == MoveType::Step) bits |= kUpdateStep;
    if (ToInt(entity.colormap()) != base.colormap) bits |= kUpdateColormap;
    if (ToInt(entity.skin()) != base.skin) bits |= kUpdateSkin;
    if (ToInt(entity.effects()) != base.effects) bits |= kUpdateEffects;
    if (ToInt(entity.model_index()) != base.model_index) bits |= kUpdateModel;
    if (frame != base.frame) bits |= kUpdateFrame;
    // Frame 300 goes out as low byte 44 and high byte 1. A baseline frame made by BaselineOf is at
    // most 255, so a frame that needs the high byte also differs from it and sends its low byte.
    if (frame >> 8 != 0) bits |= kUpdateFrameHigh;

    if (look.alpha < 1) bits |= kUpdateAlpha;
    if (look.scale > 0) bits |= kUpdateScale;
    if (look.glow_size >= 0 || look.glow_size == kGlowSizeNumberedEffect) bits |= kGlowBits;

    if (entity.number > UINT8_MAX) bits |= kUpdateLongEntity;
    // These come last because they depend on which other bits are set, the long number included.
    // Anything in the third byte also passes the test for the second, so the reader finds both
    // extension bits.
    if (bits >> 16 != 0) bits |= kUpdateMore2;
    if (bits >> 8 != 0) bits |= kUpdateMore1;
    return bits;
}

// Must agree with what WriteUpdate writes. Bits for a long number, a model, one origin axis and
// alpha add 1 + 1 + 2 + 4 to the first two bytes and make 10.
size_t UpdateSize(uint32_t bits) {
    constexpr int kCodeAndNumber = 2;
    return kCodeAndNumber + std::popcount(bits & kOneByteBits) + 2 * std::popcount(bits & kCoordBits) +
           4 * std::popcount(bits & kFloatBits);
}

void WriteUpdate(sizebuf_t& message, const edict_t& entity, const Appearance& look, uint32_t bits) {
    // Just the low eight bits go out here; the higher ones follow when their extension bits are
    // set.
    SZ_WriteByte(message, static_cast<int>(bits));
    if (bits & kUpdateMore1) SZ_WriteByte(message, static_cast<int>(bits >> 8));
    if (bits & kUpdateMore2) SZ_WriteByte(message, static_cast<int>(bits >> 16));
    if (bits & kUpdateLongEntity) {
        SZ_WriteShort(message, entity.number);
    } else {
        SZ_WriteByte(message, entity.number);
    }

    if (bits & kUpdateModel) SZ_WriteByte(message, ToInt(entity.model_index()));
    if (bits & kUpdateFrame) SZ_WriteByte(message, ToInt(entity.frame()));
    if (bits & kUpdateColormap) SZ_WriteByte(message, ToInt(entity.colormap()));
    if (bits & kUpdateSkin) SZ_WriteByte(message, ToInt(entity.skin()));
    if (bits & kUpdateEffects) SZ_WriteByte(message, ToInt(entity.effects()));
    for (int axis = 0; axis < 3; axis++) {
        if (bits & kUpdateOrigin[axis]) SZ_WriteCoord(message, entity.origin()[axis]);
        if (bits & kUpdateAngle[axis]) SZ_WriteAngle(message, entity.angles()[axis]);
    }
    if (bits & kUpdateAlpha) SZ_WriteFloat(message, look.alpha);
    if (bits & kUpdateScale) SZ_WriteFloat(message, look.scale);
    // UpdateBits sets the four glow bits together, so one test covers all four floats.
    if (bits & kGlowBits) {
        SZ_WriteFloat(message, look.glow_size);
        for (int channel = 0; channel < 3; channel++) SZ_WriteFloat(message, look.glow_color[channel]);
    }
    // The high byte of the frame comes after the floats, well apart from its low byte.
    if (bits & kUpdateFrameHigh) SZ_WriteByte(message, ToInt(entity.frame()) >> 8);
}

bool IsShownTo(const edict_t& player, const edict_t& entity, const FatVisibility& visibility) {
    if (entity.free || entity.model_index() == 0) return false;
    // A picture is shown wherever its leaves are, so it may pass without being in the visible set.
    if (!visibility.Includes(entity) && !SV_ShowsPicture(entity)) return false;
    if (entity.refers_to(OptionalField::NoDrawToClient, player)) return false;
    if (entity.is_set(OptionalField::DrawOnlyToClient) && !entity.refers_to(OptionalField::DrawOnlyToClient, player)) {
        return false;
    }
    // The default of 0 lets entities without the field through, so it takes an explicitly negative
    // alpha to hide one.
    return !(entity.value_or(OptionalField::Alpha, 0) < 0) && !entity.model().empty();
}

// The last few bytes of a packet are kept for the entities that matter most.
bool GivesWay(const edict_t& entity, size_t room) {
    // With 7 bytes left, spikes, zombies, gibs and entities without a class name are skipped, but
    // a flying one still gets past this test. Below 6 bytes, flying and bouncing ones are skipped
    // too.
    if (room >= kCrowdedRoom) return false;
    const std::string_view model = entity.model();
    if (entity.classname() == "spike" || model.starts_with("progs/zom") || model.starts_with("progs/gib")) return true;
    if (room < kHeavilyCrowdedRoom && entity.classname().empty()) return true;
    return room < kLastRoom && (entity.movetype() == MoveType::Fly || entity.movetype() == MoveType::Bounce);
}

void ShowBoundingBox(const edict_t& entity) {
    // The three bits of the corner number choose the far or near side on each axis. Corner 5,
    // binary 101, starts at the far x, near y and far z.
    for (int corner = 0; corner < 8; corner++) {
        Vec3 start;
        for (int axis = 0; axis < 3; axis++)
            start[axis] = (corner >> axis & 1 ? entity.absmax() : entity.absmin())[axis];
        for (int axis = 0; axis < 3; axis++) {
            // Edges are drawn just from the near end to the far end, so each of the twelve appears
            // once: corner 0 draws three and corner 7 none.
            if (corner >> axis & 1) continue;
            Vec3 end = start;
            end[axis] = entity.absmax()[axis];
            SV_LocalPlayer().RedLine(start, end);
        }
    }
}

}  // namespace

// The players have the lowest numbers, so a client's own entity is written while there is still room.
void SV_WriteEntitiesToClient(const edict_t& player, sizebuf_t& message) {
    // Shared by successive calls, so the row has to be rebuilt for each player before it is used.
    static FatVisibility visibility;  // Keeps its storage from frame to frame.
    visibility.Build(player.eye());

    const bool show_boxes = mod_showbbox.on();
    bool overflowed = false;
    // Skips entity 0, the world.
    for (const edict_t& entity : pr_edicts.in_use().subspan(1)) {
        // The player's own entity bypasses the tests, so it is sent even when it has no model.
        if (entity != player && !IsShownTo(player, entity, visibility)) continue;
        const Appearance look = AppearanceOf(entity);
        const uint32_t bits = UpdateBits(entity, look);
        const size_t room = message.maxsize - message.cursize();
        // The size is checked before the first byte, so an update is written whole or not at all.
        // The loop goes on after a refusal, since a smaller update may still fit.
        if (UpdateSize(bits) > room || GivesWay(entity, room)) {
            overflowed = true;
            continue;
        }
        if (show_boxes) ShowBoundingBox(entity);
        WriteUpdate(message, entity, look, bits);
    }

    if (!overflowed) return;
    Con_Printf("packet overflow\n");
    if (!message.fits(kHeavilyCrowdedRoom)) Con_Printf("packet overflow..heavy level\n");
}
