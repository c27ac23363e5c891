// Loads a map's terrain, and clips traces against it.
#include "model/terrain.h"

#include <cmath>
#include <string>

#include "core/cmd.h"
#include "core/console.h"
#include "core/files.h"
#include "core/text.h"
#include "model/model.h"
#include "model/pictures.h"

// Attaches a square of byte heights to the world model, and lifts the ends of moves that finish
// under that surface. Loading copies the heights to the hunk and links them to the model, where
// each trace looks them up again. The placement comes from the variables at every call, so
// changing one moves the terrain for the next trace. Only the end of a move is tested: a hill
// between start and end does not stop it.
cvar_t env_engine{"env_engine", "0", CvarFlag::Archive};
cvar_t env_dist{"env_dist", "8", CvarFlag::Archive};
cvar_t env_hiddenworld{"env_hiddenworld", "0", CvarFlag::Archive};
cvar_t env_sdetail{"env_sdetail", "40", CvarFlag::Archive};
cvar_t env_stex{"env_stex", "1", CvarFlag::Archive};
cvar_t env_compiled{"env_compiled", "1", CvarFlag::Archive};

namespace {

cvar_t env_detaildist{"env_detaildist", "1", CvarFlag::Archive};
cvar_t env_x{"env_x", "-4096", CvarFlag::Archive};
cvar_t env_y{"env_y", "-500", CvarFlag::Archive};
cvar_t env_z{"env_z", "-4096", CvarFlag::Archive};
cvar_t env_sx{"env_sx", "20", CvarFlag::Archive};
cvar_t env_sy{"env_sy", "20", CvarFlag::Archive};
cvar_t env_sz{"env_sz", "4", CvarFlag::Archive};

// One byte a cell, so 514 * 514 = 264196 bytes; a longer file is cut to this.
constexpr size_t kTerrainBytes = kTerrainSize * kTerrainSize;
// A smaller fraction than this counts as no movement, and grounds the mover.
constexpr float kLeastFraction = 0.0000001f;

struct {
    std::string path;  // the file last asked for
    int attached = 0;
} state;

const envterrain_t* WorldTerrain() { return Mod_World() ? Mod_World()->terrain : nullptr; }

bool IsCell(int index) { return index >= 0 && index < kTerrainSize; }

// The world height of the terrain at a point that, lowered by `mins_z` height units, is not above it.
std::optional<float> CoveringHeight(const envterrain_t& terrain, Vec3 point, float mins_z) {
    const Vec3 origin = Env_Origin();
    const Vec3 scale = Env_Scale();
    // Each axis is divided by its scale below, so a zero would give no usable cell.
    if (scale.x == 0 || scale.y == 0 || scale.z == 0) return std::nullopt;

    // Turns a world coordinate into cell units. With the default z placement, -4096 and 4, a point
    // at z -4000 is at height 96 / 4 = 24.
    const auto cell = [&](int axis) { return ToInt((point[axis] - origin[axis]) / scale[axis]); };
    // This must come before Height(), which indexes the bytes without a check of its own.
    if (!IsCell(cell(0)) || !IsCell(cell(1))) return std::nullopt;
    const int height = terrain.Height(cell(0), cell(1));
    // Equal heights count as covered. For the point at height 24 and `mins_z` 0, a cell of 30
    // covers it, and the surface returned is -4096 + 30 * 4 = -3976.
    if (height < ToInt(double{mins_z} + cell(2))) return std::nullopt;
    return origin.z + static_cast<float>(height) * scale.z;
}

// The length of the drop over the start's clearance, in whole units. The order is deliberate: a move
// that ends below the surface counts as completed, with its end lifted onto it.
float DropFraction(float start_z, float end_z, float top) {
    // Rounding gives a start within less than half a unit of the surface no clearance, and the
    // test below then avoids a division by zero. From 100 over a surface at 50, an end at 40 gives
    // 60 / 50 = 1.2, which the caller cuts to 1.
    const float clearance = std::abs(std::round(start_z - top));
    return clearance == 0 ? 0 : std::abs(std::round(start_z - end_z)) / clearance;
}

void Env_Load_f() {
    if (Cmd_Argc() == 2 && env_engine.on()) {
        Env_LoadFile(Cmd_Argv(1));
    } else if (Cmd_Argc() != 1) {
        Con_Printf("Usage: loadenv envname\n");
    } else if (state.path.empty()) {
        Con_Printf("Error: No env has been set\n");
    } else {
        Con_Printf("Current env: %s\n", state.path.c_str());
    }
}

void Env_Placement_f() {
    Con_Printf("x/y/z: %f %f %f\n", env_x.value, env_y.value, env_z.value);
    Con_Printf("sx/sy/sz: %f %f %f\n", env_sx.value, env_sy.value, env_sz.value);
}

}  // namespace

