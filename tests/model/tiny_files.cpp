// The hand-written files of the model tests.
#include "tests/model/tiny_files.h"

using kit::Bytes;
using kit::Writer;

namespace {

// Writes 32-bit words and hands the same writer back, so that calls can be nested or continued
// with other fields.
Writer& Words(Writer& out, std::initializer_list<int64_t> words) {
    for (const int64_t word : words) out.I32(word);
    return out;
}

Writer& Shorts(Writer& out, std::initializer_list<int> shorts) {
    for (const int value : shorts) out.I16(value);
    return out;
}

void WriteMd3Surface(Writer& out, const char* name, const char* shader) {
    const int shaders = shader ? 1 : 0;
    // The header's 108 bytes and one triangle's 12 make 120; a shader adds a name of 64 and a
    // word. Behind that come 24 bytes of texture coordinates and two poses of 24, so the end lies
    // 72 further on: 260 bytes with a shader, 192 without.
    const int texcoords_at = 120 + 68 * shaders;
    out.Text("VXP3").Name(name, 64);
    Words(out, {0, 2, shaders, 3, 1, 108, 120, texcoords_at, texcoords_at + 24, texcoords_at + 72});
    Words(out, {0, 2, 1});
    if (shader) out.Name(shader, 64).I32(0);
    out.F32(0).F32(0).F32(1).F32(0).F32(0.5f).F32(1);
    // Three coordinates in 64ths and a normal for each vertex. The second pose is the first
    // lowered by 32, half a unit.
    Shorts(out, {0, 0, 0, 0, 64, 0, 0, 0, 0, 128, 0, 0});
    Shorts(out, {0, 0, -32, 0, 64, 0, -32, 0, 0, 128, -32, 0});
}

}  // namespace

// A floor at z = 0 with solid below it, air above it up to x = 100 and water beyond, plus one
// inline model. Version 30 differs in its coloured light and in the palettes of its textures.
TinyMap::TinyMap(int file_version) : version(file_version) {
    planes.Vector({0, 0, 1}).F32(0).I32(2);
    planes.Vector({1, 0, 0}).F32(100).I32(0);
    // This is y = 50 with its front towards smaller y. Its normal points against the axis, so the
    // type is 4 and not the plain axis type.
    planes.Vector({0, -1, 0}).F32(-50).I32(4);
    // The clip hull's floor lies 24 above the visible one, as hulls are traced with a point that
    // stands for the body's middle.
    planes.Vector({0, 0, 1}).F32(24).I32(2);

    SetTextures({{"Floor"}});
    SetFaceSize(64, 32);
    // The face walks vertices 0, 1, 2, 3 through edges 1 to 4, and -3 runs edge (3, 2) backwards.
    // Edge 0 is left out of it, since a 0 can carry no direction.
    Shorts(edges, {0, 0, 0, 1, 1, 2, 3, 2, 3, 0});
    Words(surfedges, {1, 2, -3, 4});
    texinfo.Vector({1, 0, 0}).F32(8).Vector({0, -1, 0}).F32(0).I32(0).I32(0);
    // The light offset skips two samples: 2 bytes, or 6 where each sample has three colours.
    faces.I16(0).I16(0).I32(0).I16(4).I16(0).Raw(Bytes{0, 255, 255, 255}).I32(version == 30 ? 6 : 2);
    // The face spans s from 8 to 72 and t from -32 to 0. On the 16-unit light grid that is 0 to 5
    // and -2 to 0, hence 6 by 3 samples. Each byte holds its own index, so tests can tell where a
    // sample came from.
    for (int i = 0; i < (version == 30 ? 60 : 20); i++) lighting.U8(i);  // two spare samples, then 6 by 3

    marksurfaces.I16(0);
    // Bit 0 is leaf 1: from leaf 1 only itself is seen, from leaf 2 both. The leafs point at these
    // bytes by offset.
    visibility.U8(0b01).U8(0b11);
    Shorts(Words(leafs, {-2, -1}), {0, 0, 0, 0, 0, 0, 0, 0}).I32(0);
    Shorts(Words(leafs, {-1, 0}), {-9, -9, 0, 100, 99, 99, 0, 1}).Raw(Bytes{1, 2, 3, 4});
    Shorts(Words(leafs, {-3, 1}), {100, -9, 0, 200, 99, 99, 0, 0}).I32(0);
    Shorts(Words(leafs, {-1, -1}), {0, 0, 0, 0, 0, 0, 0, 0}).I32(0);
    // A negative child is a leaf, numbered -child - 1: -1 is the solid leaf 0 and -3 the water
    // leaf 2.
    Shorts(nodes.I32(0), {1, -1, -9, -9, -9, 200, 99, 99, 0, 1});
    Shorts(nodes.I32(1), {-3, -2, -9, -9, 0, 200, 99, 99, 0, 0});
    Shorts(nodes.I32(2), {-4, -1, 0, 0, 0, 0, 0, 0, 0, 0});
    Shorts(clipnodes.I32(3), {-1, -2});
    Shorts(clipnodes.I32(2), {-1, -2});

    // After the box and origin come four hull roots, the number of visible leafs, and the first
    // face and count. The inline model has no faces and starts at node 2.
    Words(models.Vector({-9, -9, 0}).Vector({200, 99, 99}).Vector({}), {0, 0, 0, 0, 2, 0, 1});
    Words(models.Vector({-2, 50, -11}).Vector({1, 3, 5}).Vector({}), {2, 1, 1, 0, 1, 1, 0});
}

