// What the status bar's parts share: its pictures, and drawing in its coordinates.
//
// Bar coordinates count from the upper left corner of the main strip, so the inventory above it has negative y.
#pragma once

#include <array>
#include <string_view>

#include "scene/client_state.h"
#include "video/draw.h"

inline constexpr int kBarWidth = 320;
inline constexpr int kBarHeight = 24;
inline constexpr int kBigDigitWidth = 24;

template <size_t kCount>
using Pictures = std::array<const pic_t*, kCount>;

struct DigitPictures {
    Pictures<10> digits;
    const pic_t* minus;
};

struct WeaponPictures {
    const pic_t* owned;
    const pic_t* active;
    Pictures<5> flash;
};

// Those of an expansion are null unless it is being played.
struct BarPictures {
    DigitPictures normal, red;
    const pic_t *colon, *slash;
    const pic_t *main_strip, *inventory_strip, *score_strip, *disc;
    std::array<WeaponPictures, 7> weapons;
    Pictures<4> ammo;
    Pictures<3> armor;
    Pictures<6> items;
    Pictures<4> sigils;
    Pictures<5> faces, pain_faces;  // From the healthiest down.
    const pic_t *invisible_face, *invulnerable_face, *invisible_invulnerable_face, *quad_face;

    WeaponPictures laser, mjolnir, grenade_over_proximity, proximity_over_grenade, proximity;
    Pictures<2> corvanth_items;

    Pictures<2> mevor_strips, mevor_items;
    Pictures<5> mevor_weapons;
    Pictures<3> mevor_ammo;
    const pic_t* team_border;
};
extern BarPictures bar_pictures;

inline bool HasItemBit(int bit) { return (cl.items.bits() >> bit & 1) != 0; }

// Where the bar's coordinates begin on the screen.
int Sbar_Left();
int Sbar_Top();

void Sbar_DrawBarPic(int x, int y, const pic_t* picture);
void Sbar_DrawWeaponPic(int x, int y, const pic_t* picture);
void Sbar_DrawBarString(int x, int y, std::string_view text);

// Right-aligned in `digits` places; a longer number loses its first characters.
void Sbar_DrawBigNumber(int x, int y, int number, int digits, bool red);

// The same on the screen, in normal digits.
void Sbar_DrawOverlayNumber(int x, int y, int number, int digits);

// Three places of the font's own or its yellow digits, on the screen.
void Sbar_DrawSmallNumber(int x, int y, int number, bool yellow = false, int spacing = kGlyphSize);
