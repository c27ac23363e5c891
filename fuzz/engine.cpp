/*
 * Starts the engine on a tiny generated game and brings it back to a known state between inputs,
 * so that one process can run many. StartClient and StartServer both go through Start, which
 * installs the files and notes the value of each console variable. Survives runs an action and
 * sorts out the exceptions that may end it, while PlayOnServer takes a scripted player through a
 * few server frames. ResetEngine restores the variables from the notes that Start took, so Start
 * has to come first.
 */
#include "fuzz/engine.h"

#include <filesystem>

#include "client/client.h"
#include "core/cmd.h"
#include "core/error.h"
#include "core/files.h"
#include "core/guards.h"
#include "core/host_state.h"
#include "core/random.h"
#include "fuzz/sandbox.h"
#include "fuzz/target.h"
#include "host/host.h"
#include "kit/program/builtins.h"
#include "kit/wav.h"
#include "tests/support/scripted_client.h"
#include "tests/support/test_level.h"

namespace {

// Some of those that the engine heeds when a game has them.
constexpr const char* kOptionalFields[] = {
    "chat_time", "nodrawtoclient", "drawonlytoclient", "alpha",        "renderamt",
    "scale",     "glow_size",      "glow_red",         "glow_green",   "glow_blue",
    "items2",    "gravity",        "gravityorg",       "autoanimagic", "autoanimagic_lowframe",
};

std::vector<std::string> starting_values;  // Of the variables, in their order.

Bytes Rules() {
    using namespace kit::program;
    ProgramBuilder program;
    for (const char* name : kOptionalFields) program.Declare(Field<Float>(name));
    // These names match files that Start installs; the sound is the one written as sound/a.wav.
    test_level::DefineRules([] {
        builtin::PrecacheModel("a.mdl");
        builtin::PrecacheSound("a.wav");
    });
    return program.Build();
}

// Every picture is looked for under some forty names, so the fewer files there are, the faster an input runs.
void Start(std::vector<std::string> arguments) {
    const TempDir& base = EnterSandbox(std::move(arguments));
    for (const char* name : {"gfx.wad", "gfx/palette.lmp", "gfx/colormap.lmp"}) Install(name, SampleFile(name));
    Install("gfx/conback.lmp", kit::LmpFile({16, 16}));
    Install(kLevelFile, kit::Compile(SmallLevel()).bsp);
    Install(test_level::kPlayerModel, test_level::PlayerModel());
    Install("a.mdl", test_level::PlayerModel());
    Install("sound/a.wav", kit::WavFile(kit::Tone(440, 0.01f)));

    Host_Init({.basedir = base.path(), .heap_size = kFuzzHeapSize});
    Install("progs.dat", Rules());
    Host_Frame(kFuzzFrameSeconds);
    // Read after a whole frame, so that what start-up itself sets counts as a starting value.
    // RestoreVariables pairs values with variables by position alone.
    for (const cvar_t* variable : Cvar_All()) starting_values.push_back(variable->string);
}

// The buffer cannot be emptied but by running it. Without aliases and written files, nothing in it lasts for ever.
void DrainCommands() {
    // temp2 is the marker: the last line added sets it, so it reads "drained" once the lines
    // before it have run. A wait or an error can stop Cbuf_Execute early, and then another round
    // follows.
    for (bool drained = false; !drained;) {
        Cmd_ExecuteLine("unaliasall", CommandSource::Local);
        Cvar_Set(temp2, "");
        // Ends a line that was left unfinished in the buffer, which would otherwise swallow the
        // marker.
        Cbuf_AddLine("");
        Cbuf_AddLine("temp2 drained");
        Survives(Cbuf_Execute);
        drained = temp2.string == "drained";
    }
}

void RestoreVariables() {
    for (size_t i = 0; i < starting_values.size(); ++i) {
        cvar_t& variable = *Cvar_All()[i];
        variable.link = nullptr;
        if (variable.string != starting_values[i]) Cvar_Store(variable.name, starting_values[i]);
    }
}

void RemoveWrittenFiles() {
    std::filesystem::remove_all(Sandbox() / "kestrune");
    std::filesystem::remove(Sandbox() / "kestrune_debug.log");
    for (const std::string& name : platform::ListDirectory(Sandbox().path())) {
        if (name != "vx1") ReportFind("written outside the game directory: " + name);
    }
    std::filesystem::create_directory(Sandbox() / "kestrune");
}

void RunServerFrame() {
    host_frametime = kFuzzFrameSeconds;
    realtime += kFuzzFrameSeconds;
    if (sv.active) SV_Frame(true);
}

}  // namespace

