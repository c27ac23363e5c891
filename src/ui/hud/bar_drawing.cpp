/*
 * Loads the status bar's pictures into the shared table bar_pictures and places pictures, strings
 * and numbers for the rest of the HUD. Sbar_Init has to run first, because the number drawing
 * takes its digits from that table. Functions that work in bar coordinates add Sbar_Left and
 * Sbar_Top, and the picture ones also apply an alpha from a console variable; overlay and small
 * numbers take screen coordinates as they are. Both kinds of big number go through DrawDigits,
 * which is handed the function that places each digit.
 */
#include "ui/hud/bar_drawing.h"

#include <algorithm>

#include "core/args.h"
#include "core/text.h"
#include "render/variables.h"
#include "ui/hud/status_bar.h"

BarPictures bar_pictures;

namespace {

constexpr int kYellowZeroGlyph = 18;

// The count is deduced from the list of names, so a list whose length differs from its array in
// BarPictures does not compile.
template <size_t kCount>
Pictures<kCount> Load(const char* const (&names)[kCount]) {
    Pictures<kCount> pictures;
    std::transform(std::begin(names), std::end(names), pictures.begin(), Draw_LoadWadPic);
    return pictures;
}

// Numbers the names upwards from `first`: "face" from 1 gives face1 to face5, and with a suffix
// LoadWeapon gets inva1_shotgun to inva5_shotgun.
template <size_t kCount>
Pictures<kCount> LoadSeries(const std::string& prefix, int first, const std::string& suffix = "") {
    Pictures<kCount> pictures;
    for (const pic_t*& picture : pictures) picture = Draw_LoadWadPic(prefix + std::to_string(first++) + suffix);
    return pictures;
}

DigitPictures LoadDigits(const std::string& prefix) {
    return {LoadSeries<10>(prefix, 0), Draw_LoadWadPic(prefix + "minus")};
}

WeaponPictures LoadWeapon(const std::string& name) {
    return {Draw_LoadWadPic("inv_" + name), Draw_LoadWadPic("inv2_" + name), LoadSeries<5>("inva", 1, "_" + name)};
}

void LoadCorvanthPictures(BarPictures& p) {
    p.laser = LoadWeapon("laser");
    p.mjolnir = LoadWeapon("mjolnir");
    p.grenade_over_proximity = LoadWeapon("gren_prox");
    p.proximity_over_grenade = LoadWeapon("prox_gren");
    p.proximity = LoadWeapon("prox");
    p.corvanth_items = Load({"sb_wsuit", "sb_eshld"});
}

void LoadMevorPictures(BarPictures& p) {
    p.mevor_strips = Load({"r_invbar1", "r_invbar2"});
    p.mevor_weapons = Load({"r_lava", "r_superlava", "r_gren", "r_multirock", "r_plasma"});
    p.mevor_items = Load({"r_shield1", "r_agrav1"});
    p.mevor_ammo = Load({"r_ammolava", "r_ammomulti", "r_ammoplasma"});
    p.team_border = Draw_LoadWadPic("r_teambord");
}

// An alpha of 0, which is the default, means opaque.
void DrawFaded(int x, int y, const pic_t* picture, const cvar_t& alpha) {
    const DrawScope scope;
    // Modulating multiplies the texture by the drawing colour and its alpha; a replacing mode
    // would ignore both.
    gl_state.env = TexEnv::Modulate;
    Draw_AlphaPic(Sbar_Left() + x, Sbar_Top() + y, picture, alpha.on() ? alpha.value : 1);
}

void DrawDigits(int x, int y, int number, int places, const DigitPictures& set, void (*draw)(int, int, const pic_t*)) {
    constexpr int kMostPlaces = 100;
    // A negative width would make the format align left and put the start of the substring past
    // the end of the text. Zero places draw nothing.
    places = std::clamp(places, 0, kMostPlaces);
    const std::string text = COM_TempPrintf("%*i", places, number);
    // The text has at least `places` characters, so the subtraction cannot wrap. In three places,
    // 7 is two blanks and a digit at x + 48, and 1234 is cut to 234.
    for (const char c : std::string_view(text).substr(text.size() - places)) {
        if (c != ' ') draw(x, y, c == '-' ? set.minus : set.digits[c - '0']);
        x += kBigDigitWidth;
    }
}

}  // namespace

