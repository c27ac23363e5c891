// Messages from a hostile server, or the records of a hostile demo, into a client that draws and mixes sound. Whatever
// they say, the program goes on, nothing is written outside the game directory, and the console works afterwards.
#include <cstdlib>
#include <filesystem>

#include "core/cmd.h"
#include "core/cvar.h"
#include "core/host_state.h"
#include "core/random.h"
#include "fuzz/live/arena.h"
#include "fuzz/live/server_messages.h"
#include "fuzz/sandbox.h"
#include "fuzz/target.h"
#include "net/datagram/channel.h"
#include "net/datagram/packet.h"
#include "net/net.h"
#include "scene/client_state.h"
#include "scene/keys.h"
#include "scene/screen_state.h"

namespace {

constexpr int kServerMachine = 2;
constexpr size_t kMostFrames = 12;
constexpr float kTickSeconds = 0.1f;

// A server may make its client type anything, and these do their job by ending the program, taking their time or
// filling the disk. Added first, they keep the real ones out.
constexpr const char* kDisarmedCommands[] = {"quit",        "wait",    "matrix_effect",
                                             "timerefresh", "condump", "cube_screenshot"};

enum Action : uint8_t { kFrame, kMessage, kSetting, kStuffed, kExecuted, kNoise, kSpoil, kSignon, kActionCount };

// What the server sends for each frame.
using Stream = std::vector<sizebuf_t>;

void BeginTick(Stream& stream) {
    sizebuf_t& message = stream.emplace_back(sizebuf_t{.maxsize = kMaxDatagram, .allowoverflow = true});
    SZ_WriteByte(message, svc_time);
    SZ_WriteFloat(message, static_cast<float>(stream.size()) * kTickSeconds);
}

void WriteLine(sizebuf_t& message, ServerCode code, const std::string& line) {
    SZ_WriteByte(message, code);
    SZ_WriteString(message, line + '\n');
}

void Spoil(sizebuf_t& message, Step& step) {
    uint8_t& byte = message.data[message.data.size() - 1 - step.Byte() % message.data.size()];
    byte = step.Byte();
}

void Take(Step step, Stream& stream) {
    sizebuf_t& message = stream.back();
    switch (static_cast<Action>(step.Below(kActionCount))) {
        case kFrame: return stream.size() < kMostFrames ? BeginTick(stream) : void();
        case kMessage: return WriteServerMessage(message, step);
        case kSetting: return WriteLine(message, svc_rexec, AnySettingLine(step));
        case kStuffed: return WriteLine(message, svc_stufftext, AnyCommandLine(step));
        case kExecuted: return WriteLine(message, svc_rexec, AnyCommandLine(step));
        case kNoise: return SZ_WriteData(message, step.Rest());
        case kSpoil: return Spoil(message, step);
        case kSignon: return WriteArenaSignon(message);
        case kActionCount: return;
    }
}

// Lets the client in, and then only listens so as to acknowledge.
class Server {
public:
    Server() {
        ArenaLan().while_waiting = [this] { Answer(); };
    }
    ~Server() { ArenaLan().while_waiting = nullptr; }

    void Send(ByteSpan message) {
        for (sizebuf_t heard{.maxsize = kMaxReliableMessage}; channel_->GetMessage(heard) != NetRead::None;) continue;
        channel_->SendUnreliableMessage(message);
    }

private:
    void Answer() {
        ControlReader requests(*accept_);
        const std::optional<ControlPacket> request = requests.Next();
        if (!request || request->code != ControlCode::Connect) return;
        channel_.emplace(ArenaLan().Machine(kServerMachine).OpenSocket(0), request->from);
        ControlWriter reply(ControlCode::Accept);
        SZ_WriteLong(reply.body, channel_->port());
        reply.Write(*accept_, request->from);
    }

