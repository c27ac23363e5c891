// Reading what clients send. None of it is trusted.
#include <algorithm>
#include <cmath>

#include "core/cmd.h"
#include "core/console.h"
#include "core/host_state.h"
#include "core/text.h"
#include "net/net.h"
#include "platform/terminal.h"
#include "server/clients.h"
#include "server/player_move.h"
#include "server/variables.h"

namespace {

// Each client's waiting messages are read to the end, and then its latest move is applied if it
// has spawned. A message is a run of codes, each followed by its own fields, so one unknown code
// or short read makes the rest meaningless and the client is dropped. Moves are stored in the
// client and its entity, while text commands run at once if they are listed and within the pace. A
// command can end the connection, so the client's state is tested again after each code.
constexpr float kStandstillSpeedSquared = 0.0001f;

// Any other command from a client is refused, so a new one that clients may use has to be added
// here.
constexpr std::string_view kClientCommands[] = {
    "status", "god",   "notarget", "fly",   "name",     "noclip", "say",  "say_team", "tell", "color",
    "kill",   "pause", "spawn",    "begin", "prespawn", "kick",   "ping", "give",     "ban",  "zcexec",
};

// These send something to other players, who are dropped when more waits for them than a message holds. So a client
// may use them only at a pace that any connection keeps up with, after a first burst.
constexpr std::string_view kPublicCommands[] = {"say", "say_team", "tell", "name", "color", "kill", "pause"};
constexpr double kPublicBytesPerSecond = 2048;
constexpr double kBurstSeconds = 2;
constexpr size_t kBytesAddedToCommand = 32;  // The sender's name and the like.

// By slot, and not by connection: leaving and coming back settles no debt.
std::array<double, kMaxClients> paid_up_at;

struct OptionalButton {
    MoveButton bit;
    OptionalField field;
};
constexpr OptionalButton kOptionalButtons[] = {
    {kButton3, OptionalField::Button3}, {kButton4, OptionalField::Button4}, {kButton5, OptionalField::Button5},
    {kButton6, OptionalField::Button6}, {kButton7, OptionalField::Button7}, {kButton8, OptionalField::Button8},
};

float ReadFinite(ByteReader& message) {
    const float value = SZ_ReadFloat(message);
    // Infinities and NaN become 0, since a NaN would spread through all that is computed from it.
    return std::isfinite(value) ? value : 0;
}

void SetButtons(edict_t& player, int buttons) {
    player.button0() = (buttons & kButtonAttack) != 0;
    player.button2() = (buttons & kButtonJump) != 0;
    for (const auto& [bit, field] : kOptionalButtons) {
        // The field exists only if the game declares it, and otherwise the button is ignored.
        if (float* const button = player.find(field)) *button = (buttons & bit) != 0;
    }
}

void SV_ReadClientMove(client_t& client, ByteReader& message) {
    // Game logic that takes 360 off an angle until it is small would never finish with a huge one.
    const auto read_angle = [&] {
        // The remainder keeps the sign and stays within 360 either way: 400 becomes 40 and -400
        // becomes -40.
        return impaim.on() ? std::fmod(ReadFinite(message), 360.0f) : SZ_ReadAngle(message);
    };
    const auto read_speed = [&] { return static_cast<float>(SZ_ReadShort(message)); };

    const float client_time = ReadFinite(message);
    // Braces guarantee that the reads happen from left to right. As arguments of an ordinary call
    // they could happen in any order, and the angles would be mixed up.
    const Vec3 angles{read_angle(), read_angle(), read_angle()};
    const MoveCommand move{read_speed(), read_speed(), read_speed()};
    const int buttons = SZ_ReadByte(message);
    const int impulse = SZ_ReadByte(message);
    // Everything is read before anything is stored, so a message that is cut short changes neither
    // the client nor its entity.
    if (!message.ok()) return;

    // The samples form a ring, in which the newest replaces the oldest once it is full.
    client.ping_times[client.num_pings++ % kPingSamples] = static_cast<float>(sv.time - client_time);
    client.cmd = move;
    edict_t& player = client.edict();
    player.view_angles() = angles;
    SetButtons(player, buttons);
    // Zero does not overwrite an impulse that game logic has yet to handle.
    if (impulse != 0) player.impulse() = static_cast<float>(impulse);
}

bool IsOneOf(std::span<const std::string_view> commands) {
    // Looks at the command tokenized last, so Cmd_TokenizeString must have run on the line.
    return std::any_of(commands.begin(), commands.end(), [](auto name) { return EqualsNoCase(name, Cmd_Argv(0)); });
}

bool PayFor(const client_t& client, std::string_view line) {
    if (client.netconnection->local || !IsOneOf(kPublicCommands)) return true;
    double& paid_up = paid_up_at[client.slot()];
    // A line of 32 characters counts as 64 bytes and costs 0.03125 seconds. At one moment 65 such
    // lines pass, and the next is refused because the account is more than 2 seconds ahead. A
    // refused line costs nothing.
    if (paid_up > realtime + kBurstSeconds) return false;
    paid_up =
        std::max(paid_up, realtime) + static_cast<double>(line.size() + kBytesAddedToCommand) / kPublicBytesPerSecond;
    return true;
}

void ReadCommand(const client_t& client, ByteReader& message) {
    const std::string line = SZ_ReadString(message);
    if (!message.ok()) return;

    Cmd_TokenizeString(line);
    // The list is tested first, so a command that is refused anyway is not charged.
    if (IsOneOf(kClientCommands) && PayFor(client, line)) {
        Cmd_ExecuteLine(line, CommandSource::Client);
    } else {
        Con_DevPrintf("%s tried to %s\n", client.name, line.c_str());
    }
}

// False when the client must be dropped.
bool ParseMessage(client_t& client, ByteReader message) {
    while (message.remaining() > 0) {
        switch (const int code = SZ_ReadByte(message)) {
            case clc_nop: Sys_Printf("clc_nop\n"); break;
            case clc_disconnect: return false;
            case clc_move: SV_ReadClientMove(client, message); break;
            case clc_stringcmd: ReadCommand(client, message); break;
            default: Sys_Printf("SV_ReadClientMessage: unknown command char, val %d\n", code); return false;
        }
        // The command just run may have dropped this very client, and nothing more may then be
        // read for it.
        if (!client.active) return false;
        if (!message.ok()) {
            Sys_Printf("SV_ReadClientMessage: badread\n");
            return false;
        }
    }
    return true;
}

}  // namespace

