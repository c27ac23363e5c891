// The main strip: armour, face, health and ammunition; and the heartbeat.
#include "ui/hud/status_bar.h"

#include <algorithm>
#include <span>

#include "core/args.h"
#include "core/host_state.h"
#include "core/player_colors.h"
#include "scene/screen_state.h"
#include "scene/variables.h"
#include "scene/view.h"
#include "sound/builtin_sounds.h"
#include "sound/sfx.h"
#include "sound/sound.h"
#include "ui/hud/bar_drawing.h"
#include "ui/hud/inventory.h"
#include "ui/hud/scores.h"

namespace {

constexpr int kLowHealth = 25;
constexpr int kLowArmor = 25;
constexpr int kLowAmmo = 10;
constexpr int kFaceX = 112;

// Bit numbers of the item word.
constexpr int kFirstAmmoBit = 8;
constexpr int kFirstArmorBit = 13;
constexpr int kFirstMevorAmmoBit = 7;
// Bits 13 to 15, the armour of the base game, lie within the range 12 to 16 of Mevor's weapons, so
// its armour is read from 23 to 25.
constexpr int kFirstMevorArmorBit = 23;
constexpr int kFirstMevorExtraAmmoBit = 26;

const CvarHandle r_hearthbeat("r_hearthbeat");

double next_heartbeat = 0;  // Client time.

void BeatHeart() {
    // A beat is normally due much sooner than this: health 250 sets it 2 seconds ahead. A time
    // over 5 seconds ahead therefore points to a clock that was set back, and without the reset
    // the heart would stay silent until the clock caught up.
    if (next_heartbeat > cl.time + 5) next_heartbeat = 0;  // The clock starts again with each map.
    if (!r_hearthbeat.on() || !cl_sfx.heartbeat || next_heartbeat > cl.time) return;
    sfxcache_t* const data = S_LoadSound(cl_sfx.heartbeat);
    if (!data) return;
    // A sound that looped would go on by itself between the beats.
    data->loop_start = kNoLoop;

    const int health = cl.stats[kStatHealth];
    if (health <= 0) return;
    // Lower health beats louder and faster: 30 gives volume 0.7 and the next beat after 0.24
    // seconds. From 70 up the volume stays at 0.3, while the gap goes on growing.
    const int tens = std::min(health / 10, 7);
    S_StartSound(kNoSoundEntity, kAutoChannel, cl_sfx.heartbeat, r_view.origin, 1 - 0.1f * tens, 1);
    next_heartbeat = cl.time + health * 0.008;
}

void DrawArmor() {
    const bool mevor = COM_Expansions().mevor;
    const bool invulnerable = cl.items.has(Item::Invulnerability);
    const int armor = cl.stats[kStatArmor];
    // Invulnerability hides the real armour value and its icon behind a fixed red number and the
    // disc.
    if (invulnerable) {
        Sbar_DrawBigNumber(24, 0, 666, 3, true);
        return Sbar_DrawBarPic(0, 0, bar_pictures.disc);
    }
    if (mevor || !mod_kiu.on()) Sbar_DrawBigNumber(24, 0, armor, 3, armor <= kLowArmor);

    const int first_bit = mevor ? kFirstMevorArmorBit : kFirstArmorBit;
    // Goes from the highest grade down and stops at the first one owned, so at most one icon is
    // drawn.
    for (int grade = static_cast<int>(bar_pictures.armor.size()) - 1; grade >= 0; --grade) {
        if (HasItemBit(first_bit + grade)) return Sbar_DrawBarPic(0, 0, bar_pictures.armor[grade]);
    }
}

const pic_t* Face() {
    const BarPictures& p = bar_pictures;
    const bool invisible = cl.items.has(Item::Invisibility);
    const bool invulnerable = cl.items.has(Item::Invulnerability);
    // The order ranks the faces: both powers together come before quad, and quad before either of
    // them alone.
    if (invisible && invulnerable) return p.invisible_invulnerable_face;
    if (cl.items.has(Item::Quad)) return p.quad_face;
    if (invisible) return p.invisible_face;
    if (invulnerable) return p.invulnerable_face;

    // Turns health into an index from the healthiest face down: 100 and more gives 0, 45 gives 4 -
    // 2 = 2, and below 20 gives 4.
    const int wounds = 4 - std::clamp(cl.stats[kStatHealth] / 20, 0, 4);
    return (cl.time <= cl.faceanimtime ? p.pain_faces : p.faces)[wounds];
}

// In a flag game the viewing player's colours and frags take the place of the face. Without such a
// player the face is drawn as usual.
void DrawFace() {
    const scoreboard_t* const player = Sbar_ViewingPlayer();
    const bool flag_game = COM_Expansions().mevor && cl.maxclients != 1 && teamplay.value >= 4 && teamplay.value <= 6;
    if (!flag_game || !player) return Sbar_DrawBarPic(kFaceX, 0, Face());

    Sbar_DrawBarPic(kFaceX, 0, bar_pictures.team_border);
    const int x = Sbar_Left() + kFaceX + 1;
    const int y = Sbar_Top() + 3;
    Sbar_FillColors(x, y, 22, 9, 9, *player);
    const bool white_shirt = ShirtColor(player->colors) == 0;
    // A step of 7 starts the three places at 0, 7 and 14, within the patch 22 wide. Over shirt
    // colour 0 the digits are yellow.
    Sbar_DrawSmallNumber(x, y, player->frags, white_shirt, 7);
}

// The bit number advances with each picture, so the array has to follow the order of the bits. The
// lowest bit owned wins, and null tells AmmoIcon that it may try another series.
const pic_t* FirstOwned(int first_bit, std::span<const pic_t* const> pictures) {
    for (const pic_t* const picture : pictures) {
        if (HasItemBit(first_bit++)) return picture;
    }
    return nullptr;
}

const pic_t* AmmoIcon() {
    if (!COM_Expansions().mevor) return mod_kiu.on() ? nullptr : FirstOwned(kFirstAmmoBit, bar_pictures.ammo);
    const pic_t* const plain = FirstOwned(kFirstMevorAmmoBit, bar_pictures.ammo);
    return plain ? plain : FirstOwned(kFirstMevorExtraAmmoBit, bar_pictures.mevor_ammo);
}

void DrawMainStrip() {
    Sbar_DrawBarPic(0, 0, bar_pictures.main_strip);
    // The inventory leaves the two keys out for Corvanth, so they are drawn here, one above the
    // other.
    if (COM_Expansions().corvanth) {
        if (cl.items.has(Item::Key1)) Sbar_DrawBarPic(209, 3, bar_pictures.items[0]);
        if (cl.items.has(Item::Key2)) Sbar_DrawBarPic(209, 12, bar_pictures.items[1]);
    }
    // The armour, face and numbers lie on the main strip, so they must come after it.
    DrawArmor();

    const int health = cl.stats[kStatHealth];
    if (!mod_kiu.on()) DrawFace();
    Sbar_DrawBigNumber(136, 0, health, mod_hdigits.integer(), health <= kLowHealth);

    const int ammo = cl.stats[kStatAmmo];
    Sbar_DrawBarPic(224, 0, AmmoIcon());
    if (!mod_kiu.on()) Sbar_DrawBigNumber(248, 0, ammo, 3, ammo <= kLowAmmo);

    if (!mod_prydon.on()) return;
    Sbar_DrawBarString(264, -8, "{ Mana }");
    Sbar_DrawBarString(120, -8, "{ Life }");
    Sbar_DrawBarString(8, -8, "{ Ammo }");
}

}  // namespace

void Sbar_Draw() {
    // A console that covers the screen stops the heartbeat as well as the drawing.
    if (scr.console_height >= static_cast<float>(vid.height)) return;
    // Comes before the tests of the bar's size, so the heart is heard even when no lines are given
    // to the bar.
    BeatHeart();

    // More lines than the main strip needs means that there is room for the inventory above it.
    if (scr.status_bar_lines > kBarHeight) {
        Sbar_DrawInventory();
        if (cl.maxclients != 1) Sbar_DrawFragStrip();
    }

    const bool is_deathmatch = cl.gametype == GameType::Deathmatch;
    // For a dead player the score strip and level statistics replace the main strip, whatever the
    // number of lines.
    if (cl.stats[kStatHealth] <= 0) {
        Sbar_DrawBarPic(0, 0, bar_pictures.score_strip);
        Sbar_DrawLevelStatistics();
        if (is_deathmatch) Sbar_DrawRanking();
    } else if (scr.status_bar_lines > 0) {
        DrawMainStrip();
    }
    if (is_deathmatch) Sbar_DrawSideRanking();
}
