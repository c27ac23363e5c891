// The live targets' map and host.
#include "fuzz/live/arena.h"

#include "core/cmd.h"
#include "fuzz/sandbox.h"
#include "host/host.h"
#include "kit/map.h"

namespace {

constexpr float kFrameSeconds = 0.1f;

void AddPools(kit::Map& map) {
    map.Add(kit::Room({-192, 64, -96}, {192, 192, 0}));
    map.Add(kit::Box({-192, 64, -96}, {0, 192, -8}, "*waterfx904", kit::Contents::Water));
    map.Add(kit::Box({0, 64, -96}, {192, 192, -8}, "*lava_fx", kit::Contents::Lava));
}

void AddInhabitants(kit::Map& map) {
    map.AddEntity("info_player_start", {-96, 0, 24});
    map.AddEntity("info_player_deathmatch", {-96, -96, 24});
    map.AddEntity("info_player_deathmatch", {96, 0, 24});
    map.AddEntity("info_intermission", {0, 0, 96});
    map.AddEntity("pickup_health", {-32, 0, 8});
    map.AddEntity("pickup_ammo", {-96, -48, 8});
    map.AddEntity("monster_warden", {96, -128, 32});
    map.AddBrushEntity("mover_door", {kit::Box({0, -64, 0}, {16, 0, 64}, "+0door")}, {{"travel", Vec3{0, 0, 60}}});
}

kit::Map Arena() {
    kit::Map map;
    map.Add(kit::Room({-192, -192, 0}, {192, 192, 160})
                .Paint(kit::kUp, "sky")
                .Paint(kit::kEast, "mirror")
                .Paint(kit::kDown, "grx_lawn"));
    map.Add(kit::Wedge({-192, -192, 0}, {-128, -64, 32}, kit::kWest));
    map.Add(kit::Light{.origin = {0, 0, 96}, .style = 1});
    AddPools(map);
    AddInhabitants(map);
    return map;
}

}  // namespace

SimulatedLan& ArenaLan() {
    static SimulatedLan lan;
    return lan;
}

void StartArenaHost(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"-port", std::to_string(kArenaPort)});
    const TempDir& base = EnterSandbox(std::move(arguments));
    base.LinkSample();
    PutFile(kArenaFile, kit::Compile(Arena()).bsp);
    PutFile(kStartupScript, "");
    ArenaLan();
    Host_Init({.basedir = base.path(), .heap_size = kFuzzHeapSize});
    RunArenaFrame();
}

void RunArenaFrame() {
    ArenaLan().Advance(kFrameSeconds);
    Host_Frame(kFrameSeconds);
}

void RunArenaCommand(std::string_view line) { Cmd_ExecuteLine(line, CommandSource::Local); }
