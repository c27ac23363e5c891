/*
 * Draws a small map of the floors around the player, seen from above, one point for each cell of a
 * grid. Probes traced down from the player's height fill the grid, either all at once on
 * "runautomap" or bit by bit while the map is shown. Each draw plots the grid as it stands and
 * only then refines or refills it, so new depths appear with the next draw. The filling, the
 * drawing and the waypoint fill share one state, including the height of the latest probes.
 */
#include "ui/hud/automap.h"

#include <array>
#include <optional>

#include "core/cmd.h"
#include "core/console.h"
#include "core/random.h"
#include "scene/entity.h"
#include "ui/hud/waypoints.h"
#include "video/batch.h"

namespace {

// Rows run along the world's x and columns along its y. On the screen, rows go to the left and columns down.
constexpr int kGridSize = 200;
// The grid covers 200 * 40 = 8000 units each way, from -4000 up to 4000.
constexpr float kCellSize = 40;
constexpr float kGridCorner = -4000;
// A probe that hits nothing ends with the full fraction of 1, and DrawMap leaves such cells out.
constexpr float kNoFloor = 1;
constexpr int kPassesBetweenRefills = 50;

// The values of "minimap" that do more than show the map.
constexpr float kRefineMode = 2;
constexpr float kRefillMode = 3;
// From this value on, "runautomap" fills the waypoints instead of the map.
constexpr float kFirstWaypointMode = 5;

cvar_t minimap{"minimap", "0"};

struct {
    std::array<std::array<float, kGridSize>, kGridSize> depths{};  // The fraction of each cell's probe.
    float probe_height = 0;
    int passes_since_refill = 0;
} automap;

struct Cell {
    int row;
    int column;

    // Refers straight into the shared grid without a check, so row and column must be in range, as
    // CellAt ensures.
    float& depth() const { return automap.depths[row][column]; }
};

struct MapPoint {
    float x;
    float y;
};

// The world's x is mirrored: an origin of x = 0 and y = 400 gives 200 - 100 = 100 across and 4400
// / 40 = 110 down.
MapPoint PlayerOnMap() {
    const Vec3 origin = CL_ViewEntity().origin;
    return {kGridSize - (origin.x - kGridCorner) / kCellSize, (origin.y - kGridCorner) / kCellSize};
}

// Undoes the mirroring of PlayerOnMap, so the point (100, 110) is row 100, column 110. None if the
// point is off the grid.
std::optional<Cell> CellAt(MapPoint point) {
    const Cell cell{ToInt(kGridSize - point.x), ToInt(point.y)};
    if (cell.row < 0 || cell.row >= kGridSize || cell.column < 0 || cell.column >= kGridSize) return std::nullopt;
    return cell;
}

void Probe(Cell cell) {
    const Vec3 above{cell.row * kCellSize + kGridCorner, cell.column * kCellSize + kGridCorner, automap.probe_height};
    // A probe that starts inside solid ground finds its floor at once.
    const LineTrace trace = TraceToFloor(above);
    cell.depth() = trace.startsolid ? 0 : trace.fraction;
}

// Traces all 40,000 cells in one go. The probes start at the player's present height, so floors
// above it are not found.
void AutoMap_Fill() {
    Con_Printf("filling automap..\n");
    automap.probe_height = CL_ViewEntity().origin.z;
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) Probe({row, column});
    }
}

void AutoMap_Run_f() {
    if (minimap.value < kFirstWaypointMode) return AutoMap_Fill();
    Con_Printf("filling wpmap..\n");
    // The height is that of the last fill or refinement, or 0 if there was none.
    WP_Fill(automap.probe_height);
}

void WP_Start_f() { Con_Printf("Init WP Matrix\n"); }

// The half moves the point from the pixel's corner to its middle.
void Plot(int x, int y, Color color) { Batch_Points(1)[0] = {{x + 0.5f, y + 0.5f, 0}, {}, color}; }

void DrawMap(MapPoint player) {
    const DrawScope scope;
    gl_state.texture = 0;
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            const float depth = automap.depths[row][column];
            // The deeper the floor lies below the probes, the higher the value.
            if (depth != kNoFloor) Plot(kGridSize - row, column, MakeColor(Splat(depth)));
        }
    }
    constexpr MapPoint kCross[] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const MapPoint arm : kCross) Plot(ToInt(player.x + arm.x), ToInt(player.y + arm.y), kWhite);
}

// One random cell within two cells of the player is probed again per draw, so the surroundings
// catch up gradually at little cost.
void RefineNear(MapPoint player) {
    automap.probe_height = CL_ViewEntity().origin.z;
    const float y = player.y - 2 + RandomFraction() * 4;
    const float x = player.x - 2 + RandomFraction() * 4;
    if (const std::optional<Cell> cell = CellAt({x, y})) Probe(*cell);
}

// Refills when the player stands on a cell without a floor. The count stops at 51, and a refill
// needs more than 50, so at least 51 draws lie between two of them; after that, chance spreads the
// moment further.
void RefillWhenLost(MapPoint player) {
    if (automap.passes_since_refill <= kPassesBetweenRefills) ++automap.passes_since_refill;
    const std::optional<Cell> cell = CellAt(player);
    if (!cell || cell->depth() != kNoFloor) return;
    if (RandomFraction() >= 0.5f || automap.passes_since_refill <= kPassesBetweenRefills) return;
    automap.passes_since_refill = 0;
    AutoMap_Fill();
}

}  // namespace

void AutoMap_Init() {
    Cmd_AddCommand("runautomap", AutoMap_Run_f);
    Cvar_RegisterVariable(minimap);
    Cmd_AddCommand("wpstart", WP_Start_f);
}

void AutoMap_Draw() {
    // The links do not depend on "minimap", so they come before its check.
    WP_DrawLinks();
    if (!minimap.on()) return;

    const MapPoint player = PlayerOnMap();
    DrawMap(player);
    // The modes are compared exactly, so other values that are on just show the map.
    if (minimap.value == kRefineMode) RefineNear(player);
    if (minimap.value == kRefillMode) RefillWhenLost(player);
}
