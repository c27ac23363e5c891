// Packets from hostile machines into a dedicated server that runs the sample's rules. The server must go on, and a
// player who behaves must stay in the game and be able to read all that it is sent.
#include "server/server.h"

#include <utility>

#include "core/cvar.h"
#include "core/host_state.h"
#include "core/random.h"
#include "fuzz/live/arena.h"
#include "fuzz/live/steps.h"
#include "fuzz/target.h"
#include "net/datagram/packet.h"
#include "server/clients.h"
#include "tests/support/remote_client.h"
#include "tests/support/stream.h"

namespace {

constexpr int kRogues = 4;  // With the witness, one more than there are slots.
constexpr int kWitnessMachine = 2;
constexpr int kFirstRogueMachine = 3;
constexpr int kMostFrames = 100;
constexpr const char* kSignonAnswers[] = {"prespawn", "spawn", "begin"};

// A script's first step chooses any of these, one for each bit.
constexpr const char* kSettings[] = {"coop", "impaim", "teamplay", "pausable", "fraglimit", "developer"};

// "zcexec" is missing, since running any function is its job.
const std::vector<std::string> kCommands = {"say",    "say_team", "tell",  "name",  "color",    "kill",   "pause",
                                            "kick",   "ping",     "give",  "god",   "notarget", "status", "fly",
                                            "noclip", "prespawn", "spawn", "begin", "ban",      "quit"};

const std::vector<std::string> kWords = [] {
    std::vector<std::string> words = NumberWords();
    words.insert(words.end(), {"unconnected", "#", "h", "s", "r", "\"", "'", "\n", ";", "//", "%s%n", "\x80\xfe", "",
                               "teamplay", std::string(kGameName), std::string(1500, 'w')});
    return words;
}();

netaddr_t ServerAddress() { return SimulatedLan::Address(SimulatedLan::kEngineMachine, kArenaPort); }

// The finished message is returned by value and each caller takes its data bytes, so nothing
// outlives the buffer it came from.
sizebuf_t CommandMessage(std::string_view line) {
    sizebuf_t message{.maxsize = kMaxReliableMessage};
    SZ_WriteByte(message, clc_stringcmd);
    SZ_WriteString(message, line);
    return message;
}

// The player who behaves. It takes part only through RemoteClient and does nothing but sign on, so
// losing its slot can be blamed on what the rogues did.
class Witness {
public:
    void Poll() {
        for (const RemoteClient::Message& message : link_.Poll()) {
            // Stages count from one: stage 1 is answered with kSignonAnswers[0], "prespawn", and
            // stage 3 with "begin". A new level starts the stages again, and the same loop then
            // brings the witness back in.
            for (const Stream::Numbers& stage : Stream(message.data).All(svc_signonnum)) {
                link_.channel().SendMessage(CommandMessage(kSignonAnswers[ToInt(stage[0]) - 1]).data);
            }
        }
    }

    // The slot must be checked for a spawned player before its connection is read. While joined_by
    // is still infinite, whoever has spawned in slot 0 passes; afterwards the connection must be
    // older than joined_by.
    bool plays() const { return svs.slots[0].spawned() && svs.slots[0].netconnection->connect_time < joined_by; }

    double joined_by = INFINITY;  // Whoever has the slot since later is somebody else.

private:
    RemoteClient link_{ArenaLan().Machine(kWitnessMachine), ServerAddress()};
};

// Writes its own packets, so that it can break any rule of the connection.
class Rogue {
public:
    explicit Rogue(int machine) : socket_(ArenaLan().Machine(machine).OpenSocket(0)) {}

    void Ask(ControlWriter request) { request.Write(*socket_, ServerAddress()); }

    void Write(uint32_t flags, int sequence_offset, ByteSpan data) {
        // An unreliable packet uses up its number here, while a reliable one leaves reliable_ for
        // Send to advance. The offset changes only the number on the wire: with reliable_ at 5 and
        // an offset of -2, the packet says 3 and the next one still starts from 5.
        const uint32_t next = flags & kPacketUnreliable ? unreliable_++ : reliable_;
        WritePacket(*socket_, connection_, flags, next + sequence_offset, data);
    }

