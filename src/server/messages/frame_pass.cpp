// What happens to every entity after the clients have seen a frame: flashes end, things fade and animate by
// themselves, and picture models answer the pointer.
#include "core/cvar.h"
#include "core/random.h"
#include "server/local_player.h"
#include "server/messages.h"

namespace {

constexpr float kFadeOutMode = 23;
constexpr float kFadeStep = 0.01f;
constexpr float kFadedAway = 0.02f;
constexpr float kFliesOnCorpses = 2;  // The setting of "r_efflies".
// That is about 0.4 percent, or once in some 250 frames for one corpse.
constexpr int kFliesChance = 131;     // In 32768, each frame.

CvarHandle r_efflies("r_efflies");
CvarHandle mod_mousehud("mod_mousehud");

// Kept in the picture's button 0 field.
enum class PointerBit { Inside = 1, FirstHeld = 2, SecondHeld = 4 };

// Game logic finds the two numbers in the trace-fraction and trace-in-open globals.
struct PointerEvent {
    float event;
    float code;
};
// The first number gives the group: 1 for entering and leaving, 2 for the first button, 4 for the
// second, 8 for hovering. The second tells the events within a group apart.
constexpr PointerEvent kEntered{1, 1};
constexpr PointerEvent kLeft{1, 256};
constexpr PointerEvent kHovering{8, 4};
constexpr PointerEvent kFirstPressed{2, 2};
constexpr PointerEvent kFirstReleased{2, 8};
constexpr PointerEvent kFirstDraggedOut{2, 4};
constexpr PointerEvent kSecondPressed{4, 32};
constexpr PointerEvent kSecondDraggedOut{4, 64};

void Raise(const edict_t& picture, func_t handler, PointerEvent event) {
    // A handler may free the picture, and several events can follow in one frame, so this is
    // tested before each call.
    if (!handler || picture.free) return;
    // Set right before the call, since other code also uses these trace globals.
    pr_globals.trace_fraction() = event.event;
    pr_globals.trace_inopen() = event.code;
    SV_RunFunction(handler, picture, pr_edicts.world());
}

void RunPointerEvents(edict_t& picture) {
    const PointerState pointer = SV_LocalPlayer().Pointer();
    const Vec3 low = picture.origin();
    const Vec3 high = low + picture.absmax();
    // Last frame's state, kept as a number in a float: 3 means inside with the first button held.
    // Events come from comparing it with the state now.
    const auto before = Flags<PointerBit>::FromBits(ToInt(picture.button0()));
    Flags<PointerBit> now;

    // A pointer exactly on the border counts as outside.
    if (pointer.x > low.x && pointer.x < high.x && pointer.y > low.y && pointer.y < high.y) {
        now.set(PointerBit::Inside);
        now.set(PointerBit::FirstHeld, pointer.first_button);
        now.set(PointerBit::SecondHeld, pointer.second_button);
        // If the pointer arrives with the first button down, the picture gets entered and then
        // first pressed, and 3 is stored. While the button stays down, neither is repeated.
        if (!before.has(PointerBit::Inside)) Raise(picture, picture.touch(), kEntered);
        if (!pointer.first_button) Raise(picture, picture.use(), kHovering);
        if (pointer.first_button != before.has(PointerBit::FirstHeld)) {
            Raise(picture, picture.use(), pointer.first_button ? kFirstPressed : kFirstReleased);
        }
        if (pointer.second_button && !before.has(PointerBit::SecondHeld)) Raise(picture, picture.use(), kSecondPressed);
    } else {
        // The new state stays empty out here, so leaving and dragging out are each reported once
        // and the stored number drops to 0.
        if (before.has(PointerBit::Inside)) Raise(picture, picture.touch(), kLeft);
        if (before.has(PointerBit::FirstHeld)) Raise(picture, picture.use(), kFirstDraggedOut);
        if (before.has(PointerBit::SecondHeld)) Raise(picture, picture.use(), kSecondDraggedOut);
    }
    // Written after the handlers have run, so a value they put in this field is overwritten.
    picture.button0() = static_cast<float>(now.bits());
}

void Fade(edict_t& entity) {
    float* const alpha = entity.find(OptionalField::Alpha);
    if (!alpha || entity.fade_mode() != kFadeOutMode) return;
    // Zero counts as not started and is set to 1. The fade then takes about 98 frames to reach
    // 0.02, where the entity is freed. Stopping above zero matters, because at 0 it would begin
    // again.
    if (*alpha == 0) {
        *alpha = 1;
    } else if (*alpha > kFadedAway) {
        *alpha -= kFadeStep;
    } else {
        ED_Free(entity);
    }
}

// Counts the frames down, and starts again from the top.
void Animate(edict_t& entity) {
    // No field, or a top of 0, means no animation. With top 5 and low frame 2 the frames run 5, 4,
    // 3, 2 and back to 5.
    const float top = entity.value_or(OptionalField::AutoAnimagic, 0);
    if (top == 0) return;
    float& frame = entity.frame();
    frame = frame > entity.value_or(OptionalField::AutoAnimagicLowFrame, 0) ? frame - 1 : top;
}

}  // namespace

void SV_RunEntityFramePass() {
    const bool flies = r_efflies.value() == kFliesOnCorpses;
    const bool pointer_events = mod_mousehud.on();
    // Starts past the world. The count is read again each round, because handlers run inside the
    // loop and may add entities.
    for (int number = 1; number < pr_edicts.count; number++) {
        edict_t& entity = pr_edicts.records[number];
        if (!entity.free) Fade(entity);
        // Asked a second time because Fade may just have freed the entity.
        if (entity.free) continue;

        entity.clear(EntityEffect::MuzzleFlash);
        Animate(entity);
        // Health must be below zero; exactly 0 does not attract flies.
        if (flies && entity.health() < 0 && Random() < kFliesChance) entity.set(EntityEffect::Flies);
        if (pointer_events && SV_ShowsPicture(entity)) RunPointerEvents(entity);
    }
}
