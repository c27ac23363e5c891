/*
 * Turns the server's HUD messages into changes to the stored elements, which are found by their
 * tags. A message that adds one builds it in full, then overwrites the element with the same tag
 * or takes a free slot, and is dropped if there is none. Moving, changing and removing do nothing
 * for an unknown tag. All fields are read before that is decided, so the cursor ends at the next
 * message either way.
 */
#include "client/parse_hud.h"

#include "core/console.h"
#include "render/hud_placement.h"

namespace {

// The braces guarantee that x is read before y.
ScreenPoint ReadPoint(MessageReader& message) { return {message.Short(), message.Short()}; }

hudelement_t ReadPicture(MessageReader& message, HudAnchor anchor) {
    hudelement_t element{.in_use = true};
    element.tag = Hud_CutTag(message.String());
    element.picture = Hud_CutPicture(message.String());
    element.at = Hud_PlaceFromWire(anchor, ReadPoint(message));
    return element;
}

void Store(hudelement_t element) {
    hudelement_t* slot = Hud_FindTag(element.tag);
    if (!slot) slot = Hud_FindFree();
    if (!slot) return;
    // The slot's value has to be saved into the new element before the move replaces the whole
    // slot.
    element.value = slot->value;  // No message carries one.
    *slot = std::move(element);
}

}  // namespace

void Hud_ParseAddPicture(MessageReader& message, HudAnchor anchor) { Store(ReadPicture(message, anchor)); }

void Hud_ParseAddElement(MessageReader& message, HudAnchor anchor) {
    hudelement_t element = ReadPicture(message, anchor);
    element.kind = static_cast<HudKind>(message.Byte());
    element.count = message.Short();
    element.step = ReadPoint(message);
    Con_Printf(" x: %d, y: %d \n", element.at.x, element.at.y);
    Store(std::move(element));
}

void Hud_ParseRemove(MessageReader& message) {
    if (hudelement_t* const element = Hud_FindTag(message.String())) element->in_use = false;
}

void Hud_ParseMove(MessageReader& message) {
    hudelement_t* const element = Hud_FindTag(message.String());
    const HudAnchor anchor = Hud_ReadAnchor(message);
    const ScreenPoint position = ReadPoint(message);
    if (element) element->at = Hud_PlaceFromWire(anchor, position);
}

void Hud_ParseChangePicture(MessageReader& message) {
    hudelement_t* const element = Hud_FindTag(message.String());
    const std::string picture = message.String();
    if (element) element->picture = Hud_CutPicture(picture);
}