    // Cuts a message into pieces and numbers them one after another, without waiting for an
    // acknowledgement. The loop stops at exactly kMaxPieceSize, so the last piece, which alone
    // carries the end mark, may be full; an empty message still goes out as one empty piece.
    void Send(ByteSpan message) {
        for (; message.size() > kMaxPieceSize; message = message.subspan(kMaxPieceSize), ++reliable_) {
            Write(kPacketData, 0, message.first(kMaxPieceSize));
        }
        Write(kPacketData | kPacketEndOfMessage, 0, message);
        ++reliable_;
    }

    void WriteRaw(Step& step) {
        // An odd byte aims at the rogue's own connection, an even one at the accept address. Until
        // the server has accepted the rogue, both are the same. The byte must be taken before
        // Rest, which supplies the packet.
        const netaddr_t to = step.Byte() % 2 != 0 ? connection_ : ServerAddress();
        socket_->Write(step.Rest(), to);
    }

    // Empties the socket, answering as it goes. Nothing is kept of what the server says except the
    // port of an accepted connection.
    void Poll() {
        PacketBuffer buffer;
        for (LanPacket got; (got = socket_->Read(buffer)).status == ReceiveStatus::Received;) {
            ByteReader packet(ByteSpan(buffer).first(got.size));
            const uint32_t header = ReadBigLong(packet);
            // The sequence number follows the header, and it is echoed whether or not the packet
            // is a repeat.
            if (header & kPacketData && !deaf) WritePacket(*socket_, got.from, kPacketAck, ReadBigLong(packet));
            if (header & kPacketControl && ControlCode{packet.U8()} == ControlCode::Accept) {
                // The server names a new port for the connection, and only that replaces the old
                // one. Both counters go back to zero with it, since a new connection numbers its
                // packets from the start.
                connection_.port = static_cast<uint16_t>(packet.I32());
                reliable_ = unreliable_ = 0;
            }
        }
    }

    bool deaf = false;  // It acknowledges nothing.

private:
    std::unique_ptr<LanSocket> socket_;
    netaddr_t connection_ = ServerAddress();
    uint32_t reliable_ = 0;
    uint32_t unreliable_ = 0;
};

// Builds a console line from a command and as many words as the step has bytes for. The size is
// tested before a word is added, so the last word may carry the line past kMaxDatagram.
std::string CommandLine(Step& step) {
    std::string line = step.Text(kCommands);
    while (!step.AtEnd() && line.size() < kMaxDatagram) line += ' ' + step.Text(kWords);
    return line;
}

sizebuf_t MoveMessage(Step& step) {
    sizebuf_t message{.maxsize = kMaxDatagram};
    SZ_WriteByte(message, clc_move);
    SZ_WriteFloat(message, step.Float());
    for (int axis = 0; axis < 3; ++axis) {
        // Angles take four bytes each with this setting on and one without, so the message has 25
        // or 16 bytes. The cvar is read as the message is written, to follow the game in progress.
        if (Cvar_VariableValue("impaim") != 0) {
            SZ_WriteFloat(message, step.Float());
        } else {
            SZ_WriteByte(message, step.Byte());
        }
    }
    for (int field = 0; field < 4; ++field) SZ_WriteShort(message, step.Short());  // Speeds; buttons and impulse.
    return message;
}

// As many copies of a command as a message holds.
Bytes FloodMessage(Step& step) {
    const Bytes command = CommandMessage(CommandLine(step)).data;
    Bytes flood;
    // Only whole copies are added. A command has at least its clc_stringcmd byte, so the flood
    // grows each time round and the loop ends.
    while (flood.size() + command.size() <= kMaxReliableMessage)
        flood.insert(flood.end(), command.begin(), command.end());
    return flood;
}

// The code may be any byte, whether or not ControlCode has a name for it. An odd second byte puts
// a word first, and whatever remains of the step follows as raw bytes.
ControlWriter ControlRequest(Step& step) {
    ControlWriter request{ControlCode{step.Byte()}};
    if (step.Byte() % 2 != 0) request.AddText(step.Text(kWords));
    SZ_WriteData(request.body, step.Rest());
    return request;
}

// The first byte of a step picks one of these, so their order is part of the script format: a new
// action in the middle changes what saved scripts do. kActionCount must stay last, as the bound
// for that choice.
enum Action : uint8_t {
    kWait,
    kConnect,
    kJoin,
    kCommand,
    kMove,
    kFlood,
    kNoise,
    kPacket,
    kRawPacket,
    kControl,
    kDeafen,
    kChangeLevel,
    kActionCount
};

// One script's game, from loading the map to clearing the server for the next. The constructor
// seats the witness, Take carries out the steps, Finish judges the outcome and the destructor
// cleans up. Server and settings are global, so there can be only one at a time.
class Game {
public:
    explicit Game(uint8_t settings) {
        // A fixed seed lets the same script play out the same way again.
        SeedRandom(0);
        Cvar_Set(deathmatch, "1");
        // Bit 0 is the first name, so a byte of 5 turns on "coop" and "teamplay". Names whose bit
        // is clear are set to 0, which keeps the last game's settings out of this one.
        for (int bit = 0; const char* name : kSettings) Cvar_SetValue(name, static_cast<float>(settings >> bit++ & 1));
        RunArenaCommand("map arena");
        for (int i = 0; i < kRogues; ++i) rogues_.emplace_back(kFirstRogueMachine + i);
        // Machines must also be polled while the engine waits on the network, or nobody would
        // answer it. The hook holds this object's address, so the destructor has to remove it.
        ArenaLan().while_waiting = [this] { Poll(); };
        // The witness joins before any step is taken, to have slot 0 ahead of the rogues. Only
        // then is the time noted by which its connection must have been made.
        AwaitWitness();
        witness_.joined_by = NET_Time();
    }