void Sbar_Init() {
    BarPictures& p = bar_pictures;
    // A loaded main strip marks the whole table as loaded, so the expansions are looked at only on
    // the first call.
    if (p.main_strip) return;

    p.normal = LoadDigits("num_");
    p.red = LoadDigits("anum_");
    p.colon = Draw_LoadWadPic("num_colon");
    p.slash = Draw_LoadWadPic("num_slash");
    p.main_strip = Draw_LoadWadPic("sbar");
    p.inventory_strip = Draw_LoadWadPic("ibar");
    p.score_strip = Draw_LoadWadPic("scorebar");
    p.disc = Draw_LoadWadPic("disc");
    // In the order of item bits 0 to 6: the inventory uses the index both as the bit and as the
    // column.
    p.weapons = {LoadWeapon("shotgun"), LoadWeapon("sshotgun"), LoadWeapon("nailgun"), LoadWeapon("snailgun"),
                 LoadWeapon("rlaunch"), LoadWeapon("srlaunch"), LoadWeapon("lightng")};
    p.ammo = Load({"sb_shells", "sb_nails", "sb_rocket", "sb_cells"});
    p.armor = Load({"sb_armor1", "sb_armor2", "sb_armor3"});
    // In the order of the item bits from 17 up. The two keys must stay in front, since the
    // inventory skips them by index when Corvanth is played.
    p.items = Load({"sb_key1", "sb_key2", "sb_invis", "sb_invuln", "sb_suit", "sb_quad"});
    p.sigils = LoadSeries<4>("sb_sigil", 1);
    p.faces = LoadSeries<5>("face", 1);
    p.pain_faces = LoadSeries<5>("face_p", 1);
    p.invisible_face = Draw_LoadWadPic("face_invis");
    p.invulnerable_face = Draw_LoadWadPic("face_invul2");
    p.invisible_invulnerable_face = Draw_LoadWadPic("face_inv2");
    p.quad_face = Draw_LoadWadPic("face_quad");

    if (COM_Expansions().corvanth) LoadCorvanthPictures(p);
    if (COM_Expansions().mevor) LoadMevorPictures(p);
}

// In deathmatch the bar starts at the left edge, and the side ranking counts on that. Otherwise it
// is centred: a screen 640 wide gives 160.
int Sbar_Left() { return cl.gametype == GameType::Deathmatch ? 0 : (vid.width - kBarWidth) / 2; }
int Sbar_Top() { return vid.height - kBarHeight; }

void Sbar_DrawBarPic(int x, int y, const pic_t* picture) { DrawFaded(x, y, picture, sbar_alpha); }
void Sbar_DrawWeaponPic(int x, int y, const pic_t* picture) { DrawFaded(x, y, picture, sbar_weaponsalpha); }
void Sbar_DrawBarString(int x, int y, std::string_view text) { Draw_String(Sbar_Left() + x, Sbar_Top() + y, text); }

void Sbar_DrawBigNumber(int x, int y, int number, int digits, bool red) {
    DrawDigits(x, y, number, digits, red ? bar_pictures.red : bar_pictures.normal, Sbar_DrawBarPic);
}

void Sbar_DrawOverlayNumber(int x, int y, int number, int digits) {
    DrawDigits(x, y, number, digits, bar_pictures.normal, Draw_Pic);
}

void Sbar_DrawSmallNumber(int x, int y, int number, bool yellow, int spacing) {
    // The cut keeps the front, unlike that of the big numbers: 1234 shows as 123. Blanks and a
    // minus keep the font's own glyphs even in yellow, while a yellow 5 is glyph 18 + 5 = 23.
    for (const char c : COM_TempPrintf("%3i", number).substr(0, 3)) {
        Draw_Char(x, y, yellow && IsDigit(c) ? kYellowZeroGlyph + c - '0' : c);
        x += spacing;
    }
}
