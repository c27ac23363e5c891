// A map's geometry: vertices, edges, planes, texture projections and the surfaces made of them.
#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "model/load/map_file.h"

namespace {

// Builds the arrays that a map's surfaces are made of, one lump after another in LoadMapSurfaces.
// Records are checked while they are read, against arrays already in the model, so the order there
// matters: surfedges need edges and vertices, and faces need surfedges, planes and texture
// projections. ReadFace joins these into a surface, measures it, and then either has it cut into
// polygons or finds its light samples. Textures and light data must be loaded beforehand.
constexpr size_t kVertexSize = 12;
constexpr size_t kEdgeSize = 4;
constexpr size_t kSurfedgeSize = 4;
constexpr size_t kPlaneSize = 20;
constexpr size_t kTexinfoSize = 40;
constexpr size_t kFaceSize = 20;

// Far beyond any playable map, yet near enough for a float to tell whole units apart.
constexpr float kMaxCoordinate = 1 << 20;

// Extents are multiples of 16, so 4080 is the largest for a surface that is not special.
constexpr int kMaxExtent = 4096;
constexpr int kLiquidTextureMin = -8192;
constexpr int kLiquidExtent = 16384;
constexpr uint32_t kSpecialTexinfo = 1;

Vec3 ReadVertex(const MapFile& map, ByteReader& in) {
    const Vec3 vertex = in.Vector();
    // A NaN fails this comparison too.
    for (int axis = 0; axis < 3; axis++) map.Require(std::abs(vertex[axis]) <= kMaxCoordinate, "vertex");
    return vertex;
}

// Edges are checked where they are used: edge 0 often names no vertices, and nothing names it.
int ReadSurfedge(const MapFile& map, ByteReader& in) {
    const int number = in.I32();
    // The sign tells which end of the edge a surface takes as its corner, so only the size is
    // looked up. It is widened first because the lowest 32-bit number has no positive counterpart.
    for (const uint16_t vertex : map.At(map.model.edges, std::abs(int64_t{number}), "edge number")) {
        map.At(map.model.vertexes, vertex, "vertex number");
    }
    return number;
}

plane_t ReadPlane(const MapFile& map, ByteReader& in) {
    plane_t plane;
    plane.normal = in.Vector();
    plane.dist = in.F32();
    // Larger types become 255 instead of wrapping round, as 256 would to 0.
    plane.type = static_cast<uint8_t>(std::min<uint32_t>(in.U32(), UINT8_MAX));
    plane.signbits = SignBits(plane.normal);
    map.Require(IsFinite(plane.normal) && std::isfinite(plane.dist), "plane");
    return plane;
}

// Goes by the mean length of the two axes, in texels per unit: the more a texture is stretched,
// the higher the result. A length of 0.25 gives 4, 0.4 gives 3, 0.5 gives 2 and 1 gives 1.
float MipAdjust(const texinfo_t& texinfo) {
    const float length = (VectorLength(texinfo.vecs[0].direction) + VectorLength(texinfo.vecs[1].direction)) / 2;
    if (length < 0.32f) return 4;
    if (length < 0.49f) return 3;
    return length < 0.99f ? 2 : 1;
}

// Null when the map has no textures or the slot is empty; ReadTexinfo puts the checkerboard in its
// place.
bsptexture_t* TextureByNumber(const model_t& model, uint32_t number) {
    if (model.textures.empty()) return nullptr;
    if (number >= model.textures.size()) Sys_Error("miptex >= loadmodel->numtextures in %s", model.name.c_str());
    return model.textures[number];
}

texinfo_t ReadTexinfo(const MapFile& map, ByteReader& in) {
    texinfo_t texinfo;
    for (TextureAxis& axis : texinfo.vecs) {
        axis = {in.Vector(), in.F32()};
        map.Require(IsFinite(axis.direction) && std::isfinite(axis.offset), "texture axis");
    }
    texinfo.mipadjust = MipAdjust(texinfo);
    bsptexture_t* const texture = TextureByNumber(map.model, in.U32());
    const uint32_t flags = in.U32();
    texinfo.texture = texture ? texture : R_NoTexture();
    // A surface that fell back to the checkerboard is never special, so ExtentsFit still limits
    // it.
    texinfo.special = texture && (flags & kSpecialTexinfo) != 0;
    return texinfo;
}

Flags<SurfaceFlag> FlagsForTexture(std::string_view name) {
    if (name.starts_with("sky")) return {SurfaceFlag::Sky, SurfaceFlag::Tiled};
    if (name.starts_with("window02_1") || name.starts_with("mirror")) return SurfaceFlag::Mirror;
    if (name.starts_with("grx_")) return SurfaceFlag::Grass;
    if (name.starts_with('*') || name.starts_with('!')) return {SurfaceFlag::Turbulent, SurfaceFlag::Tiled};
    return {};
}

// The result must agree with the light compiler's to the luxel, so the sum is rounded only once.
float ProjectExactly(const TextureAxis& axis, Vec3 point) {
    // Keeps the whole numbers in MeasureExtents within an int: the two limits are 2^30 apart.
    constexpr double kLimit = 1 << 29;
    const Vec3 d = axis.direction;
    const double value = double{point.x} * d.x + double{point.y} * d.y + double{point.z} * d.z + axis.offset;
    return static_cast<float>(std::clamp(value, -kLimit, kLimit));
}

// Widens the range of the corners to whole luxels. From -5 to 40 texels gives a minimum of -16 and
// an extent of 64, hence a lightmap 5 samples wide.
void MeasureExtents(const model_t& model, bspsurface_t& surface) {
    for (int axis = 0; axis < 2; axis++) {
        float low = INFINITY;
        float high = -INFINITY;
        for (int corner = 0; corner < surface.numedges; corner++) {
            const float value = ProjectExactly(surface.texinfo->vecs[axis], Mod_SurfaceVertex(model, surface, corner));
            low = std::min(low, value);
            high = std::max(high, value);
        }
        surface.texturemins[axis] = ToInt(std::floor(low / kLuxelSize)) * kLuxelSize;
        surface.extents[axis] = ToInt(std::ceil(high / kLuxelSize)) * kLuxelSize - surface.texturemins[axis];
    }
}

// Whether a lit face also fits a lightmap block is for the renderer to say: a dedicated server builds no lightmaps.
bool ExtentsFit(const bspsurface_t& surface) {
    return surface.texinfo->special || std::max(surface.extents[0], surface.extents[1]) < kMaxExtent;
}

// Styles are counted up to the first 255, and each has its own picture. With 2 styles and extents
// of 48 and 32 the block is 2 * 4 * 3 * 3 = 72 bytes, and the whole of it must lie in the light
// data.
const uint8_t* FindSamples(const MapFile& map, const bspsurface_t& surface, int64_t offset) {
    const model_t& model = map.model;
    const int64_t styles =
        std::find(surface.styles.begin(), surface.styles.end(), kNoLightStyle) - surface.styles.begin();
    if (offset == -1 || styles == 0 || model.lightdata.empty()) return nullptr;

    const int64_t size = styles * surface.LightmapWidth() * surface.LightmapHeight() * 3;
    // Version-29 offsets count samples of one byte, so 100 means byte 300 of the colours.
    return map.Run(model.lightdata, model.version30 ? offset : offset * 3, size, "light offset").data();
}

bspsurface_t ReadFace(const MapFile& map, ByteReader& in) {
    const model_t& model = map.model;
    bspsurface_t surface;
    surface.plane = &map.At(model.planes, in.U16(), "plane number");
    surface.flags.set(SurfaceFlag::PlaneBack, in.I16() != 0);
    surface.firstedge = in.I32();
    surface.numedges = in.I16();
    surface.texinfo = &map.At(model.texinfo, in.U16(), "texinfo number");
    for (uint8_t& style : surface.styles) style = in.U8();
    const int light_offset = in.I32();
    // This check and the next must come before MeasureExtents, which reads the corners unchecked
    // and needs at least one to get a finite range.
    map.Require(surface.numedges >= 3, "edge count");
    map.Run(model.surfedges, surface.firstedge, surface.numedges, "edge range");

    surface.flags.set(FlagsForTexture(surface.texinfo->texture->name));
    MeasureExtents(model, surface);
    if (!ExtentsFit(surface)) Host_Error("Bad surface extents in %s", model.name.c_str());
    if (surface.flags.has(SurfaceFlag::Turbulent)) {
        // Set after the check above, which an extent of 16384 would fail on a surface that is not
        // special.
        surface.texturemins.fill(kLiquidTextureMin);
        surface.extents.fill(kLiquidExtent);
    }

    if (surface.flags.has(SurfaceFlag::Tiled)) {
        GL_SubdivideSurface(model, surface);
    } else {
        surface.samples = FindSamples(map, surface, light_offset);
    }
    return surface;
}

}  // namespace

void LoadMapSurfaces(const MapFile& map) {
    model_t& model = map.model;
    model.vertexes = map.ReadLump(Lump::Vertexes, kVertexSize, [&](ByteReader& in) { return ReadVertex(map, in); });
    model.edges = map.ReadLump(Lump::Edges, kEdgeSize, [](ByteReader& in) { return std::array{in.U16(), in.U16()}; });
    model.surfedges =
        map.ReadLump(Lump::Surfedges, kSurfedgeSize, [&](ByteReader& in) { return ReadSurfedge(map, in); });
    model.planes = map.ReadLump(Lump::Planes, kPlaneSize, [&](ByteReader& in) { return ReadPlane(map, in); });
    model.texinfo = map.ReadLump(Lump::Texinfo, kTexinfoSize, [&](ByteReader& in) { return ReadTexinfo(map, in); });
    model.surfaces = map.ReadLump(Lump::Faces, kFaceSize, [&](ByteReader& in) { return ReadFace(map, in); });
}
