/*
 * Samples the floor on a grid of cells, links neighbouring floor points that pass a walk test, and
 * draws those links as lines. WP_Fill has to run first, because until then no cell has a floor and
 * no link can form. WP_DrawLinks then tests the neighbours of one random cell per call, so the map
 * in the shared cells array grows over many calls.
 */
#include "ui/hud/waypoints.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/math.h"
#include "core/random.h"
#include "effects/sparks.h"
#include "model/point_contents.h"

namespace {

constexpr int kGridSize = 50;
constexpr float kCellSize = 160;
constexpr float kGridCorner = -8000;
constexpr float kHeightAboveFloor = 16;
constexpr float kLongestLink = 190;
constexpr float kClearance = 64;

struct wpcell_t {
    Vec3 floor_point;
    bool has_floor = false;
    std::array<const wpcell_t*, 8> links{};  // The same neighbour may be there more than once.
    size_t link_count = 0;

    // With eight links stored, further ones are dropped silently, and repeats use up places too.
    void Link(const wpcell_t& other) {
        if (link_count < links.size()) links[link_count++] = &other;
    }
};

std::array<std::array<wpcell_t, kGridSize>, kGridSize> cells;

void WP_FillCell(int row, int column, float probe_height) {
    const LineTrace down =
        TraceToFloor({row * kCellSize + kGridCorner, column * kCellSize + kGridCorner, probe_height});
    // Replacing the whole cell also puts link_count back to 0, which is how a refill drops the old
    // links.
    cells[row][column] = {.floor_point = down.impact + Vec3{0, 0, kHeightAboveFloor}, .has_floor = down.hit()};
}

bool HasRoomAround(Vec3 point) {
    constexpr Vec3 kCorners[] = {{1, 1, 0}, {-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}};
    return std::all_of(std::begin(kCorners), std::end(kCorners),
                       [&](Vec3 corner) { return CL_PointContents(point + corner * kClearance) == Contents::Empty; });
}

bool WP_LinkTest(const wpcell_t& a, const wpcell_t& b) {
    if (!a.has_floor || !b.has_floor || Chase_TraceLineEntities(a.floor_point, b.floor_point).hit()) return false;
    const Vec3 apart = a.floor_point - b.floor_point;
    // Straight neighbours are 160 apart on the plane, so a height difference of about 102 still
    // passes.
    if (VectorLength(apart) > kLongestLink) return false;

    const float depth = std::abs(apart.z) <= 16 ? 64 : 32;
    const Vec3 beyond = a.floor_point + apart / 2;
    return Chase_TraceLineEntities(beyond, beyond - Vec3{0, 0, depth}).hit() && HasRoomAround(b.floor_point);
}

void WP_LinkStep() {
    constexpr struct {
        int row, column;
    } kNeighbours[] = {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}, {0, -1}, {0, 1}};

    // The leading 1 keeps row - 1 and column - 1 from going below 0. A draw equal to kRandomMax
    // gives 1 + 48 = 49, whose neighbour at 50 the loop skips.
    const int column = 1 + Random() * (kGridSize - 2) / kRandomMax;
    const int row = 1 + Random() * (kGridSize - 2) / kRandomMax;
    wpcell_t& cell = cells[row][column];
    for (const auto& step : kNeighbours) {
        if (row + step.row == kGridSize || column + step.column == kGridSize) continue;
        wpcell_t& neighbour = cells[row + step.row][column + step.column];
        if (!WP_LinkTest(cell, neighbour)) continue;
        cell.Link(neighbour);
        neighbour.Link(cell);
    }
}

}  // namespace

void WP_Fill(float probe_height) {
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) WP_FillCell(row, column, probe_height);
    }
}

void WP_DrawLinks() {
    WP_LinkStep();
    for (const auto& row : cells) {
        for (const wpcell_t& cell : row) {
            for (const wpcell_t* const other : std::span(cell.links).first(cell.link_count)) {
                // Drawn by lot per stored link, so a pair linked both ways has two chances in a
                // call.
                if (RandomFraction() < 0.1f) Part_ColoredLine(cell.floor_point, other->floor_point, Splat(255));
            }
        }
    }
}
