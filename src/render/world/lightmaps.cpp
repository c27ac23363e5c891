// Packs, lights and uploads the lightmaps, and builds the polygons that point into them.
#include "render/world/lightmaps.h"

#include <vector>

#include "core/error.h"
#include "model/model.h"
#include "render/light.h"
#include "render/variables.h"
#include "scene/client_state.h"
#include "scene/lights.h"
#include "scene/variables.h"
#include "scene/view.h"
#include "video/textures.h"

namespace {

// Also the number of textures reserved, as block n is shown by texture first_texture + n.
constexpr int kMaxBlocks = 512;
// Of a block. A map may hold faces whose lightmaps are as wide as this, or taller: those are refused here.
constexpr int kSide = 128;

// A sample times a style's value, divided by this, is a texel: samples from 128 up show the texture as it was painted.
constexpr float kLightPerTexelLevel = 128;

// One square lightmap texture, with its texels kept in memory so that a surface can be relit in
// place. The rows from dirty_top up to, but not including, dirty_bottom await upload. A top of 128
// with a bottom of 0 means none.
struct Block {
    std::array<int, kSide> heights = {};  // how far each column is filled
    int lowest = 0;                       // of those
    std::vector<Color> texels = std::vector<Color>(kSide * kSide);
    int dirty_top = kSide;
    int dirty_bottom = 0;
};

// The light array is shared scratch space: each R_BuildLightMap overwrites the part it needs, so
// nothing in it lasts from one surface to the next.
struct {
    std::vector<Block> blocks;
    int first_texture = 0;
    std::array<Vec3, kSide * kSide> light;  // of the surface being built
} lightmaps;

// Takes the lowest place in the block.
bool Place(Block& block, bspsurface_t& surface) {
    const int width = surface.LightmapWidth();
    const int height = surface.LightmapHeight();
    // A quick refusal, before the search: no place can start below the lowest column.
    if (block.lowest + height > kSide) return false;
    int best = kSide;
    // The bound keeps the last column free: a width of 17 may start at 0 to 110 and so reaches
    // column 126 at most. A width of 128 would find no place in any block, which is why BuildModel
    // refuses it.
    for (int x = 0; x < kSide - width; ++x) {
        const int top = *std::max_element(&block.heights[x], &block.heights[x + width]);
        // Of equally low places the leftmost wins.
        if (top >= best) continue;
        best = top;
        surface.light_s = x;
    }
    // If the search found nothing, best is still 128 and this refuses too, before light_s is used.
    if (best + height > kSide) return false;
    surface.light_t = best;
    // All columns under the lightmap rise to its far edge, and gaps beneath it are given up: over
    // columns filled to 4 and 10, a height of 5 raises both to 15.
    std::fill_n(&block.heights[surface.light_s], width, best + height);
    block.lowest = *std::min_element(block.heights.begin(), block.heights.end() - 1);  // the last column stays empty
    return true;
}

// Tries the blocks from the first for each surface, so small lightmaps still fill holes in early
// blocks. A block is added only when all before it have refused. The surface keeps the number of
// the block that took it.
void AllocBlock(bspsurface_t& surface) {
    for (int number = 0; number < kMaxBlocks; ++number) {
        if (number == std::ssize(lightmaps.blocks)) lightmaps.blocks.emplace_back();
        surface.lightmaptexturenum = number;
        if (Place(lightmaps.blocks[number], surface)) return;
    }
    Host_Error("AllocBlock: full, %i unable to find room for %i by %i lightmap", kMaxBlocks, surface.LightmapWidth(),
               surface.LightmapHeight());
}

void AddStyles(const bspsurface_t& surface, std::span<Vec3> light) {
    // The samples hold one whole lightmap for each style, one after the other, at three bytes a
    // luxel. The pointer runs on from style to style: a lightmap of 4 by 3 takes 36 bytes of each.
    const uint8_t* sample = surface.samples;
    for (const uint8_t style : surface.styles) {
        // The first empty slot ends the list, so styles after a gap are not read.
        if (!sample || style == kNoLightStyle) return;
        const auto scale = static_cast<float>(r_style_values[style]);
        for (Vec3& luxel : light) {
            luxel += Vec3{sample[0] * scale, sample[1] * scale, sample[2] * scale};
            sample += 3;
        }
    }
}

// Expects the origin in the model's space, like the plane and the texture vectors. Adds to the
// light already there.
void AddDynamicLight(const bspsurface_t& surface, const dlight_t& source, Vec3 origin, std::span<Vec3> light) {
    const float height = surface.plane->DistanceTo(origin);
    const float strength = source.radius - std::abs(height);
    // How far from the foot the light still exceeds its minimum. With radius 200, height 50 and
    // minlight 32, the strength is 150 and the reach 118: a luxel at distance 100 gets 50 times
    // the colour, one at 118 gets none.
    const float reach = strength - source.minlight;
    if (reach <= 0) return;

    const Vec3 foot = origin - surface.plane->normal * height;
    // Measured from the lightmap's first luxel, so that luxel x lies at x * kLuxelSize.
    const float s = surface.texinfo->vecs[0].Project(foot) - static_cast<float>(surface.texturemins[0]);
    const float t = surface.texinfo->vecs[1].Project(foot) - static_cast<float>(surface.texturemins[1]);
    const Vec3 color = source.color * kNormalStyleValue;
    const int width = surface.LightmapWidth();
    for (int y = 0; y < surface.LightmapHeight(); ++y) {
        const float down = std::abs(t - static_cast<float>(y * kLuxelSize));
        // The distance below is never less than down, so the whole row is out of reach.
        if (down >= reach) continue;
        for (int x = 0; x < width; ++x) {
            // An octagon is near enough to a circle.
            const float across = std::abs(s - static_cast<float>(x * kLuxelSize));
            // For 30 across and 40 down this gives 55, where the true distance is 50.
            const float distance = std::max(across, down) + std::min(across, down) / 2;
            if (distance < reach) light[y * width + x] += color * (strength - distance);
        }
    }
}

void R_AddDynamicLights(const bspsurface_t& surface, const BrushPlacement& placement, std::span<Vec3> light) {
    for (int i = 0; i < kMaxDlights; ++i) {
        const dlight_t& source = cl_dlights[i];
        if ((surface.dlightbits & DlightBit(i)) != 0 && source.IsLive(cl.time)) {
            AddDynamicLight(surface, source, placement.ToModel(source.origin), light);
        }
    }
}

// Replaces the surface's texels in memory only. They show once R_UploadLightmaps has sent the
// rows.
void Store(const bspsurface_t& surface, std::span<const Vec3> light) {
    const auto level = [](float sum) {
        // A sum of 12800 becomes 100. One of 40000 would be 312 and is held at 255, as it would
        // wrap round in a byte.
        return static_cast<uint8_t>(std::clamp(ToInt(sum / kLightPerTexelLevel), 0, 255));
    };
    const auto texel = [&](Vec3 luxel) { return Color{level(luxel.x), level(luxel.y), level(luxel.z)}; };
    Block& block = lightmaps.blocks[surface.lightmaptexturenum];
    const int width = surface.LightmapWidth();
    const int height = surface.LightmapHeight();
    for (int y = 0; y < height; ++y) {
        std::ranges::transform(light.subspan(y * width, width),
                               &block.texels[(surface.light_t + y) * kSide + surface.light_s], texel);
    }
    // One range covers all changes: rows 0 to 9 and 100 to 109 make the block send 0 to 109.
    block.dirty_top = std::min(block.dirty_top, surface.light_t);
    block.dirty_bottom = std::max(block.dirty_bottom, surface.light_t + height);
}

// Slots past the last style stay 0, so comparing two results shows just whether a style in use has
// changed its value.
std::array<int, kMaxSurfaceStyles> StyleValues(const bspsurface_t& surface) {
    std::array<int, kMaxSurfaceStyles> values = {};
    for (int i = 0; i < kMaxSurfaceStyles && surface.styles[i] != kNoLightStyle; ++i) {
        values[i] = r_style_values[surface.styles[i]];
    }
    return values;
}

void R_BuildLightMap(bspsurface_t& surface, const BrushPlacement& placement) {
    // These two record what the texels are about to hold. R_RenderDynamicLightmaps compares them
    // with the present state to decide on a rebuild.
    surface.cached_light = StyleValues(surface);
    surface.cached_dlight = surface.dlightframe == r_view.framecount;

    const std::span<Vec3> light = std::span(lightmaps.light).first(surface.LightmapWidth() * surface.LightmapHeight());
    const bool fully_lit = cl.worldmodel->lightdata.empty() && !mod_tenebrae.on();
    std::ranges::fill(light, Splat(fully_lit ? 255 * kNormalStyleValue : 0));
    if (!cl.worldmodel->lightdata.empty()) AddStyles(surface, light);
    if (surface.cached_dlight) R_AddDynamicLights(surface, placement, light);
    Store(surface, light);
}

PolyVertex MakeCorner(const bspsurface_t& surface, Vec3 position) {
    const texinfo_t& texinfo = *surface.texinfo;
    const float s = texinfo.vecs[0].Project(position);
    const float t = texinfo.vecs[1].Project(position);
    // A sample lies in the middle of its texel.
    const auto in_block = [](float texels, int first_texel, int first_luxel) {
        return ((texels - static_cast<float>(first_texel)) / kLuxelSize + static_cast<float>(first_luxel) + 0.5f) /
               kSide;
    };
    return {position, s / static_cast<float>(texinfo.texture->width), t / static_cast<float>(texinfo.texture->height),
            in_block(s, surface.texturemins[0], surface.light_s), in_block(t, surface.texturemins[1], surface.light_t)};
}

void RemoveCollinearCorners(std::vector<PolyVertex>& corners) {
    constexpr float kTolerance = 0.001f;
    // After a removal the index stays, as the next corner has moved into its place. At least three
    // corners are left.
    for (size_t i = 0; i < corners.size() && corners.size() > 3;) {
        const Vec3 before = corners[(i + corners.size() - 1) % corners.size()].position;
        const Vec3 after = corners[(i + 1) % corners.size()].position;
        // Compares the direction to this corner with the direction to the one after it. For (0,0),
        // (32,0), (64,0) both are the same, and the middle corner goes.
        const Vec3 bend = Normalized(corners[i].position - before) - Normalized(after - before);
        if (std::max({std::abs(bend.x), std::abs(bend.y), std::abs(bend.z)}) <= kTolerance) {
            corners.erase(corners.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Such a model's surfaces are the world's. Its name does not tell: one that starts with '*' may have a file of its own.
bool IsPieceOfWorld(const model_t& model) {
    // Without the first test the world would count as a piece of itself, and its surfaces would
    // get no lightmaps.
    return &model != cl.worldmodel && model.surfaces.data() == cl.worldmodel->surfaces.data();
}

void BuildModel(const model_t& model) {
    std::vector<PolyVertex> corners;
    for (bspsurface_t& surface : model.surfaces) {
        if (surface.flags.has(SurfaceFlag::Tiled)) continue;
        // The limits differ on purpose: a height of 128 fits, but a width of 128 would need the
        // column that Place leaves empty.
        if (surface.LightmapWidth() >= kSide || surface.LightmapHeight() > kSide) {
            Host_Error("Bad surface extents in %s", model.name.c_str());
        }
        // Must come first: it sets the block and the place that R_BuildLightMap writes to and
        // MakeCorner points into.
        AllocBlock(surface);
        R_BuildLightMap(surface, {});

        corners.clear();
        for (int i = 0; i < surface.numedges; ++i) {
            corners.push_back(MakeCorner(surface, Mod_SurfaceVertex(model, surface, i)));
        }
        if (!gl_keeptjunctions.on() && !surface.flags.has(SurfaceFlag::Underwater)) RemoveCollinearCorners(corners);
        surface.polys = &Hunk_New<glpoly_t>("polys");
        surface.polys->verts = Hunk_Copy(corners, "polys");
    }
}

}  // namespace

void GL_BuildLightmaps() {
    // A new surface was last reached by a dynamic light in scene 0.
    r_view.framecount = 1;
    // Reserved once and used again for each later map. A first_texture of 0 means not yet
    // reserved.
    if (lightmaps.first_texture == 0) lightmaps.first_texture = GL_ReserveTextures(kMaxBlocks);
    lightmaps.blocks.clear();

    for (const model_t* model : cl.model_precache) {
        if (model && model->type == ModelType::Brush && !IsPieceOfWorld(*model)) BuildModel(*model);
    }
    int texture = lightmaps.first_texture;
    for (Block& block : lightmaps.blocks) {
        GL_UploadTexture(texture++, kSide, kSide, block.texels, false);
        // The whole block has just been sent, so the ranges that Store marked while building are
        // cleared.
        block.dirty_top = kSide;
        block.dirty_bottom = 0;
    }
}

void R_RenderDynamicLightmaps(bspsurface_t& surface, const BrushPlacement& placement) {
    // With r_dynamic off the lightmaps stay as they were last built, and changes of style do not
    // show either.
    if (!r_dynamic.on()) return;
    // The cached flag gets a light removed again: a surface lit in scene 10 only is rebuilt in 10
    // with the light and in 11 without it, and is then left alone.
    const bool dynamic = surface.cached_dlight || surface.dlightframe == r_view.framecount;
    if (dynamic || surface.cached_light != StyleValues(surface)) R_BuildLightMap(surface, placement);
}

void R_UploadLightmaps() {
    int texture = lightmaps.first_texture;
    for (Block& block : lightmaps.blocks) {
        // An untouched block gives 0 - 128 and is skipped. With top 3 and bottom 8, five rows are
        // sent, from texel 384 on.
        if (const int rows = block.dirty_bottom - block.dirty_top; rows > 0) {
            GL_UpdateTextureRows(texture, kSide, block.dirty_top,
                                 std::span(block.texels).subspan(block.dirty_top * kSide, rows * kSide));
            block.dirty_top = kSide;
            block.dirty_bottom = 0;
        }
        // Advances past clean blocks too, or the later ones would go to the wrong textures.
        ++texture;
    }
}

int R_LightmapTexture(const bspsurface_t& surface) { return lightmaps.first_texture + surface.lightmaptexturenum; }
