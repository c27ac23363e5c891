// The three kinds of animated mesh, MDL, MD2 and MD3, as they lie in the cache. Every index in them has been checked.
// A header is valid until the next allocation from the hunk or the cache, so ask for it again after loading anything.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/texcoord.h"
#include "core/vec3.h"
#include "model/block_array.h"

struct model_t;

// A position in steps of the model's or the frame's scale.
struct PackedVertex {
    uint8_t x = 0;
    uint8_t y = 0;
    uint8_t z = 0;
    uint8_t normal = 0;  // any value; see ShadeRow

    Vec3 Position() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
};

// A triangle strip or fan over consecutive draw vertices.
struct MeshCommand {
    bool fan = false;
    int first = 0;
    int count = 0;  // at least 3
};

inline constexpr int kSkinSlots = 4;  // a skin shows its slots in turn, ten a second

struct AliasSkin {
    std::array<int, kSkinSlots> texnum = {};
    std::array<int, kSkinSlots> fullbright = {};  // masks of the self-lit texels, 0 for none
};

struct AliasFrame {
    int firstpose = 0;
    int numposes = 1;
    float interval = 0.1f;  // seconds a pose; finite and above 0
    char name[17] = {};     // empty for a group
};

struct aliasheader_t {
    Vec3 scale;
    Vec3 scale_origin;
    bool external_skin = false;  // the last single skin came from an image file
    int skinwidth = 0;           // both above 0
    int skinheight = 0;
    int numverts = 0;  // as in the file
    int numtris = 0;

    BlockArray<AliasSkin> skins;    // never empty
    BlockArray<AliasFrame> frames;  // never empty
    BlockArray<MeshCommand> commands;
    BlockArray<TexCoord> texcoords;  // one for each draw vertex
    BlockArray<PackedVertex> posedata;
    BlockArray<uint8_t> skinpixels;

    // In draw order, like the texture coordinates.
    std::span<const PackedVertex> Pose(int pose) const {
        return posedata.Slice(pose * texcoords.size(), texcoords.size());
    }

    // The palette indices of a skin, or of the first picture of a group, for the players' colours.
    std::span<const uint8_t> SkinPixels(int skin) const {
        return skinpixels.Slice(skin * skinwidth * skinheight, skinwidth * skinheight);
    }
};

struct Md2Frame {
    Vec3 scale;
    Vec3 translate;
    char name[17] = {};
};

struct Md2DrawVertex {
    TexCoord texcoord;
    int index = 0;  // into a frame's vertices
};

struct Md2Header {
    int numverts = 0;
    int numtris = 0;

    BlockArray<int> skins;        // texture numbers, 0 where no image was found; may be empty
    BlockArray<Md2Frame> frames;  // never empty
    BlockArray<MeshCommand> commands;
    BlockArray<Md2DrawVertex> draw_vertices;
    BlockArray<PackedVertex> vertices;

    std::span<const PackedVertex> Vertices(int frame) const { return vertices.Slice(frame * numverts, numverts); }
};

// Where one surface lies in the arrays of its header.
struct Md3Surface {
    int numverts = 0;
    int numindices = 0;
    int first_skin = 0;
    int first_index = 0;
    int first_texcoord = 0;
    int first_position = 0;
};

struct Md3Header {
    int numframes = 0;  // both at least 1
    int numskins = 0;

    BlockArray<Md3Surface> surfaces;
    BlockArray<int> skins;
    BlockArray<int> indices;
    BlockArray<TexCoord> texcoords;
    BlockArray<Vec3> positions;

    // Any skin number selects one.
    int Texture(const Md3Surface& surface, int skin) const {
        return skins[surface.first_skin + (skin % numskins + numskins) % numskins];
    }

    // Three for each triangle, into the surface's own vertices.
    std::span<const int> Indices(const Md3Surface& surface) const {
        return indices.Slice(surface.first_index, surface.numindices);
    }
    std::span<const TexCoord> TexCoords(const Md3Surface& surface) const {
        return texcoords.Slice(surface.first_texcoord, surface.numverts);
    }
    std::span<const Vec3> Positions(const Md3Surface& surface, int frame) const {
        return positions.Slice(surface.first_position + frame * surface.numverts, surface.numverts);
    }
};

// Each loads the model again if the cache dropped it. The model must be of that kind.
const aliasheader_t& Mod_AliasHeader(model_t& model);
const Md2Header& Mod_Md2Header(model_t& model);
const Md3Header& Mod_Md3Header(model_t& model);