    std::unique_ptr<LanSocket> accept_ = ArenaLan().Machine(kServerMachine).OpenSocket(kArenaPort);
    std::optional<DatagramChannel> channel_;
};

// These two say whether the client was in the game when the stream ended.
bool Serve(const Stream& stream) {
    Server server;
    RunArenaCommand("connect 10.0.0.2");
    for (const sizebuf_t& message : stream) {
        server.Send(message.data);
        RunArenaFrame();
    }
    return cls.signed_on();
}

bool PlayAsDemo(const Stream& stream, Step& step) {
    sizebuf_t demo{.maxsize = SIZE_MAX};
    SZ_WriteData(demo, AsBytes("-1\n"));
    for (const sizebuf_t& message : stream) {
        SZ_WriteLong(demo, static_cast<int>(message.cursize()));
        for (int axis = 0; axis < 3; ++axis) SZ_WriteFloat(demo, step.Float());
        SZ_WriteData(demo, message.data);
    }
    PutFile("arena.dem", demo.data);
    RunArenaCommand("timedemo arena");
    for (size_t frame = 1; frame < stream.size(); ++frame) RunArenaFrame();
    return cls.signed_on();
}

struct Setting {
    cvar_t* variable;
    std::string text;
    float value;
};
std::vector<Setting> first_settings;

void RestoreSettings() {
    for (const auto& [variable, text, value] : first_settings) {
        variable->string = text;
        variable->value = value;
    }
}

// What a player would do after the worst of servers.
void CheckConsole() {
    RestoreSettings();
    for (const char* line : {"unaliasall", "stop", "disconnect", "maxplayers 1", "port 26000"}) RunArenaCommand(line);
    cls.demonum = kDemoLoopOff;
    Cbuf_AddLine("disconnect; temp1 4711");
    for (int frame = 0; frame < 100 && temp1.value != 4711; ++frame) RunArenaFrame();
    const int frames = host_framecount;
    RunArenaFrame();
    if (temp1.value != 4711 || host_framecount == frames || scr.disabled_for_loading) ReportFind("the console is dead");
    RestoreSettings();
    key_dest = KeyDest::Game;
}

void CheckFiles() {
    for (const auto& entry : std::filesystem::directory_iterator(Sandbox().path())) {
        const std::string name = entry.path().filename();
        if (name != "vx1" && name != "kestrune" && name != "kestrune_debug.log") ReportFind("wrote " + name);
    }
}

void Start() {
    setenv("GALLIUM_DRIVER", "softpipe", true);  // For so few pixels, the renderer without threads is the quickest.
    for (const char* name : kDisarmedCommands) Cmd_AddCommand(name, [] {});
    StartArenaHost({"-window", "-width", "128", "-height", "96", "-particles", "1024", "-nocdaudio", "-nojoy"});
    ListCommandsAndVariables();
    for (cvar_t* variable : Cvar_All()) first_settings.push_back({variable, variable->string, variable->value});
}

// The first step chooses between a server and a demo, and holds the demo's view angles.
bool Run(ByteSpan input) {
    std::vector<Step> steps = SplitScript(input);
    if (steps.empty()) return false;
    Stream stream;
    BeginTick(stream);
    for (const Step& step : std::span(steps).subspan(1)) Take(step, stream);
    BeginTick(stream);

    SeedRandom(0);
    const bool in_game = steps[0].Byte() % 2 == 0 ? Serve(stream) : PlayAsDemo(stream, steps[0]);
    CheckConsole();
    CheckFiles();
    return in_game;
}

// Every kind of message but the last three, which end the game.
FuzzSeeds Seeds() {
    FuzzSeeds seeds;
    for (uint8_t kind = 0; kind < ServerMessageKinds() - 3; ++kind) {
        const Bytes message = {kMessage, kind, 2, 4, 0, 2, 0, 2, 0, 8, 0, 2};
        const uint8_t mode = kind % 2;
        seeds.push_back(
            {"message" + std::to_string(kind), JoinScript({{mode}, {kSignon}, {kFrame}, message, {kFrame}, message})});
    }
    seeds.push_back({"setting", JoinScript({{0}, {kSignon}, {kSetting, 0, 0, 0}, {kFrame}})});
    return seeds;
}

const AddFuzzTarget kTarget({.name = "client", .start = Start, .seeds = Seeds, .run = Run});

}  // namespace
