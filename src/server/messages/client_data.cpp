// What a client is told about its own player each frame: damage, view, movement and inventory.
#include <bit>

#include "core/args.h"
#include "server/messages.h"
#include "server/physics.h"
#include "server/player_move.h"

namespace {

void WriteDamage(edict_t& player, sizebuf_t& message) {
    // Either amount is enough for a message, so damage that armor absorbed completely is reported
    // too. Clearing both fields at the end keeps the same hit from being told again next frame.
    if (player.damage_taken() == 0 && player.damage_saved() == 0) return;
    SZ_WriteByte(message, svc_damage);
    SZ_WriteByte(message, ToInt(player.damage_saved()));
    SZ_WriteByte(message, ToInt(player.damage_taken()));
    SZ_WriteCoords(message, player.damage_inflictor().center());
    player.damage_taken() = 0;
    player.damage_saved() = 0;
}

int ClientDataBits(const edict_t& player) {
    // These two are set without a test because SV_WriteClientdataToMessage writes the items and
    // the weapon model without one.
    int bits = kClientItems | kClientWeaponModel;
    if (player.view_offset().z != kDefaultViewHeight) bits |= kClientViewHeight;
    if (player.ideal_pitch() != 0) bits |= kClientIdealPitch;
    // The ground and water bits are the whole information; no value follows for them in the
    // message.
    if (player.has(EntityFlag::OnGround)) bits |= kClientOnGround;
    if (player.water_level() >= kWaistDeep) bits |= kClientInWater;
    for (int axis = 0; axis < 3; axis++) {
        if (player.punch_angle()[axis] != 0) bits |= kClientPunch[axis];
        if (player.velocity()[axis] != 0) bits |= kClientVelocity[axis];
    }
    if (player.weapon_frame() != 0) bits |= kClientWeaponFrame;
    if (player.armor() != 0) bits |= kClientArmor;
    return bits;
}

int ItemBits(const edict_t& player) {
    // The high bits come from the optional second item field if the entity has one, and otherwise
    // from the serverflags global. The shift puts them above the ordinary items.
    const float* const items2 = player.find(OptionalField::Items2);
    const int top = items2 ? ToInt(*items2) << kItems2Shift : ToInt(pr_globals.serverflags()) << kServerFlagsShift;
    return ToInt(player.items()) | top;
}

// The expansions have more weapons than a byte has bits, so they send the bit's number.
int ActiveWeapon(const edict_t& player) {
    const int weapon = ToInt(player.weapon());
    // The standard game sends the bit itself. An expansion sends its position, so 4096 becomes 12.
    // Zero has to leave early, since counting its trailing zeros would give 32.
    if (COM_Expansions().standard_game() || weapon == 0) return weapon;
    return std::countr_zero(static_cast<unsigned>(weapon));
}

}  // namespace

void SV_WriteViewAngles(sizebuf_t& message, Vec3 angles) {
    SZ_WriteByte(message, svc_setangle);
    for (int axis = 0; axis < 3; axis++) SZ_WriteAngle(message, angles[axis]);
}

void SV_WriteClientdataToMessage(edict_t& player, sizebuf_t& message) {
    // Damage and a forced view angle are messages of their own, so they must be finished before
    // svc_clientdata begins. The ideal pitch has to be updated before ClientDataBits reads it.
    // Clearing fix_angle makes the forced turn happen once.
    WriteDamage(player, message);
    SV_SetIdealPitch(player);
    if (player.fix_angle() != 0) {
        SV_WriteViewAngles(message, player.angles());
        player.fix_angle() = 0;
    }

    // Worked out once and used for both the header and the tests below, so the announced fields
    // and the written ones cannot disagree. The order of the writes is the reader's order.
    const int bits = ClientDataBits(player);
    SZ_WriteByte(message, svc_clientdata);
    SZ_WriteShort(message, bits);
    if (bits & kClientViewHeight) SZ_WriteChar(message, ToInt(player.view_offset().z));
    if (bits & kClientIdealPitch) SZ_WriteChar(message, ToInt(player.ideal_pitch()));
    for (int axis = 0; axis < 3; axis++) {
        if (bits & kClientPunch[axis]) SZ_WriteChar(message, ToInt(player.punch_angle()[axis]));
        // Velocity is divided by a step so that it fits a signed byte, at the cost of precision.
        if (bits & kClientVelocity[axis]) SZ_WriteChar(message, ToInt(player.velocity()[axis] / kVelocityStep));
    }
    SZ_WriteLong(message, ItemBits(player));
    if (bits & kClientWeaponFrame) SZ_WriteByte(message, ToInt(player.weapon_frame()));
    if (bits & kClientArmor) SZ_WriteByte(message, ToInt(player.armor()));
    SZ_WriteByte(message, SV_ModelIndex(player.weapon_model()));

    // Health is a short because it can be negative or above 255, while ammunition counts get one
    // byte each.
    SZ_WriteShort(message, ToInt(player.health()));
    for (const float ammo :
         {player.current_ammo(), player.shells(), player.nails(), player.rockets(), player.cells()}) {
        SZ_WriteByte(message, ToInt(ammo));
    }
    SZ_WriteByte(message, ActiveWeapon(player));
}