Vec3 Env_Origin() { return {env_x.value, env_y.value, env_z.value}; }

Vec3 Env_Scale() { return {env_sx.value, env_sy.value, env_sz.value}; }

void Env_Init() {
    Cvar_RegisterVariables({&env_engine, &env_dist, &env_detaildist, &env_x, &env_y, &env_z, &env_sx, &env_sy, &env_sz,
                            &env_hiddenworld, &env_sdetail, &env_stex, &env_compiled});
    Cmd_AddCommands({{"loadenv", Env_Load_f}, {"env", Env_Placement_f}});
}

void Env_LoadFile(std::string_view path) {
    if (!env_engine.on()) return;
    // Stored before the file is read, so "loadenv" without a name also shows a path that failed to
    // load.
    state.path = path;
    const std::optional<Bytes> data = COM_LoadFile(path);
    if (!data) {
        Con_Printf("----- NO buff -----\n");
    } else if (Env_AttachTerrain(Mod_World(), *data)) {
        Con_Printf("----- ENV Environment loaded -----\n");
    } else if (data->size() < kTerrainBytes) {
        Con_Printf("Couldn't load %s\n", state.path.c_str());
    }
}

// Every refusal comes before the first allocation, so it leaves the model and the hunk as they
// were. A model keeps the first terrain it gets; a second load does not replace the heights.
bool Env_AttachTerrain(model_t* model, std::span<const uint8_t> data) {
    if (!model) {
        Con_Printf("Not env model loaded error\n");
        return false;
    }
    if (model->terrain) {
        Con_Printf("Model already has enviroment\n");
        return false;
    }
    if (data.size() < kTerrainBytes) {
        Con_Printf("Terrain file is too short (%zu bytes, should be %zu)\n", data.size(), kTerrainBytes);
        return false;
    }
    const std::string base(COM_FileBase(model->name));
    Con_Printf("mod name %s\n", base.c_str());

    constexpr ModelPictures::Options kOptions = {.mipmap = true, .complain = true};
    envterrain_t& terrain = Hunk_New<envterrain_t>("terrain");
    // The span must not point into the caller's data: Env_LoadFile frees its buffer on return,
    // while the terrain stays with the model.
    terrain.heights = Hunk_Copy(data.first(kTerrainBytes), "terrain");
    terrain.texnum = Mod_Pictures().FindTexture("terra/terra_" + base, kOptions);
    terrain.detail_texnum = Mod_Pictures().FindTexture("terra/detail_" + base, kOptions);
    // Counted up before use, so the first terrain gets 1 and none shares the 0 of a default
    // record.
    terrain.serial = ++state.attached;
    model->terrain = &terrain;
    return true;
}

bool Env_IsActive() { return env_engine.on() && WorldTerrain(); }

TerrainTrace Env_ClipTraceToTerrain(Vec3 start, Vec3 end, float mins_z) {
    TerrainTrace result;
    trace_t& trace = result.trace;
    trace.endpos = end;
    trace.stopcontents = trace.lastcontents = Contents::Empty;

    const envterrain_t* const terrain = WorldTerrain();
    const std::optional<float> top = terrain ? CoveringHeight(*terrain, end, mins_z) : std::nullopt;
    // Without a covering cell the result is a clear move: fraction 1, the end as given, and the
    // footing unchanged.
    if (!top) return result;

    trace.endpos.z = *top;
    trace.plane.normal = {0, 0, 1};
    trace.lastcontents = Contents::Solid;
    // A start below the surface gets fraction 0 and so ends as Grounded, yet its end is still
    // lifted to the surface.
    trace.startsolid = *top > start.z;
    if (trace.startsolid) trace.stopcontents = Contents::Solid;
    trace.fraction = trace.startsolid ? 0 : DropFraction(start.z, end.z, *top);

    if (trace.fraction > 1) {
        trace.fraction = 1;
        result.footing = TerrainFooting::Airborne;
    } else if (!(trace.fraction >= kLeastFraction)) {
        trace.fraction = 0;
        result.footing = TerrainFooting::Grounded;
    }
    return result;
}
