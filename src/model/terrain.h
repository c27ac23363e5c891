// The heightmap terrain that a map may carry: its heights, its placement, and traces against it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/cvar.h"
#include "model/trace.h"

inline constexpr int kTerrainSize = 514;  // cells on each axis

// Lives on the hunk, and goes with its map.
struct envterrain_t {
    std::span<const uint8_t> heights;
    int texnum = 0;
    int detail_texnum = 0;
    int serial = 0;  // differs for every terrain attached in a run, so that a compiled mesh can tell it is stale

    int Height(int x, int y) const { return heights[x * kTerrainSize + y]; }
};

extern cvar_t env_engine;
extern cvar_t env_dist;
extern cvar_t env_hiddenworld;
extern cvar_t env_sdetail;
extern cvar_t env_stex;
extern cvar_t env_compiled;

// Cell (x, y) of height h is at origin + (x, y, h) * scale.
Vec3 Env_Origin();
Vec3 Env_Scale();

// Registers the variables and the commands "loadenv" and "env".
void Env_Init();

// While "env_engine" is set, attaches the file's heights to Mod_World().
void Env_LoadFile(std::string_view path);

// False, and a console line, when the model cannot take a terrain or the data is too short.
bool Env_AttachTerrain(model_t* model, std::span<const uint8_t> data);

// Whether "env_engine" is set and the world has a terrain.
bool Env_IsActive();

// What a terrain trace says about the mover's on-ground flag.
enum class TerrainFooting { Unchanged, Airborne, Grounded };

struct TerrainTrace {
    trace_t trace;
    TerrainFooting footing = TerrainFooting::Unchanged;
};

// Tests the end of a move against the world's terrain; without one the move is clear. `mins_z` is the bottom of the
// mover's box, 0 for a point. The caller applies the footing, and flashes at the end when the fraction is below 1.
TerrainTrace Env_ClipTraceToTerrain(Vec3 start, Vec3 end, float mins_z = 0);
