// Messages about players: the local player's own state, and the scoreboard.
#include <algorithm>

#include "client/input.h"
#include "client/parse.h"
#include "client/programs.h"
#include "client/triggers.h"
#include "core/args.h"
#include "scene/client_state.h"
#include "scene/player_colors.h"
#include "video/vid.h"

namespace {

// Returns whether the stat changed.
bool SetStat(Stat stat, int value) {
    if (cl.stats[stat] == value) return false;
    cl.stats[stat] = value;
    // Called after the value is stored, so that a program that looks at the stat sees the new one.
    CL_StatUpdate(stat);
    return true;
}

void SetItems(uint32_t items) {
    // Only items that were not there before get a new time. Going from bits 0011 to 0110 gains
    // 0100, so only bit 2 is stamped. That is why cl.items must still hold the old set here and is
    // replaced at the end.
    const uint32_t gained = items & ~cl.items.bits();
    for (size_t bit = 0; bit < cl.item_gettime.size(); ++bit) {
        if (gained >> bit & 1) cl.item_gettime[bit] = static_cast<float>(cl.time);
    }
    cl.items = Flags<Item>::FromBits(items);
}

// The expansions have more weapons than a byte has bits, so they send the bit's number.
int ActiveWeapon(int sent) {
    if (COM_Expansions().standard_game()) return sent;
    // A 5 becomes 1 << 5, which is 32. Shifting an int by 32 or more is undefined, so such numbers
    // give no weapon.
    return sent < 32 ? 1 << sent : 0;
}

void ReadMotion(MessageReader& message, Flags<ClientDataBit> bits) {
    // Reads a signed byte only if its bit is set, so the calls below must keep the order of the
    // message. A field left out returns to its default and does not keep its last value.
    const auto read = [&](ClientDataBit bit, float otherwise) { return bits.has(bit) ? message.Char() : otherwise; };
    cl.viewheight = read(kClientViewHeight, kDefaultViewHeight);
    cl.idealpitch = read(kClientIdealPitch, 0);
    // Slot 1 keeps the velocity of the previous message, so it is copied before the loop fills
    // slot 0.
    cl.mvelocity[1] = cl.mvelocity[0];
    for (int axis = 0; axis < 3; ++axis) {
        cl.punchangle[axis] = read(kClientPunch[axis], 0);
        cl.mvelocity[0][axis] = read(kClientVelocity[axis], 0) * kVelocityStep;
    }
    cl.onground = bits.has(kClientOnGround);
    cl.inwater = bits.has(kClientInWater);
}

void ReadStats(MessageReader& message, Flags<ClientDataBit> bits) {
    const auto read = [&](ClientDataBit bit) { return bits.has(bit) ? message.Byte() : 0; };
    // A frame that was sent is reported even when it is the same as before.
    if (!SetStat(kStatWeaponFrame, read(kClientWeaponFrame)) && bits.has(kClientWeaponFrame))
        CL_StatUpdate(kStatWeaponFrame);
    // Armor that was not sent means 0, not unchanged.
    SetStat(kStatArmor, read(kClientArmor));
    if (SetStat(kStatWeaponModel, read(kClientWeaponModel))) CL_RestoreChosenWeapon();
    // From here on the fields have no bits and are in every message. The ammo list below is in
    // message order.
    if (SetStat(kStatHealth, message.Short())) CL_HealthTriggers(cl.stats[kStatHealth]);
    for (const Stat ammo : {kStatAmmo, kStatShells, kStatNails, kStatRockets, kStatCells})
        SetStat(ammo, message.Byte());
    SetStat(kStatActiveWeapon, ActiveWeapon(message.Byte()));
}

int ReadPlayerSlot(MessageReader& message, const char* message_name) {
    const int slot = message.Byte();
    // With 4 clients, slots 0 to 3 pass. The score array has exactly maxclients entries, so this
    // check protects every index into it.
    if (slot >= cl.maxclients) Host_Error("CL_ParseServerMessage: %s > cl.maxclients", message_name);
    return slot;
}

void CL_NewTranslation(int slot) {
    scoreboard_t& player = cl.scores[slot];
    const PaletteTranslation translation = PlayerTranslation(player.colors);
    // Each row of the table is the color map at one light level. The translation says which column
    // to take, and the row stays the same: if translation[i] is 20, entry i of each row is entry
    // 20 of that row in vid.colormap.
    for (size_t row = 0; row < player.translations.size(); row += translation.size()) {
        for (size_t i = 0; i < translation.size(); ++i)
            player.translations[row + i] = vid.colormap[row + translation[i]];
    }
}

}  // namespace

void CL_ParseClientData(MessageReader& message) {
    const auto bits = Flags<ClientDataBit>::FromBits(message.UnsignedShort());
    ReadMotion(message, bits);
    SetItems(static_cast<uint32_t>(message.Long()));
    ReadStats(message, bits);
}

void CL_ParsePlayerName(MessageReader& message) {
    scoreboard_t& player = cl.scores[ReadPlayerSlot(message, "svc_updatename")];
    const std::string name = message.String();
    // Cleared first because copy writes no terminator, and a shorter name would otherwise keep the
    // end of the old one.
    player.name = {};
    name.copy(player.name.data(), kMaxPlayerName);
}

void CL_ParsePlayerFrags(MessageReader& message) {
    scoreboard_t& player = cl.scores[ReadPlayerSlot(message, "svc_updatefrags")];
    player.frags = message.Short();
}

void CL_ParsePlayerColors(MessageReader& message) {
    const int slot = ReadPlayerSlot(message, "svc_updatecolors");
    cl.scores[slot].colors = message.Byte();
    // The table is built from the stored colors, so they must be set before this.
    CL_NewTranslation(slot);
}