kit::Map SmallLevel() {
    kit::Map map;
    map.textures = {{"wall", {16, 16, 8}}, {"*water", {16, 16, 40}}, {"+0door", {16, 16, kit::kFirstFullbright}}};
    map.textures.push_back({.name = "sky", .image = {256, 128}, .external = true});
    map.Add(kit::Room({-96, -96, 0}, {96, 96, 96}).Paint(kit::kUp, "sky"));
    map.Add(kit::Box({48, -96, 0}, {96, 96, 16}, "*water", kit::Contents::Water));
    map.Add(kit::Light{.origin = kLevelMiddle});
    map.AddBrushEntity("func_glass", {kit::Box({32, -16, 0}, {40, 16, 64}, "+0door")});
    map.AddBrushEntity("func_ladder", {kit::Box({-16, -16, 0}, {16, 16, 64})});
    return map;
}

void StartClient() { Start({"-window", "-width", "320", "-height", "200", "-simsound", "-nocdaudio", "-nojoy"}); }

void StartServer() { Start({"-dedicated", "1"}); }

// Goes to vx1, which RemoveWrittenFiles leaves alone, so an installed file outlasts ResetEngine
// until the same name is installed again.
void Install(std::string_view name, ByteSpan data) { Sandbox().Write("vx1/" + std::string(name), data); }

bool Survives(const std::function<void()>& action, std::string_view file) {
    std::string message;
    try {
        action();
        return true;
    } catch (const FatalError& error) {
        message = error.what();
    } catch (const HostError& error) {
        message = error.what();
    } catch (const GameEnded&) {
    } catch (const QuitRequest&) {
    }
    // An empty name is found in every message, so passing one turns this check off.
    if (message.find(file) == std::string::npos) ReportFind("\"" + message + "\" does not name the file");
    return false;
}

void PlayOnServer(const std::function<void()>& on_arrival) {
    constexpr int kFrames = 4;
    std::optional<ScriptedClient> player;
    // Declared after player, so it runs first on the way out and shuts the server down while the
    // client still exists. After an exception it is the only shutdown here; otherwise it follows
    // the one at the end.
    const ScopeExit free_the_slot([&] {
        if (!player) svs.slots[0].netconnection = nullptr;  // Game logic failed while it was connecting.
        Host_ShutdownServer(true);
    });
    ScriptedClient& client = player.emplace(svs.slots[0]);
    client.SignOn(RunServerFrame);
    if (sv.active) on_arrival();
    for (int frame = 0; frame < kFrames; ++frame) {
        client.Move({.forward = 400}, {}, frame, frame);
        RunServerFrame();
        sv.time += 1;  // So that what waits for seconds has its turn.
    }
    Host_ShutdownServer(false);
}

// The files go first so that commands still in the buffer cannot run them, and again at the end
// because those commands may write new ones. Variables are restored after the buffer is drained,
// since its commands can set them and draining itself changes temp2. The seed makes each input
// start from the same random numbers.
void ResetEngine() {
    RemoveWrittenFiles();
    DrainCommands();
    Host_ShutdownServer(true);
    CL_Disconnect();
    RestoreVariables();
    RemoveWrittenFiles();
    SeedRandom(1);
}
