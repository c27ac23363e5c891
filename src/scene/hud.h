// HUD elements: pictures and texts that the game places on the screen by tag.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "net/protocol.h"

struct ScreenPoint {
    int x = 0;
    int y = 0;

    bool operator==(const ScreenPoint&) const = default;
};

struct hudelement_t {
    bool in_use = false;
    bool one_shot = false;  // It lasts for one frame.
    ScreenPoint at;         // After anchoring.
    std::string tag;
    std::string picture;  // Its path, or the text of a text element.
    HudKind kind = HudKind::Picture;
    int count = 0;     // The copies in a row, or the alpha in percent.
    ScreenPoint step;  // From one copy to the next.
    float value = 0;   // The alpha of HudKind::ValueAlpha.
};

inline constexpr size_t kMaxHudElements = 256;
extern std::array<hudelement_t, kMaxHudElements> hud_elements;

// Tags and pictures are cut to these lengths before they are stored or compared.
inline std::string_view Hud_CutTag(std::string_view tag) { return tag.substr(0, 31); }
inline std::string_view Hud_CutPicture(std::string_view picture) { return picture.substr(0, 127); }

// The first element of its kind, or null.
hudelement_t* Hud_FindTag(std::string_view tag);
hudelement_t* Hud_FindFree();

// Shows a text in this frame, measured from the upper left.
void Hud_AddTextOnce(ScreenPoint at, std::string_view text);

void Hud_ExpireOneShots();
void Hud_ClearElements();