    ~Game() {
        // This goes first, so that nothing below can call back into a game that is being
        // destroyed.
        ArenaLan().while_waiting = nullptr;
        for (client_t& client : svs.clients()) SV_DropClient(client, true);
        // Requests that still wait on the accept socket must not reach the next game.
        RunArenaCommand("listen 0");
        RunArenaCommand("listen 1");
    }

    void Take(Step step) {
        // The action and the rogue are read in this order for every step, even where the action
        // needs no rogue. That is why a wait of eight frames is written {kWait, 0, 7}.
        const auto action = static_cast<Action>(step.Below(kActionCount));
        Rogue& rogue = rogues_[step.Below(kRogues)];
        switch (action) {
            case kWait: return Frames(1 + step.Below(8));
            case kConnect: return Connect(rogue);
            case kJoin: return Join(rogue);
            case kCommand: return rogue.Send(CommandMessage(CommandLine(step)).data);
            case kMove: return rogue.Write(kPacketUnreliable, 0, MoveMessage(step).data);
            case kFlood: return floods_++ < kMostFloods ? rogue.Send(FloodMessage(step)) : void();
            case kNoise: return rogue.Send(step.Rest());
            case kPacket: return WriteAnyPacket(rogue, step);
            case kRawPacket: return rogue.WriteRaw(step);
            case kControl: return rogue.Ask(ControlRequest(step));
            case kDeafen: rogue.deaf = !rogue.deaf; return;
            case kChangeLevel:
                // std::exchange returns the old value, so only the first such step in a script
                // loads the level again.
                return std::exchange(level_changed_, true) ? void() : RunArenaCommand("changelevel arena");
            case kActionCount: return;
        }
    }

    // Says whether a rogue is in the game too.
    bool Finish() {
        // These frames let the server deal with the last packets. They call Frame directly, so
        // they run even when the script has used up its kMostFrames.
        for (int frame = 0; frame < 3; ++frame) Frame();
        AwaitWitness();
        if (!sv.active) ReportFind("the server has stopped");
        // In a cooperative game, players may kick each other.
        if (deathmatch.on() && !witness_.plays()) ReportFind("a player who behaved has lost the game");
        return svs.slots[1].spawned();
    }

private:
    static constexpr int kMostFloods = 3;

    void Poll() {
        witness_.Poll();
        for (Rogue& rogue : rogues_) rogue.Poll();
    }

