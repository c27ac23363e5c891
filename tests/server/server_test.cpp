/*
 * Runs a complete server inside the test process, on a map and a program built in memory. The
 * constructor brings up the subsystems once and marks the memory they use; Start then writes the
 * files and spawns the level, so a test has to change its map and program before that. Afterwards
 * time moves only through Frames, which Join and Reply also use. C++ functions can stand in for
 * program functions through a range of builtins that look them up in a shared list.
 */
#include "tests/server/server_test.h"

#include "core/host_state.h"
#include "core/memory.h"
#include "core/random.h"
#include "model/terrain.h"
#include "vm/progs.h"

namespace {

std::vector<std::function<void()>> natives;
int64_t map_mark = 0;

// The index is a template constant, so each lambda needs no capture and can be stored as a plain
// builtin. It looks up its function when called, which lets Native fill the list later.
template <size_t... kIndex>
void RegisterNatives(std::index_sequence<kIndex...>) {
    ((pr_builtins[ServerTest::kFirstNativeBuiltin + kIndex] = [] { natives[kIndex](); }), ...);
}

// Models must be flagged for reload before the hunk is cut back, since their data above the mark
// is lost with it.
void ClearMemory() {
    SV_ClearState();
    Mod_FlagAllForReload();
    Hunk_FreeToLowMark(map_mark);
}

std::vector<std::string> WithoutNetwork(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "-nolan");
    return arguments;
}

}  // namespace

void PrintTo(const Vec3& v, std::ostream* out) { *out << v.x << ' ' << v.y << ' ' << v.z; }

ServerTest::ServerTest(std::vector<std::string> arguments) : CoreTest(WithoutNetwork(std::move(arguments))) {
    SeedRandom(1);
    Host_InitMaxClients();
    Cvar_SetValue(deathmatch, 0);
    PR_Init();
    Mod_Init();
    NET_Init(false);
    SV_Init(ClearMemory);
    R_InitNoTexture();
    Env_Init();
    RegisterNatives(std::make_index_sequence<ServerTest::kMaxNatives>());
    // With room for the full number reserved, adding a function never moves the others, even while
    // one of them is running.
    natives.reserve(kMaxNatives);
    // The mark comes last, so that everything allocated during start-up lies below it and survives
    // each change of level.
    map_mark = Hunk_LowMark();
}

ServerTest::~ServerTest() {
    for (ScriptedClient& client : clients_) client.congested = false;
    Host_ShutdownServer(true);
    NET_Shutdown();
}

void ServerTest::Install(const kit::program::Block& worldspawn) {
    test_level::DefineRules(worldspawn);
    Put("progs.dat", program.Build());
    Put("maps/hall.bsp", kit::Compile(map).bsp);
    Put(test_level::kPlayerModel, test_level::PlayerModel());
}

void ServerTest::Start(const kit::program::Block& worldspawn) {
    Install(worldspawn);
    if (!SpawnServer("hall")) throw std::runtime_error("the map did not spawn: " + Printed());
    // Drops what spawning printed, so that a test reads only its own output.
    Printed();
}

void ServerTest::Frames(int count) {
    for (int i = 0; i < count; i++) {
        host_frametime = kFrameSeconds;
        realtime += kFrameSeconds;
        SV_Frame(true);
    }
}

ScriptedClient& ServerTest::Connect() {
    for (client_t& slot : svs.clients()) {
        if (!slot.active) return clients_.emplace_back(slot);
    }
    throw std::logic_error("every slot is taken");
}

ScriptedClient& ServerTest::Join() {
    ScriptedClient& client = Connect();
    client.SignOn([] { Frames(); });
    client.reliable.clear();
    return client;
}

std::string ServerTest::Reply(ScriptedClient& client, std::string_view line) {
    client.reliable.clear();
    client.Command(line);
    // One frame lets the server read the command and send the answer. Since the reliable data was
    // cleared before, the text holds nothing older.
    Frames();
    return Stream(client.reliable).Text(svc_print);
}

func_t ServerTest::Native(std::function<void()> body) {
    if (natives.size() == kMaxNatives) throw std::logic_error("too many native functions");
    natives.push_back(std::move(body));
    // Negative function numbers stand for builtins. The first function added gets
    // -kFirstNativeBuiltin, the next one a number lower by one.
    return {-(kFirstNativeBuiltin + static_cast<int>(natives.size()) - 1)};
}

edict_t& ServerTest::AddBrush(int number, Vec3 origin) {
    // Brush models inside a map are named by a star and their number, such as "*1".
    const std::string name = "*" + std::to_string(number);
    const int index = SV_ModelIndex(name);
    edict_t& brush = AddEntity(origin, MoveType::Push, Solid::Brush, sv.models[index]->mins, sv.models[index]->maxs);
    brush.set_model(name.c_str());
    brush.model_index() = static_cast<float>(index);
    return brush;
}