bool SV_ReadClientMessage(client_t& client) {
    while (true) {
        const NetRead result = NET_GetMessage(client.netconnection);
        if (result == NetRead::None) return true;
        if (result == NetRead::Error) {
            Sys_Printf("SV_ReadClientMessage: NET_GetMessage failed\n");
            return false;
        }
        // All connections share net_message, so it has to be parsed before the next NET_GetMessage
        // fills it again.
        if (!ParseMessage(client, ByteReader(net_message.data))) return false;
    }
}

void SV_RunClients(bool apply_moves) {
    for (client_t& client : svs.clients()) {
        if (!client.active) continue;
        edict_t& player = client.edict();
        // Commands run while reading find their sender through these globals, so they are set
        // before the first read.
        host_client = &client;
        sv_player = &player;

        if (!SV_ReadClientMessage(client)) {
            SV_DropClient(client, false);
        } else if (!client.spawned()) {
            // Until the client has spawned its moves are thrown away, so that no old one acts on
            // the new player.
            client.cmd = {};
        } else if (apply_moves && !sv.paused) {
            SV_ClientThink(player, client.cmd);
            // Squares are compared, which saves a root: the limit of 0.0001 is a speed of 0.01.
            // Anything slower is stopped outright.
            if (Dot(player.velocity(), player.velocity()) < kStandstillSpeedSquared) player.velocity() = {};
        }
    }
}