    void Frame() {
        RunArenaFrame();
        Poll();
    }

    void Frames(size_t count) {
        // All steps draw on one budget: with frames_ at 97, a wait of eight runs three frames.
        // Connect and Join use it too, and once it is spent they still send but no frame follows.
        for (; count > 0 && frames_ < kMostFrames; --count, ++frames_) Frame();
    }

    void AwaitWitness() {
        // Gives up after 20 frames, so a witness that cannot get in does not hang the run; Finish
        // then reports it.
        for (int frame = 0; frame < 20 && !witness_.plays(); ++frame) Frame();
    }

    void Connect(Rogue& rogue) {
        rogue.Ask(GameRequest(ControlCode::Connect));
        Frames(1);
    }

    void Join(Rogue& rogue) {
        // The frame run by Connect lets Poll pick up the new port and reset the counters. Without
        // it, the answers would go to the old address under old numbers. They are then sent all at
        // once, not as the server asks for them.
        Connect(rogue);
        for (const char* answer : kSignonAnswers) rogue.Send(CommandMessage(answer).data);
        Frames(1);
    }

    static void WriteAnyPacket(Rogue& rogue, Step& step) {
        // The byte lands in bits 16 to 23, so 9 becomes 0x90000.
        const uint32_t flags = static_cast<uint32_t>(step.Byte()) << 16;
        // Read as signed, so 255 means one number back and 1 means one ahead.
        const int sequence_offset = static_cast<int8_t>(step.Byte());
        rogue.Write(flags, sequence_offset, step.Rest());
    }

    Witness witness_;
    std::vector<Rogue> rogues_;
    int frames_ = 0;
    int floods_ = 0;
    bool level_changed_ = false;
};

bool Run(ByteSpan input) {
    // The first step holds the settings and the rest are actions. With no steps at all, no game is
    // started.
    std::vector<Step> steps = SplitScript(input);
    if (steps.empty()) return false;
    Game game(steps[0].Byte());
    for (const Step& step : std::span(steps).subspan(1)) game.Take(step);
    return game.Finish();
}

FuzzSeeds Seeds() {
    constexpr uint8_t kPlain = 0, kCooperative = 1, kFineAim = 2;
    // This is an index into the list, so a command inserted before "prespawn" there has to move
    // it.
    constexpr uint8_t kPrespawn = 15;  // In kCommands, before the other two answers.
    const Bytes join = {kJoin, 0};
    const Bytes wait = {kWait, 0, 7};
    std::vector<Bytes> commands = {{kCooperative}, join, {kJoin, 1}};
    for (uint8_t command = 0; command < kCommands.size(); ++command) commands.push_back({kCommand, 0, command, 2, 3});
    std::vector<Bytes> questions = {{kPlain}, join};
    for (const uint8_t code : {2, 3, 4}) questions.push_back({kControl, 1, code, 0, 0});
    return {
        {"commands", JoinScript(commands)},
        {"questions", JoinScript(questions)},
        {"fight", JoinScript({{kFineAim}, join, {kMove, 0, 0, 1, 5, 1, 0, 1, 0, 0, 0, 0, 3, 1}, wait, wait})},
        {"chatter", JoinScript({{kPlain}, join, {kJoin, 1}, {kFlood, 1, 0, 0}, wait})},
        {"new_level", JoinScript({{kPlain},
                                  join,
                                  {kConnect, 1},
                                  {kDeafen, 1},
                                  {kChangeLevel},
                                  {kCommand, 0, kPrespawn},
                                  {kCommand, 0, kPrespawn + 1},
                                  {kCommand, 0, kPrespawn + 2}})},
        {"strays", JoinScript({{kPlain}, join, {kConnect, 1}, {kPacket, 1, 9, 0, 1}, {kRawPacket, 1, 1, 0, 0, 0, 8}})},
    };
}

const AddFuzzTarget kTarget({.name = "server",
                             .max_length = 512,
                             .start = [] { StartArenaHost({"-dedicated", std::to_string(kRogues)}); },
                             .seeds = Seeds,
                             .run = Run});

}  // namespace