void TinyMap::SetTextures(const std::vector<Texture>& list) {
    // Starting from an empty lump lets a test call this again with other textures. The directory
    // is reserved first and filled in as each texture's offset becomes known.
    textures = {};
    textures.I32(list.size()).Zeros(4 * list.size());
    for (size_t i = 0; i < list.size(); i++) {
        const Texture& texture = list[i];
        textures.PatchI32(4 + 4 * i, textures.size());
        // A negative fill means a texture without pixels, marked by offset 0. Otherwise they
        // follow the header of 16 + 6 * 4 = 40 bytes.
        Words(textures.Name(texture.name, 16), {texture.width, texture.height, texture.fill < 0 ? 0 : 40, 0, 0, 0});
        if (texture.fill < 0) continue;
        // Four mip levels, each a quarter of the one before: 1 + 1/4 + 1/16 + 1/64 = 85/64, so 64
        // by 64 takes 5440 bytes.
        textures.Raw(Bytes(texture.width * texture.height * 85 / 64, static_cast<uint8_t>(texture.fill)));
        if (version != 30) continue;
        textures.I16(256);
        // Red equals the palette index, so a converted pixel shows which entry it used.
        for (int index = 0; index < 256; index++) textures.U8(index).U8(20).U8(30);
    }
}

void TinyMap::SetFaceSize(float width, float depth) {
    // The corners keep their order, so the edges stay right for any size.
    vertexes = {};
    vertexes.Vector({0, 0, 0}).Vector({0, depth, 0}).Vector({width, depth, 0}).Vector({width, 0, 0});
}

Bytes TinyMap::File() const {
    Writer entities;
    entities.Text(entity_text).U8(0);
    Writer out;
    // The version and 15 entries of offset and length fill 124 bytes; 12 more stay free.
    out.I32(version).Zeros(15 * 8 + 12);  // with room for a pack header
    size_t entry = 4;
    // The format finds lumps by their place in the directory, so this order must not change.
    for (const Writer& lump : {entities, planes, textures, vertexes, visibility, nodes, texinfo, faces, lighting,
                               clipnodes, leafs, marksurfaces, edges, surfedges, models}) {
        out.PatchI32(entry, out.size());
        out.PatchI32(entry + 4, lump.size());
        out.Raw(lump.bytes());
        entry += 8;
    }
    return out.bytes();
}

Bytes TinyMdl() {
    Writer out;
    out.Text("VXPO").I32(6).Vector({2, 1, 0.5f}).Vector({-10, -20, -30}).F32(1).Vector({});
    Words(out, {1, 4, 2, 4, 2, 2, 1, 8}).F32(1);  // from byte 48
    out.I32(0).Raw(Bytes{9, 9, 5, 230, 9, 5, 5, 9});
    Words(out, {0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1});  // from byte 96
    Words(out, {0, 0, 1, 2, 0, 0, 2, 3});              // from byte 144

    const auto pose = [&](const char* name, uint8_t z) {
        // A pose takes 40 bytes: a box of 8, a name of 16 and four vertices of 4. The name
        // sixteen_letters_ fills its field, leaving no room for a closing zero.
        out.Raw(Bytes{0, 0, z, 0, 10, 10, z, 0}).Name(name, 16);
        out.Raw(Bytes{0, 0, z, 1, 10, 0, z, 2, 10, 10, z, 3, 0, 10, z, 255});
    };
    out.I32(0);
    pose("sixteen_letters_", 2);
    out.I32(1).I32(2).Raw(Bytes{0, 0, 4, 0, 10, 10, 8, 0}).F32(0.25f).F32(0.5f);  // from byte 220
    pose("a", 4);
    pose("b", 8);
    return out.bytes();
}

Bytes TinyMd2() {
    Writer out;
    Words(out.Text("VXP2"), {8, 8, 8, 52, 1, 3, 1, 1, 11, 2, 68, 132, 136, 148, 252, 296});
    out.Name("skins/a.pcx", 64);
    Shorts(out, {0, 0, 0, 1, 2, 0, 0, 0});
    const Bytes vertices = {0, 0, 0, 1, 10, 0, 0, 2, 0, 10, 3, 3};
    out.Vector({1, 1, 1}).Vector({-1.5f, 0, 0}).Name("one", 16).Raw(vertices);
    out.Vector({2, 1, 0.5f}).Vector({0.75f, 0, 4}).Name("two", 16).Raw(vertices);
    // A count of -3 means a fan of three, each entry holding s, t and a vertex number; the final 0
    // ends the list. These 11 words run from byte 252 to the end at 296.
    out.I32(-3).F32(0).F32(0).I32(2).F32(1).F32(0.5f).I32(1).F32(0).F32(1).I32(0).I32(0);
    return out.bytes();
}

Bytes TinyMd3() {
    Writer out;
    out.Text("VXP3").I32(15).Name("tiny", 64);
    // The header ends at 108 and two frames of 56 bytes lead to 220, where the surfaces begin.
    // Their 260 and 192 bytes end at 672.
    Words(out, {0, 2, 0, 2, 0, 108, 220, 220, 672});
    out.Vector({-1, -2, -3}).Vector({4, 5, 6}).Zeros(32).Zeros(56);
    WriteMd3Surface(out, "head", "models/face.tga");
    WriteMd3Surface(out, "legs", nullptr);
    return out.bytes();
}

Bytes TinySprite() {
    Writer out;
    out.Text("VXSP").I32(1).I32(3).F32(1).I32(5).I32(9).I32(2).F32(0).I32(1);
    Words(out, {0, -1, 3, 2, 4}).Raw(Bytes(8, 255));
    out.I32(1).I32(3).F32(0.1f).F32(0.2f).F32(0.3f);  // from byte 64
    // The three pictures differ in width, so a test can see which one was chosen.
    for (int width = 1; width <= 3; width++) Words(out, {0, 0, width, 1}).Zeros(width);
    return out.bytes();
}
