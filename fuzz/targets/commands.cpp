// Command text, as scripts, zone files and the console give it, run by a player who is in a local game.
#include "core/cmd.h"
#include "core/cvar.h"
#include "core/guards.h"
#include "core/text.h"
#include "fuzz/engine.h"
#include "fuzz/sandbox.h"
#include "fuzz/target.h"
#include "host/host.h"
#include "render/variables.h"
#include "scene/client_state.h"

namespace {

// Joining does not count towards these: they are run after the level is entered, and the queued
// script has only them to do its work in.
constexpr int kFramesAnInput = 3;
constexpr int kMostSignonFrames = 20;

// These take seconds, as they are meant to.
constexpr std::string_view kSlowCommands[] = {"matrix_effect", "timerefresh"};

// Queues the start of a local game and runs frames until the client is signed on. The limit is
// tested before each frame, so twenty frames may run, and a find is reported only when a
// twenty-first would be needed. The scoped value holds r_norefresh at 1 just for this function, so
// the frames that run the input come after it has ended.
void JoinLevel() {
    const ScopedValue unseen(r_norefresh.value, 1);
    Cbuf_AddLine("maxplayers 1; map hall");
    for (int frame = 0; !cls.signed_on(); ++frame) {
        if (frame == kMostSignonFrames) ReportFind("an earlier input has left the engine unable to start a game");
        Host_Frame(kFuzzFrameSeconds);
    }
}

// The lower-case copy serves the search alone; the file gets the input's bytes as they came. The
// engine is reset and the level joined before the script is queued, so that each script that is
// run starts from a fresh game.
bool Run(ByteSpan input) {
    const std::string text = ToLower(AsText(input));
    for (const std::string_view command : kSlowCommands) {
        // The name is looked for anywhere, even inside a longer word or a quoted string. Such an
        // input is passed over before the engine is touched.
        if (text.find(command) != std::string::npos) return true;
    }
    ResetEngine();
    JoinLevel();
    PutFile("zones/fuzzed.cfg", input);
    Cbuf_AddLine("loadzone fuzzed");
    return Survives([] {
        for (int frame = 0; frame < kFramesAnInput; ++frame) Host_Frame(kFuzzFrameSeconds);
    });
}

// Asks for the matches of each one-character prefix from '!' to 'z', which gathers names without a
// separate list to keep up to date. A name that begins with a character after 'z', such as '{', is
// not asked for.
std::vector<std::string> CommandNames() {
    std::vector<std::string> names;
    for (char first = '!'; first <= 'z'; ++first) {
        for (std::string& name : Cmd_Matches({&first, 1})) names.push_back(std::move(name));
    }
    return names;
}

FuzzSeeds Seeds() {
    const std::pair<const char*, const char*> kScripts[] = {
        {"aliases", "alias a \"echo 'x;y' %h; wait; a\"; a; bind q a; unalias a; exec zones/none; cmd say hello"},
        {"arithmetic", "set x 3; add x 1; mul x x; bound x 0 9; concat y x z; link x y; toggle x; eval x; inc x 2"},
        {"saves", "save one; wait; load one"},
        {"demos", "disconnect; record one hall; wait; wait; stop; playdemo one"},
        {"files", "savezone a; savemapcfg; savemenucfg; condump; screenshot; cfglist; loadloc a; pointfile"},
        {"cheats", "god; noclip; give h 9; impulse 3; name a; color 1 2; trigger a; edict 1; kill; changelevel hall"},
        {"view", "viewsize 50; fov 120; chase_active 1; fog 1 0 0; v_cshift 1 2 3 4; +forward; loadsky a; play a"}};
    FuzzSeeds seeds = {{"zone", SampleFile("zones/cistern.cfg")}};
    for (const auto& [name, script] : kScripts) seeds.push_back({name, kit::TextBytes(script)});
    return seeds;
}

// Command and variable words begin with a line break, so that one put into the middle of a line
// still starts a command of its own. For "god" they are "god" with a space after it, which takes
// whatever follows as arguments, "god 1" and "god a -1 1e38", the last two ending their line.
std::vector<std::string> Words() {
    std::vector<std::string> words = {" nan",  " inf",   " -1",    " 0",    " 1e38", " 2147483647", " -2147483648",
                                      " ../a", " ..\\a", " a.mdl", " hall", " *1",   " \"\""};
    for (const std::string& name : CommandNames()) {
        for (const char* arguments : {" ", " 1\n", " a -1 1e38\n"}) words.push_back("\n" + name + arguments);
    }
    for (const cvar_t* variable : Cvar_All()) {
        for (const char* value : {" 1\n", " -1e38\n", " 1e38\n"}) words.push_back("\n" + variable->name + value);
    }
    return words;
}

const AddFuzzTarget kTarget(
    {.name = "commands", .max_length = 1024, .start = StartClient, .seeds = Seeds, .run = Run, .words = Words});

}  // namespace
