// What is seen from the ridge: the terrain with its texture, the clouds in the valleys, and the skybox.
#include <algorithm>

#include "sample/game.h"
#include "sample/levels/ridge.h"
#include "sample/textures/material.h"

namespace sample {
namespace ridge {
namespace {

// These repeat the terrain's placement in maps/cfgs/ridge.cfg.
constexpr int kCells = 514;
constexpr float kCellSize = 16;
// A byte thus covers heights from -1100 to 1450, in steps of 10.
constexpr float kHeightUnit = 10;
// Half of 514 * 16 = 8224 on either side, so the terrain is centred on the map's origin.
constexpr Vec3 kCorner{-4112, -4112, -1100};

// The terrain catches a player who is within 24 of its height units, so under the walks it stays well below them.
constexpr float kCrest = -300;
constexpr float kValley = -1000;

// Gives 1 where Mottle is 0.5 and falls away on both sides, which turns soft blotches into crest
// lines: 0.25 and 0.75 both give 0.5.
float Crests(Point p, float period) { return 1 - std::abs(2 * Mottle(p, period) - 1); }

float GroundHeight(Point p) {
    // The distance to a line on the y axis from -1100 to 1100, so the high ground is a long ridge
    // and not a cone.
    const float from_spine = Radius({p.x, std::max(std::abs(p.y) - 1100, 0.f)});
    const float spine = (kCrest - kValley) * Smooth(1500, 100, from_spine) * (0.72f + 0.28f * Mottle(p, 3000));
    // Nothing is added within 1000 of that line, which keeps the far mountains out from under the
    // walks.
    const float ranges = 2300 * Smooth(1000, 2100, from_spine) * (0.3f + 0.7f * Crests(p, 15000)) *
                         (0.5f + 0.5f * Mottle({p.y, p.x}, 9000));
    return kValley + spine + ranges;
}

// The file holds a row for every x. The texture has x running down it too.
Point CellPoint(float column, float row) { return {kCorner.x + row * kCellSize, kCorner.y + column * kCellSize}; }

uint8_t HeightByte(int column, int row) {
    const float height = GroundHeight(CellPoint(static_cast<float>(column), static_cast<float>(row)));
    // Clamped before the cast, because converting a float that doesn't fit the byte is undefined.
    // A height of -300 gives 80.
    return static_cast<uint8_t>(std::clamp((height - kCorner.z) / kHeightUnit, 0.f, 255.f));
}

kit::Color GroundColor(int column, int row) {
    constexpr float kCellsPerPixel = kCells / 512.f, kStep = 24;
    const Point p = CellPoint(static_cast<float>(column) * kCellsPerPixel, static_cast<float>(row) * kCellsPerPixel);
    const float height = GroundHeight(p), patch = Mottle(p, 900) - 0.5f;
    // The slope is taken from the change in height over 24 units: ground that rises 24 towards +x
    // gives about (-0.71, 0, 0.71).
    const Vec3 normal =
        Normalized({height - GroundHeight({p.x + kStep, p.y}), height - GroundHeight({p.x, p.y + kStep}), kStep});

    Vec3 ground = Lerp(Vec3{78, 104, 58} * (1 + 0.6f * patch), Vec3{124, 118, 112} * (1 + 0.4f * patch),
                       std::max(Smooth(0.6f, 0.4f, normal.z), Smooth(-200, 100, height + 300 * patch)));
    // Snow prefers level ground: the slope term adds 90 where normal.z is 1 and takes 90 away
    // where it is 0.4.
    ground = Lerp(ground, {232, 236, 244}, Smooth(340, 440, height + 400 * patch + 300 * (normal.z - 0.7f)));
    return ToColor(Multiply(ground, kSkylight * 0.7f + kSunlight * (0.8f * std::max(Dot(normal, kTowardsSun), 0.f))));
}

// One repeat covers the whole plane, so it fades out before the edge.
kit::Color ValleyClouds(int x, int y) {
    const Point p{static_cast<float>(x) - 128, static_cast<float>(y) - 128};
    const float cloud = Mottle(p, 110), sunward = Mottle({p.x + 1, p.y + 1}, 110);
    return ToColor(Lerp({206, 206, 222}, {255, 244, 230}, Clamp01(0.5f + 5 * (cloud - sunward))),
                   0.9f * Smooth(0.25f, 0.7f, cloud) * Smooth(126, 90, Radius(p)));
}

Vec3 SkyColor(Vec3 direction) {
    const float up = std::max(direction.z, 0.f), to_sun = Dot(direction, Normalized(kTowardsSun));
    Vec3 color = Lerp({132, 164, 212}, {52, 96, 176}, Smooth(0.15f, 0.9f, up));
    // The clamp to zero matters because the power is even: without it a second glare would appear
    // opposite the sun.
    color = Lerp(color, {255, 250, 228}, std::pow(std::max(to_sun, 0.f), 24.f));

    // Projects the direction onto a flat layer of cloud. Adding 0.2 avoids a division by zero at
    // the horizon.
    const Point overhead{direction.x / (up + 0.2f), direction.y / (up + 0.2f)};
    const float cloud = Mottle(overhead, 5), sunward = Mottle({overhead.x + 0.08f, overhead.y + 0.06f}, 5);
    color = Lerp(color, Lerp({196, 198, 216}, {255, 246, 232}, Clamp01(0.6f + 4 * (cloud - sunward))),
                 0.9f * Smooth(0.52f, 0.82f, cloud));
    // Comes last so that clouds and glare fade too. At the horizon and below it the result is
    // kHaze itself, the colour of the map's fog.
    return Lerp(kHaze * 255, color, Smooth(0, 0.28f, up));
}

// Pixels run along `right` and rows along `down`. In the table below `right` equals Cross(forward,
// -down); a face that broke this would be mirrored.
struct SkyFace {
    const char* suffix;
    Vec3 forward;
    Vec3 right;
    Vec3 down;
};

constexpr SkyFace kSkyFaces[] = {
    {"ft", {1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {"bk", {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
    {"rt", {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {"lf", {0, -1, 0}, {-1, 0, 0}, {0, 0, -1}},
    {"up", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {"dn", {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
};

kit::Image SkyPicture(const SkyFace& face) {
    const int size = face.forward.z < 0 ? 16 : 256;  // Below the horizon there is only haze.
    // Both ends are included: of 256 pixels, 0 gives -1 and 255 gives 1. Neighbouring faces
    // therefore share the directions along their common edge, and no seam shows.
    const auto across = [size](int pixel) { return 2 * static_cast<float>(pixel) / static_cast<float>(size - 1) - 1; };
    return kit::Image::Painted(size, size, [&](int x, int y) {
        return ToColor(SkyColor(Normalized(face.forward + face.right * across(x) + face.down * across(y))));
    });
}

}  // namespace
}  // namespace ridge

void MakeRidgeScenery(Game& game) {
    using namespace ridge;
    constexpr kit::TgaFormat kOpaque{.alpha = false};
    // One byte for each cell, with no header to tell the size, so a reader must be given kCells by
    // other means.
    game.Write("maps/ridge.raw", kit::IndexedImage::Painted(kCells, kCells, HeightByte).pixels);
    game.Write("textures/terra_ridge.tga", kit::TgaFile(kit::Image::Painted(512, 512, GroundColor), kOpaque));
    game.Write("textures/clouds.tga", kit::TgaFile(kit::Image::Painted(256, 256, ValleyClouds)));
    for (const SkyFace& face : kSkyFaces) {
        game.Write(std::string("gfx/env/") + kSkybox + face.suffix + ".tga", kit::TgaFile(SkyPicture(face), kOpaque));
    }
}

}  // namespace sample
