// The server's frame: reading moves, physics, and a packet for each client.
#include <benchmark/benchmark.h>

#include <deque>

#include "bench/core.h"
#include "bench/figures.h"
#include "core/host_state.h"
#include "core/memory.h"
#include "core/random.h"
#include "tests/support/scripted_client.h"
#include "tests/support/test_level.h"
#include "vm/progs.h"

namespace {

constexpr float kTickSeconds = 0.05f;
constexpr float kHalfWidth = 2048;
constexpr float kPillarSpacing = 512;

kit::Map PillaredHall() {
    kit::Map map = test_level::Hall(kHalfWidth);
    // Centres run from -1792 to 1792 in steps of 512, which makes 8 by 8 pillars and leaves 256
    // units between the outer centres and the edge of the hall.
    for (float x = kPillarSpacing / 2 - kHalfWidth; x < kHalfWidth; x += kPillarSpacing) {
        for (float y = kPillarSpacing / 2 - kHalfWidth; y < kHalfWidth; y += kPillarSpacing) {
            map.Add(kit::Box({x - 32, y - 32, 0}, {x + 32, y + 32, 256}));
        }
    }
    return map;
}

// Twice a second a drone makes a quarter turn, which also gets it going again after a collision.
Bytes DroneRules() {
    using namespace kit::program;
    ProgramBuilder program;
    test_level::DefineRules();
    Define("Turn", [] {
        // (x, y) becomes (-y, x), so 300 along x turns into 300 along y. The heading is kept in
        // move_dir because a collision can change the velocity.
        self->move_dir = Vector(-self->move_dir.y(), self->move_dir.x(), 0);
        self->velocity = self->move_dir;
        self->nextthink = globals.time + 0.5f;
    });
    return program.Build();
}

// Where the low hunk stood before the map was spawned; ClearMemory frees down to it.
int64_t map_mark = 0;

void ClearMemory() {
    SV_ClearState();
    Mod_FlagAllForReload();
    Hunk_FreeToLowMark(map_mark);
}

void Install() {
    const TempDir& base = StartCore();
    base.Write("kestrune/maps/pillars.bsp", kit::Compile(PillaredHall()).bsp);
    base.Write("kestrune/progs.dat", DroneRules());
    base.Write(std::string("kestrune/") + test_level::kPlayerModel, test_level::PlayerModel());
    R_InitNoTexture();
    SV_Init(ClearMemory);
}

void AddDrone() {
    const auto across = [] { return (RandomFraction() * 2 - 1) * kHalfWidth; };
    edict_t& drone = test_level::AddEntity({}, MoveType::Fly, Solid::Box, Splat(-8), Splat(8));
    // Draws places until one passes the test, since a random one may lie in a pillar. The drone is
    // linked only once its place is final.
    do {
        drone.origin() = {across(), across(), 40 + RandomFraction() * 160};
    } while (SV_TestEntityPosition(drone));
    SV_LinkEdict(drone, false);
    drone.velocity() = drone.move_dir() = AnglesToVectors({0, RandomFraction() * 360, 0}).forward * 300;
    drone.set_think(PR_FindFunctionByName("Turn"));
    // The first turns are spread over half a second, which is 10 ticks, so about 100 of 1,000
    // drones turn in a tick rather than all in the same one.
    drone.nextthink() = static_cast<float>(sv.time) + RandomFraction() / 2;
}

void Tick() {
    host_frametime = kTickSeconds;
    SV_Frame(true);
}

// Its arguments are the numbers of players and of drones.
void ServerFrame(benchmark::State& state) {
    // The library calls this function for each set of arguments, and may call it again to settle
    // the number of iterations; the static keeps the installation to one.
    [[maybe_unused]] static const bool installed = (Install(), true);
    map_mark = Hunk_LowMark();
    // The same seed on every entry makes runs with the same arguments start from the same drones.
    SeedRandom(1);
    svs.maxclients = kMaxClients;
    if (!SpawnServer("pillars")) return state.SkipWithError("the map did not spawn");

    std::deque<ScriptedClient> clients;
    // Signing on needs server frames, which Tick supplies. The drones come afterwards, so those
    // frames run without them.
    for (client_t& slot : svs.clients().first(state.range(0))) clients.emplace_back(slot).SignOn(Tick);
    for (int i = 0; i < state.range(1); i++) AddDrone();

    for (auto _ : state) {
        for (ScriptedClient& client : clients) {
            const auto yaw = static_cast<float>(sv.time * 40 + client.slot.slot() * 100);
            client.Move({.forward = 320}, {0, yaw, 0});
        }
        Tick();
    }
    // Inverting the rate of drones / 1e6 gives microseconds per drone and frame: 2,000 drones in a
    // 4 ms frame make 0.004 / 0.002 = 2.
    state.counters["us"] = {static_cast<double>(state.range(1)) / 1e6,
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
    Host_ShutdownServer(true);
    ClearMemory();
}

// The growth is measured without players, whose fixed cost would flatter it.
BENCHMARK(ServerFrame)->Args({16, 1000})->Args({0, 200})->Args({0, 2000})->Unit(benchmark::kMillisecond);

// The goal is a tenth of the 50 ms tick: 5 ms.
const Figure kFrameRow({.title = "Server frame: 16 players, 1,000 movers",
                        .benchmark = "ServerFrame/16/1000",
                        .goal = AtMost(kTickSeconds * 1000 / 10)});
// A ratio of 1 means that a drone costs the same in either crowd; if its cost grew with the number
// of drones, the ratio would near 10.
const Figure kGrowthRow({.title = "Server frame: one mover among 2,000",
                         .benchmark = "ServerFrame/0/2000",
                         .reference_title = "among 200",
                         .reference = "ServerFrame/0/200",
                         .counter = "us",
                         .goal = AtMost(3)});

}  // namespace
