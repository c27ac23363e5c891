// The records of a loaded map, which collision and the renderer share. They live on the hunk until the next map.
// The loader has checked every index, range and tree in them, so their users need not.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/flags.h"
#include "core/math.h"
#include "model/contents.h"

struct efrag_t;
struct model_t;

inline constexpr int kMaxMapLeafs = 32768;
inline constexpr int kMaxVisRowBytes = kMaxMapLeafs / 8;
inline constexpr int kMaxSurfaceStyles = 4;
inline constexpr uint8_t kNoLightStyle = 255;  // ends a surface's list of styles
inline constexpr int kLuxelSize = 16;          // texels between two light samples
inline constexpr int kNumAmbientSounds = 4;

// A map's hulls, by the size of what moves through them.
inline constexpr int kPointHull = 0;
inline constexpr int kStandingHull = 1;
inline constexpr int kLargeHull = 2;
inline constexpr int kCrouchingHull = 3;
inline constexpr int kNumHulls = 4;

struct bsptexture_t {
    char name[16] = {};  // lower case
    int width = 0;       // the map's size, above 0, even when an external image of another size is shown
    int height = 0;
    int texnum = 0;       // 0 for a sky, which has its layers instead, and when no pictures are taken
    int fullbright = -1;  // texture number of the mask of self-lit texels, -1 for none
    bool alpha = false;
    bool map_pixels = false;  // made from the map's own 8-bit pixels, or a sky
    int script = 0;           // texture script, 0 for none

    // The frame shows while the time in tenths of a second, modulo the total, is in [min, max). A sequence with a
    // missing frame has a null link before the gap.
    int anim_total = 0;
    int anim_min = 0;
    int anim_max = 0;
    bsptexture_t* anim_next = nullptr;
    bsptexture_t* alternate_anims = nullptr;

    bool waterfx = false;
    bool lava_fx = false;
    bool tele_fx = false;
    bool no_draw = false;
    std::array<int, 3> color = {};  // of the four effects above, from the digits in the name

    bool skylight = false;
    bool skyrain = false;
    bool skysnow = false;
};

// One direction of a texture's projection onto the world.
struct TextureAxis {
    Vec3 direction;
    float offset = 0;

    float Project(Vec3 point) const { return Dot(point, direction) + offset; }
};

struct texinfo_t {
    std::array<TextureAxis, 2> vecs;  // s and t
    float mipadjust = 1;
    bsptexture_t* texture = nullptr;  // never null
    bool special = false;
};

struct PolyVertex {
    Vec3 position;
    float s = 0;
    float t = 0;
    float light_s = 0;
    float light_t = 0;
};

// A convex polygon of a surface. The loader cuts sky and turbulent surfaces into lists of them, with s and t in texels
// and no offset; the renderer builds the single polygon of every other surface.
struct glpoly_t {
    glpoly_t* next = nullptr;
    std::span<PolyVertex> verts;
};

enum class SurfaceFlag : uint32_t {
    PlaneBack = 0x2,
    Sky = 0x4,
    Turbulent = 0x10,
    Tiled = 0x20,  // no lightmap
    Underwater = 0x80,
    Grass = 0x100,
    Mist = 0x200,
    Mirror = 0x8000,
};

struct bspsurface_t {
    const plane_t* plane = nullptr;
    const texinfo_t* texinfo = nullptr;
    Flags<SurfaceFlag> flags;
    int firstedge = 0;  // see Mod_SurfaceVertex
    int numedges = 0;   // at least 3
    std::array<int, 2> texturemins = {};
    std::array<int, 2> extents = {};
    std::array<uint8_t, kMaxSurfaceStyles> styles = {};
    // One RGB picture of LightmapWidth() x LightmapHeight() for each style; null when unlit or tiled.
    const uint8_t* samples = nullptr;
    glpoly_t* polys = nullptr;

    // The renderer's.
    int visframe = 0;
    bspsurface_t* texturechain = nullptr;
    int lightmaptexturenum = 0;
    int light_s = 0;
    int light_t = 0;
    std::array<int, kMaxSurfaceStyles> cached_light = {};
    bool cached_dlight = false;
    int dlightframe = 0;
    uint32_t dlightbits = 0;
    int lightvisit = 0;

    int LightmapWidth() const { return extents[0] / kLuxelSize + 1; }
    int LightmapHeight() const { return extents[1] / kLuxelSize + 1; }
};

struct bspnode_t;
struct bspleaf_t;

// What nodes and leaves have in common.
struct BspElement {
    Contents contents = Contents::None;
    int visframe = 0;  // the renderer's
    Vec3 mins;
    Vec3 maxs;
    bspnode_t* parent = nullptr;  // set in the world's own tree

    bool IsLeaf() const { return contents != Contents::None; }
    bspnode_t& AsNode();
    bspleaf_t& AsLeaf();
    const bspnode_t& AsNode() const;
    const bspleaf_t& AsLeaf() const;
};

struct bspnode_t : BspElement {
    const plane_t* plane = nullptr;
    std::array<BspElement*, 2> children = {};  // in front of the plane, behind it
    std::span<bspsurface_t> surfaces;          // those that lie on the plane
};

struct bspleaf_t : BspElement {
    std::span<const uint8_t> compressed_vis;  // empty when the leaf has no visibility data
    std::span<bspsurface_t*> marksurfaces;
    std::array<uint8_t, kNumAmbientSounds> ambient_sound_level = {};
    efrag_t* efrags = nullptr;
};

inline bspnode_t& BspElement::AsNode() { return static_cast<bspnode_t&>(*this); }
inline bspleaf_t& BspElement::AsLeaf() { return static_cast<bspleaf_t&>(*this); }
inline const bspnode_t& BspElement::AsNode() const { return static_cast<const bspnode_t&>(*this); }
inline const bspleaf_t& BspElement::AsLeaf() const { return static_cast<const bspleaf_t&>(*this); }

struct clipnode_t {
    int planenum = 0;
    std::array<int, 2> children = {};  // a negative child is a Contents value
};

// A map grown by the size of a box, so that tracing the box is tracing a point.
struct hull_t {
    const clipnode_t* clipnodes = nullptr;
    const plane_t* planes = nullptr;
    int firstclipnode = static_cast<int>(Contents::Empty);
    int lastclipnode = -1;
    Vec3 clip_mins;
    Vec3 clip_maxs;
};

// The checkerboard that stands in for a texture without pixels. Its texture number is asked for at each map load.
void R_InitNoTexture();
bsptexture_t* R_NoTexture();

// Corner `corner` of a surface, 0 to numedges - 1.
Vec3 Mod_SurfaceVertex(const model_t& model, const bspsurface_t& surface, int corner);

// Null for a model without nodes.
bspleaf_t* Mod_PointInLeaf(Vec3 point, const model_t* model);

// The leaves that can be seen from `leaf`: (model.numleafs + 7) / 8 bytes, with leaf 1 in bit 0 of byte 0. Valid until
// the next call.
std::span<const uint8_t> Mod_GetLeafVis(const bspleaf_t& leaf, const model_t& model);

// `bit` is a leaf's index minus 1. A bit outside the row is not visible.
inline bool IsLeafVisible(std::span<const uint8_t> row, int bit) {
    const auto index = static_cast<size_t>(bit);
    return index / 8 < row.size() && (row[index / 8] >> (index % 8) & 1) != 0;
}
