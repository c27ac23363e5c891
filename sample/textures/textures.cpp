// Writes the wall textures, and the pictures that the renderer lays over walls and over the view.
#include "sample/textures/textures.h"

#include <algorithm>

#include "sample/game.h"
#include "sample/textures/material.h"

namespace sample {
namespace {

// Bakes the materials into picture files, paints the overlays, and lists the same materials by
// name and size for the maps. The lists and the files are drawn from the same tables, so a
// material added to a table reaches both. The highland materials go another way: they are reduced
// to a palette and packed into one WAD.
constexpr int kPixelsPerUnit = 2;
constexpr kit::TgaFormat kOpaque{.alpha = false};

// The drifting clouds of the sky's front layer are on the left, and what lies behind them on the right.
constexpr int kSkyLayerSize = 128;
// With no function for its points, this may go to AddReferences but not to WriteImages; SkyLayers
// paints it instead.
constexpr Material kSky{"sky_dusk", 2 * kSkyLayerSize, kSkyLayerSize, nullptr};

Point Middle(int x, int y) { return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}; }

kit::Color SkyLayers(int x, int y) {
    const Point p = Middle(x, y);
    // The right half needs no shift back to 0, as the noise repeats every kSkyLayerSize units.
    if (x >= kSkyLayerSize)
        return ToColor(Lerp({70, 108, 168}, {140, 150, 190}, Smooth(0.35f, 1, Mottle({p.y, p.x}, kSkyLayerSize))));
    // Compares the cloud with its neighbour towards the sun. Where it is denser by 0.1 it is fully
    // lit, and where it is thinner by 0.15 it is fully in shade.
    const float cloud = Mottle(p, kSkyLayerSize), sunward = Mottle({p.x - 3, p.y - 2}, kSkyLayerSize);
    return ToColor(Lerp({196, 168, 172}, {255, 226, 184}, Clamp01(0.6f + 4 * (cloud - sunward))),
                   0.9f * Smooth(0.48f, 0.85f, cloud));
}

// Mid-grey leaves the wall beneath as it is.
kit::Color Caustics(int x, int y) {
    const Point p = Middle(x, y);
    // From 116 between the lines to 186 on them, so the wall is slightly dimmed except where light
    // gathers.
    return ToColor(Splat(116 + 70 * Smooth(2, 0, Cobbles(p, 8, 128).edge)));
}

// Middling values of both noises add up to 128, so the grain darkens about as much as it
// brightens.
kit::Color Grit(int x, int y) { return ToColor(Splat(88 + 56 * Mottle(Middle(x, y), 64) + 24 * Hash(x, y))); }

kit::Color Crosshair(int x, int y) {
    const Point p{Middle(x, y).x - 16, Middle(x, y).y - 16};
    // A ring of radius 9, broken wherever it comes within 3 pixels of either axis, which leaves
    // four arcs around the dot.
    const float ring = Inside(std::abs(Radius(p) - 9) - 0.8f) * Inside(3 - std::min(std::abs(p.x), std::abs(p.y)));
    return ToColor(Splat(255), std::max(ring, Inside(Radius(p) - 1.6f)));
}

void AddReferences(std::vector<kit::Texture>& textures, std::span<const Material> materials) {
    for (const Material& material : materials) {
        // The size is in world units, not in pixels of the file, which has kPixelsPerUnit times as
        // many each way.
        textures.push_back({.name = material.name, .image = {material.width, material.height}, .external = true});
    }
}

void WriteImages(const Game& game, std::span<const Material> materials) {
    for (const Material& material : materials) {
        std::string path = std::string("textures/") + material.name;
        // Windows allows no asterisk in a file name. Only the path changes: the maps still refer
        // to the material by its own name.
        std::ranges::replace(path, '*', '#');
        const BakedMaterial baked = Bake(material, kPixelsPerUnit);
        game.Write(path + ".tga", kit::TgaFile(baked.color, kOpaque));
        if (!baked.glow.pixels.empty()) game.Write(path + "_luma.tga", kit::TgaFile(baked.glow, kOpaque));
    }
}

}  // namespace

std::vector<kit::Texture> SharedTextures() {
    std::vector<kit::Texture> textures;
    for (const auto materials : {Stonework(), Furnishings(), Liquids(), std::span(&kSky, 1)})
        AddReferences(textures, materials);
    return textures;
}

std::vector<kit::Texture> HighlandTextures() {
    std::vector<kit::Texture> textures;
    AddReferences(textures, Highland());
    return textures;
}

void MakeTextures(Game& game) {
    for (const auto materials : {Stonework(), Furnishings(), Liquids()}) WriteImages(game, materials);

    std::vector<kit::Texture> highland;
    // One pixel per unit here, so that the pictures in the WAD have the very sizes that
    // HighlandTextures reports.
    for (const Material& material : Highland())
        highland.push_back({material.name, kit::Quantize(Bake(material, 1).color)});
    game.Write(std::string("textures/") + kHighlandWad, kit::Wad3File(highland));

    // The sky and the crosshair keep their alpha, which holds the gaps between the clouds and the
    // shape of the cross; the others are written without it.
    game.Write("textures/sky_dusk.tga", kit::TgaFile(kit::Image::Painted(kSky.width, kSky.height, SkyLayers)));
    game.Write("textures/shiny.tga", kit::TgaFile(kit::Image::Painted(128, 128, Caustics), kOpaque));
    game.Write("textures/detail.tga", kit::TgaFile(kit::Image::Painted(64, 64, Grit), kOpaque));
    game.Write("textures/detail_ridge.tga", kit::TgaFile(kit::Image::Painted(64, 64, Grit), kOpaque));
    game.Write("textures/crosshair.tga", kit::TgaFile(kit::Image::Painted(32, 32, Crosshair)));
}

}  // namespace sample
