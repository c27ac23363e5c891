// Messages about players: the local player's own state, and the scoreboard.
#include <algorithm>

#include "client/input.h"
#include "client/parse.h"
#include "client/programs.h"
#include "client/triggers.h"
#include "core/args.h"
#include "scene/client_state.h"
#include "video/vid.h"

namespace {

constexpr int kPaletteSize = 256;
constexpr int kColorRangeSize = 16;
constexpr int kShirtRange = 16;
constexpr int kTrousersRange = 96;
constexpr int kFirstReversedRange = 128;  // From here on the palette's ranges run from bright to dark.

// Returns whether the stat changed.
bool SetStat(Stat stat, int value) {
    if (cl.stats[stat] == value) return false;
    cl.stats[stat] = value;
    CL_StatUpdate(stat);
    return true;
}

void SetItems(uint32_t items) {
    const uint32_t gained = items & ~cl.items.bits();
    for (size_t bit = 0; bit < cl.item_gettime.size(); ++bit) {
        if (gained >> bit & 1) cl.item_gettime[bit] = static_cast<float>(cl.time);
    }
    cl.items = Flags<Item>::FromBits(items);
}

// The expansions have more weapons than a byte has bits, so they send the bit's number.
int ActiveWeapon(int sent) {
    if (COM_Expansions().standard_game()) return sent;
    return sent < 32 ? 1 << sent : 0;
}

void ReadMotion(MessageReader& message, Flags<ClientDataBit> bits) {
    const auto read = [&](ClientDataBit bit, float otherwise) { return bits.has(bit) ? message.Char() : otherwise; };
    cl.viewheight = read(kClientViewHeight, kDefaultViewHeight);
    cl.idealpitch = read(kClientIdealPitch, 0);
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
    cl.stats[kStatWeaponFrame] = read(kClientWeaponFrame);
    if (bits.has(kClientWeaponFrame)) CL_StatUpdate(kStatWeaponFrame);
    SetStat(kStatArmor, read(kClientArmor));
    if (SetStat(kStatWeaponModel, read(kClientWeaponModel))) CL_RestoreChosenWeapon();
    if (SetStat(kStatHealth, message.Short())) CL_HealthTriggers(cl.stats[kStatHealth]);
    for (const Stat ammo : {kStatAmmo, kStatShells, kStatNails, kStatRockets, kStatCells})
        SetStat(ammo, message.Byte());
    SetStat(kStatActiveWeapon, ActiveWeapon(message.Byte()));
}

int ReadPlayerSlot(MessageReader& message, const char* message_name) {
    const int slot = message.Byte();
    if (slot >= cl.maxclients) Host_Error("CL_ParseServerMessage: %s > cl.maxclients", message_name);
    return slot;
}

void CopyColorRange(const uint8_t* base_row, int from, uint8_t* to) {
    const uint8_t* const range = base_row + from;
    if (from < kFirstReversedRange) {
        std::copy(range, range + kColorRangeSize, to);
    } else {
        std::reverse_copy(range, range + kColorRangeSize, to);
    }
}

void CL_NewTranslation(int slot) {
    scoreboard_t& player = cl.scores[slot];
    const int shirt = player.colors / kColorRangeSize * kColorRangeSize;
    const int trousers = player.colors % kColorRangeSize * kColorRangeSize;
    std::copy_n(vid.colormap, player.translations.size(), player.translations.begin());
    for (size_t row = 0; row < player.translations.size(); row += kPaletteSize) {
        CopyColorRange(vid.colormap + row, shirt, &player.translations[row + kShirtRange]);
        CopyColorRange(vid.colormap + row, trousers, &player.translations[row + kTrousersRange]);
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
    CL_NewTranslation(slot);
}
