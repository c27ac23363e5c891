/*
 * Keeps the fixed table of HUD elements, which are looked up by tag or by the first free record.
 * One-shot texts carry no tag, and tag lookups skip them until Hud_ExpireOneShots releases their
 * records.
 */
#include "scene/hud.h"

std::array<hudelement_t, kMaxHudElements> hud_elements;

hudelement_t* Hud_FindTag(std::string_view tag) {
    for (hudelement_t& element : hud_elements) {
        if (element.in_use && !element.one_shot && element.tag == Hud_CutTag(tag)) return &element;
    }
    return nullptr;
}

hudelement_t* Hud_FindFree() {
    for (hudelement_t& element : hud_elements) {
        if (!element.in_use) return &element;
    }
    return nullptr;
}

void Hud_AddTextOnce(ScreenPoint at, std::string_view text) {
    hudelement_t* const element = Hud_FindFree();
    if (!element) return;
    *element = {.in_use = true,
                .one_shot = true,
                .at = at,
                .picture = std::string(Hud_CutPicture(text)),
                .kind = HudKind::Text};
}

void Hud_ExpireOneShots() {
    for (hudelement_t& element : hud_elements) {
        // The one_shot mark survives the release, so whoever fills the record next has to reset
        // it, as Hud_AddTextOnce does by assigning the whole element.
        if (element.one_shot) element.in_use = false;
    }
}

void Hud_ClearElements() { hud_elements.fill({}); }
