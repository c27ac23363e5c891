// What wounds, pickups, explosions and powerups do to the view: tints, and a kick.
#include <algorithm>
#include <utility>

#include "client/view.h"
#include "client/view_effects.h"
#include "core/cmd.h"
#include "core/host_state.h"
#include "core/text.h"
#include "scene/client_state.h"
#include "scene/variables.h"
#include "scene/view.h"

namespace {

// The percent field of a shift runs up to this value, not to 100.
constexpr int kFullStrength = 255;
constexpr int kMaxDamageStrength = 150;
// A wound of 4 still counts as 10, so it adds 30 to the tint.
constexpr float kLeastDamageFelt = 10;
constexpr double kPainFaceSeconds = 0.2;

// Strength lost per second.
constexpr int kDamageFade = 150;
constexpr int kBonusFade = 100;

constexpr cshift_t kPickupShift{215, 186, 69, 50};

// Only the first that the player has shows.
constexpr std::pair<Item, cshift_t> kPowerupShifts[] = {
    {Item::Quad, {0, 0, 255, 30}},
    {Item::Suit, {0, 255, 0, 20}},
    {Item::Invisibility, {100, 100, 100, 100}},
    {Item::Invulnerability, {255, 255, 0, 30}},
};

cvar_t v_kicktime{"v_kicktime", "0.5"};
cvar_t v_kickroll{"v_kickroll", "0.6"};
cvar_t v_kickpitch{"v_kickpitch", "0.6"};
cvar_t v_gamma{"v_gamma", "1", CvarFlag::Archive};

// Set by V_ParseDamage and spent by V_TakeDamageKick. A new wound replaces the kick of the last
// one, whereas its tint adds to what is left.
struct {
    Vec3 angles;  // at full strength
    float duration = 0;
    float time_left = 0;
} kick;

cshift_t DamageShift(int armor, int blood, int strength) {
    if (armor > blood) return {200, 100, 100, strength};
    if (armor != 0) return {220, 50, 50, strength};
    return {255, 0, 0, strength};
}

// Without any of these items the shift comes back empty, so V_UpdatePalette clears the tint of a
// powerup that has run out.
cshift_t PowerupShift() {
    for (const auto& [item, shift] : kPowerupShifts) {
        if (cl.items.has(item)) return shift;
    }
    return {};
}

void Fade(cshift_t& shift, int rate) { shift.percent = std::max(0, ToInt(shift.percent - host_frametime * rate)); }

void V_Cshift_f() {
    const auto argument = [](int index) { return COM_TextToInt(Cmd_Argv(index)); };
    V_SetOpenAirShift({argument(1), argument(2), argument(3), argument(4)});
}

void V_BonusFlash_f() { cl.cshifts.bonus = kPickupShift; }

}  // namespace

void V_InitFlashes() {
    Cvar_RegisterVariables({&v_kicktime, &v_kickroll, &v_kickpitch, &v_gamma, &gl_cshiftpercent});
    Cmd_AddCommands({{"v_cshift", V_Cshift_f}, {"bf", V_BonusFlash_f}});
}

void V_ParseDamage(int armor, int blood, Vec3 source) {
    const float felt = std::max(kLeastDamageFelt, static_cast<float>(armor + blood) / 2);
    cl.faceanimtime = static_cast<float>(cl.time + kPainFaceSeconds);
    // Losing 10 armour and 30 health is felt as 20 and adds 60 to the strength that has not faded
    // yet, up to 150. The colour comes from this wound alone.
    const int strength = std::min(kMaxDamageStrength, cl.cshifts.damage.percent + ToInt(3 * felt));
    cl.cshifts.damage = DamageShift(armor, blood, strength);

    const entity_t& player = CL_ViewEntity();
    const Vec3 from = Normalized(source - player.origin);
    const Basis facing = AnglesToVectors(player.angles);
    // A hit from straight ahead gives pitch alone, and one from straight to the side gives roll
    // alone.
    kick.angles[kRoll] = felt * Dot(from, facing.right) * v_kickroll.value;
    kick.angles[kPitch] = felt * Dot(from, facing.forward) * v_kickpitch.value;
    kick.time_left = kick.duration = v_kicktime.value;
}

Vec3 V_TakeDamageKick() {
    // A v_kicktime of 0 also ends here, before the division by a duration of 0.
    if (kick.time_left <= 0) return {};
    // Scaled before the time is taken off, so the first call gives the full kick. With 0.25 of 0.5
    // seconds left it gives half.
    const Vec3 angles = kick.angles * (kick.time_left / kick.duration);
    kick.time_left -= static_cast<float>(host_frametime);
    return angles;
}

void V_ExplosionFlash() {
    // Shares the bonus slot with pickups, so it takes over their colour and adds 10 to whatever
    // strength is left there.
    cl.cshifts.bonus = {215, 126, 112, std::min(kFullStrength, cl.cshifts.bonus.percent + 10)};
    cl.punchangle[kPitch] += 1;
}

void V_UpdatePalette() {
    cl.cshifts.powerup = PowerupShift();
    Fade(cl.cshifts.damage, kDamageFade);
    Fade(cl.cshifts.bonus, kBonusFade);
    V_CalcBlend();
}
