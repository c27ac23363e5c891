/*
 * Draws the inventory strip from the item word, the active weapon and the ammunition counts in cl.
 * The background comes first, then the seven base weapons, and then the pictures of an expansion,
 * some of which go over the places of base weapons. That order has to stay, or the shared places
 * would show the wrong picture. An icon's position follows from its bit number, so items not owned
 * leave gaps.
 */
#include "ui/hud/inventory.h"

#include <algorithm>
#include <span>

#include "core/args.h"
#include "scene/variables.h"
#include "ui/hud/bar_drawing.h"

namespace {

constexpr int kStripY = -24;
constexpr int kIconY = -16;
constexpr int kWeaponWidth = 24;
constexpr int kFlashSteps = 10;  // A tenth of a second each.

// Bit numbers of the item word. The seven weapons of the base game begin at 0.
constexpr int kGrenadeLauncherBit = 4;
constexpr int kFirstItemBit = 17;
constexpr int kFirstSigilBit = 28;
constexpr int kLaserBit = 23;
constexpr int kMjolnirBit = 7;
constexpr int kProximityGunBit = 16;
constexpr int kFirstCorvanthItemBit = 24;
constexpr int kFirstMevorItemBit = 29;
constexpr int kFirstMevorWeapon = 1 << 12;  // As the active weapon.

const pic_t* WeaponFrame(const WeaponPictures& pictures, int bit) {
    // Counts tenths of a second since the pickup. A pickup time ahead of the clock counts as 0,
    // because a negative value must not reach the array index.
    const int flash = std::max(ToInt((cl.time - cl.item_gettime[bit]) * 10), 0);
    // The five frames run through twice in the first second: after 0.73 seconds the step is 7 and
    // the frame 7 % 5 = 2.
    if (flash < kFlashSteps) return pictures.flash[flash % pictures.flash.size()];
    return cl.stats[kStatActiveWeapon] == 1 << bit ? pictures.active : pictures.owned;
}

void DrawWeapon(int x, const WeaponPictures& pictures, int bit) {
    if (HasItemBit(bit)) Sbar_DrawWeaponPic(x, kIconY, WeaponFrame(pictures, bit));
}

// The proximity gun shares the grenade launcher's place.
void DrawCorvanthWeapons() {
    const BarPictures& p = bar_pictures;
    DrawWeapon(176, p.laser, kLaserBit);
    DrawWeapon(176 + kWeaponWidth, p.mjolnir, kMjolnirBit);
    if (!HasItemBit(kProximityGunBit)) return;

    constexpr int kX = kGrenadeLauncherBit * kWeaponWidth;
    if (!HasItemBit(kGrenadeLauncherBit)) return DrawWeapon(kX, p.proximity, kProximityGunBit);
    // Any frame but the plain owned one means that the launcher is active or has just been picked
    // up. Then the shared picture with the launcher in front is used, otherwise the one with the
    // proximity gun in front.
    const bool launcher_in_front =
        WeaponFrame(p.grenade_over_proximity, kGrenadeLauncherBit) != p.grenade_over_proximity.owned;
    if (launcher_in_front) return DrawWeapon(kX, p.grenade_over_proximity, kGrenadeLauncherBit);
    DrawWeapon(kX, p.proximity_over_grenade, kProximityGunBit);
}

// Shows just the active weapon, going by the stat and not by the item bits. An active value of 1
// << 14 is i = 2, drawn at 48 + 48 = 96 over the base weapon there.
void DrawMevorWeapon() {
    for (int i = 0; i < std::ssize(bar_pictures.mevor_weapons); ++i) {
        if (cl.stats[kStatActiveWeapon] != kFirstMevorWeapon << i) continue;
        Sbar_DrawWeaponPic(48 + kWeaponWidth * i, kIconY, bar_pictures.mevor_weapons[i]);
    }
}

void DrawIcons(int x, int width, int first_bit, std::span<const pic_t* const> pictures) {
    for (int i = 0; i < std::ssize(pictures); ++i) {
        if (HasItemBit(first_bit + i)) Sbar_DrawBarPic(x + width * i, kIconY, pictures[i]);
    }
}

void DrawAmmoCounts() {
    // Small numbers take screen coordinates, so the bar's corner is added here.
    int x = Sbar_Left() + 10;
    for (const Stat stat : {kStatShells, kStatNails, kStatRockets, kStatCells}) {
        Sbar_DrawSmallNumber(x, Sbar_Top() + kStripY, cl.stats[stat], true);
        x += 48;
    }
}

const pic_t* Background() {
    if (!COM_Expansions().mevor) return bar_pictures.inventory_strip;
    // Values from 1 << 12 up are the expansion's weapons, and they choose the first strip.
    return bar_pictures.mevor_strips[cl.stats[kStatActiveWeapon] >= kFirstMevorWeapon ? 0 : 1];
}

}  // namespace

void Sbar_DrawInventory() {
    const BarPictures& p = bar_pictures;
    const auto [corvanth, mevor] = COM_Expansions();

    Sbar_DrawBarPic(0, kStripY, Background());
    for (int bit = 0; bit < std::ssize(p.weapons); ++bit) DrawWeapon(kWeaponWidth * bit, p.weapons[bit], bit);
    if (corvanth) DrawCorvanthWeapons();
    if (mevor) DrawMevorWeapon();

    if (!mod_kiu.on()) {
        DrawAmmoCounts();
        const int keys_skipped = corvanth ? 2 : 0;  // They are on the main strip.
        // Position, bit and picture all move on by the same two, so the other icons stay where
        // they are without Corvanth: the third is at 224 with bit 19 either way.
        DrawIcons(192 + 16 * keys_skipped, 16, kFirstItemBit + keys_skipped, std::span(p.items).subspan(keys_skipped));
    }

    if (corvanth) DrawIcons(288, 16, kFirstCorvanthItemBit, p.corvanth_items);
    if (mevor) DrawIcons(288, 16, kFirstMevorItemBit, p.mevor_items);
    // The sigils take bits 28 to 31. Mevor's items use bits 29 and 30, and both expansions draw
    // their items in this same place, so sigils are left to the base game.
    if (!corvanth && !mevor && !mod_kiu.on()) DrawIcons(288, 8, kFirstSigilBit, p.sigils);
}
