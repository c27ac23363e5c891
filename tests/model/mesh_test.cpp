// Loading MDL, MD2 and MD3 models and sprites.
#include "kit/mesh.h"

#include <algorithm>
#include <set>

#include "kit/archive.h"
#include "model/alias.h"
#include "model/sprite.h"
#include "tests/model/model_test.h"
#include "tests/model/tiny_files.h"

namespace {

using testing::Each;
using testing::ElementsAre;
using Meshes = ModelTest;

// TinyMdl has one 4 by 2 skin, four vertices, two triangles, a single frame and a group of two.
// That makes three poses in a row: pose 0 is the single frame, poses 1 and 2 are the group's.
TEST_F(Meshes, MdlLoadsFieldByField) {
    model_t& model = Load("progs/a.mdl", TinyMdl());
    EXPECT_EQ(std::tuple(model.numframes, model.synctype, model.flags),
              std::tuple(2, SyncType::Random, Flags(ModelFlag::Rotate)));
    // The bounds join both frames' boxes after scale and origin. In z the single frame's byte 2
    // gives -30 + 2 * 0.5 = -29, and the group's upper byte 8 gives -30 + 8 * 0.5 = -26.
    EXPECT_THAT(model.mins, IsAt(-10, -20, -29));
    EXPECT_THAT(model.maxs, IsAt(10, -10, -26));

    const aliasheader_t& header = Mod_AliasHeader(model);
    EXPECT_STREQ(header.frames[0].name, "sixteen_letters_");
    const AliasFrame& group = header.frames[1];
    EXPECT_EQ(std::tuple(group.firstpose, group.numposes, group.interval), std::tuple(1, 2, 0.25f));
    ASSERT_EQ(header.commands.size(), 1);
    EXPECT_EQ(std::tuple(header.commands[0].fan, header.commands[0].count), std::tuple(true, 4));
    // Pose vertices keep the file's raw bytes; scale and origin are not applied to them here.
    EXPECT_THAT(header.Pose(2)[2].Position(), IsAt(10, 10, 8));
    // Both triangles face the back, so the seam vertex with s = 1 moves by half the skin's width:
    // 1 + 2, plus half a texel, over 4. Vertex 2 is off the seam and stays at 1.5 / 4.
    EXPECT_FLOAT_EQ(header.texcoords[1].s, 3.5f / 4) << "on the seam, seen from the back";
    EXPECT_FLOAT_EQ(header.texcoords[2].s, 1.5f / 4);

    // The rows 9 9 5 230 and 9 5 5 9 have three 9s joined to the first corner. The corner and the
    // 9 below it become 0, while the 9 to its right takes the neighbouring 5. The last 9 touches
    // only 230 and 5, so it stays.
    EXPECT_THAT(header.SkinPixels(0), ElementsAre(0, 5, 5, 230, 0, 5, 5, 9)) << "only the joined background is filled";
    EXPECT_THAT(header.skins[0].texnum, Each(header.skins[0].texnum[0]));
    EXPECT_EQ(pictures.NameOf(header.skins[0].texnum[3]), "progs/a_0");
    EXPECT_THAT(pictures.textures.at(header.skins[0].fullbright[3]).pixels,
                ElementsAre(255, 255, 255, 230, 255, 255, 255, 255));

    // Byte 236 holds the group's first interval; a zero there is read as 0.1 and does not fail the
    // load.
    EXPECT_EQ(Mod_AliasHeader(Load("zero.mdl", Patched(TinyMdl(), 236, 0))).frames[1].interval, 0.1f);
}

TEST_F(Meshes, MdlSkinGroupsRepeatAndKeepTheirPixels) {
    kit::Mesh mesh = kit::BoxMesh({0, 0, 0}, {8, 8, 8});
    // The first skin is a group of two pictures, one filled with 255 and one with 0; the second is
    // a single picture, for which an external image exists.
    mesh.skins = {{{{8, 8, 255}, {8, 8, 0}}, 0.1f}, kit::IndexedImage(8, 8, 0)};
    pictures.AddImages({"progs/a_1"});
    const aliasheader_t& header = Mod_AliasHeader(Load("progs/a.mdl", kit::MdlFile(mesh)));
    std::vector<std::string> names;
    for (const int texnum : header.skins[0].texnum) names.push_back(pictures.NameOf(texnum));
    // Two pictures are repeated over the four animation slots. Names of group pictures keep the
    // .mdl, unlike the progs/a_0 of a single skin.
    EXPECT_THAT(names, ElementsAre("progs/a.mdl_0_0", "progs/a.mdl_0_1", "progs/a.mdl_0_0", "progs/a.mdl_0_1"));
    // The pixels kept for a group are its first picture's, and colour 255 is not turned into 0 by
    // the background fill.
    EXPECT_THAT(header.SkinPixels(0), Each(255));
    // One external picture is enough to set this, even though skin 0 uses its own.
    EXPECT_TRUE(header.external_skin);
}

TEST_F(Meshes, MdlFloodFillCoversALargeSkin) {
    kit::Mesh mesh = kit::BoxMesh({0, 0, 0}, {8, 8, 8});
    // One colour over a million pixels is a single joined background, so a fill whose queue or
    // stack gave out part-way would leave some 9s behind.
    mesh.skins = {kit::IndexedImage(1000, 1000, 9)};
    const auto pixels = Mod_AliasHeader(Load("a.mdl", kit::MdlFile(mesh))).SkinPixels(0);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), 1000 * 1000);
}

// A triangle from its least corner on, so that equal windings compare equal.
std::array<int, 3> Canonical(std::array<int, 3> triangle) {
    // Rotation keeps the cyclic order: {5, 2, 7} becomes {2, 7, 5}, while its mirror image {7, 2,
    // 5} becomes {2, 5, 7}, so a flipped triangle still compares unequal.
    std::rotate(triangle.begin(), std::min_element(triangle.begin(), triangle.end()), triangle.end());
    return triangle;
}

// Builds a grid of 9 by 9 vertices with holes, loads it, then unrolls the fans and strips back
// into triangles. Multisets are compared, so a triangle that is lost, doubled or flipped shows up.
TEST_F(Meshes, MdlRunsDrawEveryTriangleOnceWithItsWinding) {
    constexpr int kSide = 9;
    std::multiset<std::array<int, 3>> expected;
    kit::Writer file;
    // The first 96 bytes are TinyMdl's header and its one skin; the zeros are 81 texture
    // coordinates of 12 bytes.
    file.Raw(ByteSpan(TinyMdl()).first(96)).Zeros(kSide * kSide * 12);
    for (int corner = 0; corner < kSide * (kSide - 1); corner++) {
        // The last column has no cell to its right, and the second condition punches holes so that
        // runs have to break. Of the 64 cells 59 remain, which gives 118 triangles.
        if (corner % kSide == kSide - 1 || corner % 13 == 5) continue;
        for (const std::array<int, 3> t :
             {std::array{corner, corner + 1, corner + kSide}, {corner + kSide, corner + 1, corner + kSide + 1}}) {
            file.I32(1).I32(t[0]).I32(t[1]).I32(t[2]);
            expected.insert(Canonical(t));
        }
    }
    // The frame's type takes 4 bytes, its box 8 and its name 16, before the vertices begin.
    file.Zeros(28);
    // Written low byte first, a number below 81 fills x and leaves y, z and the normal at 0. So x
    // tells below which vertex a command draws.
    for (int vertex = 0; vertex < kSide * kSide; vertex++) file.I32(vertex);  // x is the vertex's number
    // The copied header still has TinyMdl's counts of vertices, triangles and frames. They are
    // replaced last, because the number of triangles is known only after the loop.
    file.PatchI32(60, kSide * kSide);
    file.PatchI32(64, expected.size());
    file.PatchI32(68, 1);

    const aliasheader_t& header = Mod_AliasHeader(Load("grid.mdl", file.bytes()));
    std::multiset<std::array<int, 3>> drawn;
    for (const MeshCommand& command : header.commands) {
        const auto v = header.Pose(0).subspan(command.first, command.count);
        for (int i = 2; i < command.count; i++) {
            std::array<int, 3> triangle = {v[command.fan ? 0 : i - 2].x, v[i - 1].x, v[i].x};
            // A strip's triangles alternate in winding: vertices 0 1 2 3 give (0, 1, 2) and then
            // (1, 2, 3), which has to be turned into (2, 1, 3).
            if (!command.fan && i % 2 == 1) std::swap(triangle[0], triangle[1]);
            drawn.insert(Canonical(triangle));
        }
    }
    EXPECT_EQ(drawn, expected);
    // Drawn singly, 118 triangles would need 354 entries; the limit of 177 demands runs that
    // really share vertices.
    EXPECT_LT(header.texcoords.size(), std::ssize(expected) * 3 / 2);
}

TEST_F(Meshes, Md2LoadsFieldByField) {
    pictures.AddImages({"b"});
    model_t& model = Load("b.md2", TinyMd2());
    // The bounds are cut towards zero to whole numbers: the first frame starts at x = -1.5, the
    // second reaches x = 0.75 + 10 * 2 = 20.75 and z = 4 + 3 * 0.5 = 5.5.
    EXPECT_THAT(model.mins, IsAt(-1, 0, 0));
    EXPECT_THAT(model.maxs, IsAt(20, 10, 5));

    const Md2Header& header = Mod_Md2Header(model);
    EXPECT_EQ(pictures.NameOf(header.skins[0]), "b.md2.pcx");
    EXPECT_STREQ(header.frames[1].name, "two");
    EXPECT_EQ(std::tuple(header.commands.size(), header.commands[0].fan), std::tuple(1, true));
    EXPECT_EQ(header.draw_vertices[1].texcoord.t, 0.5f);
    // Draw vertices follow the file's drawing commands, whose first entry names vertex 2, so this
    // is the raw (0, 10, 3) and not vertex 0.
    EXPECT_THAT(header.Vertices(1)[header.draw_vertices[0].index].Position(), IsAt(0, 10, 3));
}

// The second try names "<model>.pcx", which the search cuts back to the model's name up to the first dot of its last
// part; the third, that name itself, can therefore find nothing that the second has not.
TEST_F(Meshes, AnMd2SkinIsTheImageOfItsOwnNameOrOfTheModelsName) {
    // Each row gives the model's path, the one image that exists, and the name the skin's texture
    // is recorded under. An empty name belongs to texture 0, which stands for nothing found.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"b.md2", "skins/a", "skins/a.pcx"},
        {"b.md2", "b", "b.md2.pcx"},
        {"progs/v1.5/b.md2", "progs/v1.5/b", "progs/v1.5/b.md2.pcx"},
        {"b.md2", "b.md2.pcx", ""},
    };
    for (const auto& [model, image, found] : cases) {
        // The images of the row before must go, or skins/a would still be found in the second row.
        pictures.images.clear();
        pictures.AddImages({image});
        EXPECT_EQ(pictures.NameOf(Mod_Md2Header(Load(model, TinyMd2())).skins[0]), found) << model << " " << image;
    }
}

// Cutting at the folder's dot would shorten progs/v1.5/a.mdl to progs/v1, and neither picture
// would be found.
TEST_F(Meshes, ADotInAFolderDoesNotCutTheNamesOfAModelsPictures) {
    pictures.AddImages({"progs/v1.5/a_0", "progs/v1.5/s_0"});
    const aliasheader_t& mdl = Mod_AliasHeader(Load("progs/v1.5/a.mdl", TinyMdl()));
    EXPECT_TRUE(mdl.external_skin);
    EXPECT_EQ(pictures.NameOf(mdl.skins[0].texnum[0]), "progs/v1.5/a_0");
    const spriteheader_t& sprite = Mod_SpriteHeader(Load("progs/v1.5/s.spr", TinySprite()));
    EXPECT_EQ(pictures.NameOf(sprite.FrameAt(2, 0).texnum), "progs/v1.5/s_0");
}

TEST_F(Meshes, Md3LoadsFieldByField) {
    pictures.AddImages({"progs/face"});
    model_t& model = Load("c.md3", TinyMd3());
    EXPECT_THAT(model.maxs, IsAt(4, 5, 6));

    const Md3Header& header = Mod_Md3Header(model);
    ASSERT_EQ(header.surfaces.size(), 2);
    const Md3Surface& legs = header.surfaces[1];
    EXPECT_THAT(header.Indices(legs), ElementsAre(0, 2, 1));
    EXPECT_EQ(header.TexCoords(legs)[2].s, 0.5f);
    // Positions are stored in 64ths: the second pose's (0, 128, -32) reads as (0, 2, -0.5).
    EXPECT_THAT(header.Positions(legs, 1)[2], IsAt(0, 2, -0.5));
    // The surface names models/face.tga, yet the picture is also found by its last part under
    // progs/. A skin number below zero still gets a texture, and a surface that names no shader
    // gets the plain one.
    EXPECT_EQ(pictures.NameOf(header.Texture(header.surfaces[0], -3)), "progs/face.tga");
    EXPECT_EQ(pictures.NameOf(header.Texture(legs, 0)), "plain");
}

TEST_F(Meshes, Md3SkinFilesFillSlotsInOrder) {
    pictures.AddImages({"red", "blue", "usual"});
    // Lines without a comma, or with nothing after it, fill no slot. The last character of a line
    // is dropped, normally the carriage return, so legs,blueX names blue.
    Put("m/c_red.skin", "junk\nlegs,red\r\nhead,\r\n");
    Put("m/c_blue.skin", "legs,blueX");
    const auto skins = [&] {
        // Load flushes the cache, so the skin files are looked up again at each call.
        const Md3Header& header = Mod_Md3Header(Load("m/c.md3", TinyMd3()));
        std::vector<std::string> names;
        for (int i = 0; i < 4; i++) names.push_back(pictures.NameOf(header.Texture(header.surfaces[1], i)));
        return names;
    };
    // Blue comes first although red was written first, and two skins repeat over four slots.
    EXPECT_THAT(skins(), ElementsAre("blue", "red", "blue", "red"));

    kit::Writer map;
    map.Raw(TinyMap().File());
    // Byte 124 is where TinyMap leaves room for a pack header, right behind the lump directory.
    kit::AppendPack(
        map, 124,
        {{"m/c_default.skin", kit::TextBytes("legs,usual\r\n")}, {"m/c_red.skin", kit::TextBytes("legs,red\r\n")}});
    LoadWorld(map.bytes());
    // The map's c_red.skin stands in for the one in the directory, so red counts once. That makes
    // three skins, and the fourth slot wraps to usual.
    EXPECT_THAT(skins(), ElementsAre("usual", "red", "blue", "usual")) << "the map's own skins come first";
}

TEST_F(Meshes, SpriteLoadsFieldByField) {
    pictures.AddImages({"progs/s_101"});
    model_t& model = Load("progs/s.spr", TinySprite());
    // Half of the greatest width 5 and height 9, in whole numbers, gives 2 and 4.
    EXPECT_THAT(model.mins, IsAt(-2, -2, -4));
    const spriteheader_t& header = Mod_SpriteHeader(model);
    EXPECT_TRUE(header.oriented);

    // The sprite has frames 0 and 1. Number 2 yields the single frame, whose edges come from
    // origin (-1, 3) and size 2 by 4: right is -1 + 2, down is 3 - 4.
    const spriteframe_t& single = header.FrameAt(2, 0);
    EXPECT_EQ(std::tuple(single.left, single.right, single.up, single.down), std::tuple(-1.f, 1.f, 3.f, -1.f));
    EXPECT_EQ(pictures.NameOf(single.texnum), "progs/s.spr_0");
    // A picture in a group is numbered frame * 100 + its place, here 1 * 100 + 1.
    EXPECT_EQ(pictures.NameOf(header.FrameAt(1, 0.15).texnum), "progs/s_101");
    // Frame -1 yields the group, whose pictures are 1, 2 and 3 wide and end at 0.1, 0.2 and 0.3
    // seconds. Time 0.31 wraps to 0.01, and negative or NaN times show the first picture.
    for (const auto& [time, width] : {std::pair{0.0, 1}, {0.11, 2}, {0.29, 3}, {0.31, 1}, {-5.0, 1}, {NAN, 1}}) {
        EXPECT_EQ(header.FrameAt(-1, time).width, width) << time;
    }
}

TEST_F(Meshes, EachFormatFailsInItsOwnWay) {
    // Each row replaces the 32-bit word at a byte position of a good file and expects one message.
    // Fatal rows expect FatalError, the others HostError.
    struct Case {
        Bytes (*file)();
        size_t position;
        int value;
        bool fatal;
        const char* message;
    };
    // Values sit just past a limit where there is one: index 4 of four vertices, 3 of three. At
    // byte 136 of TinyMd2 the word covers two 16-bit indices, so 3 sets the first to 3 and the
    // second to 0. A frame size of 48 is too small, since 40 + 3 * 4 = 52 bytes are needed.
    const Case cases[] = {
        {TinyMdl, 4, 5, false, "bad0 has wrong version number (5 should be 6)"},
        {TinyMdl, 48, 1025, true, "Invalid # of skins: 1025\nin bad0"},
        {TinyMdl, 52, 0, false, "invalid skin size"},
        {TinyMdl, 52, INT32_MAX, false, "is cut short"},
        {TinyMdl, 60, 4096, false, "has an invalid VALUE (4096 exceeds 0 - 4096)"},
        {TinyMdl, 148, 4, false, "invalid vertex index"},
        {TinyMdl, 224, 0, false, "invalid frame group"},
        {TinyMd2, 4, 7, true, "has wrong version number (7 should be 8)"},
        {TinyMd2, 20, 33, true, "has invalid number of skins: 33"},
        {TinyMd2, 16, 48, true, "is not a valid model"},
        {TinyMd2, 136, 3, true, "has invalid vertex indices"},
        {TinyMd2, 252, 4, true, "is not a valid model"},
        {TinyMd2, 264, 3, true, "has invalid vertex indices"},
        {TinyMd3, 296, 2, true, "Unexpected number of skins (2) in head of bad0"},
        {TinyMd3, 292, 1, true, "is not a valid model"},
        {TinyMd3, 328, 3, true, "is not a valid model"},
        {TinySprite, 4, 2, true, "has wrong version number (2 should be 1)"},
        {TinySprite, 24, 0, false, "Invalid # of frames: 0\nin bad0"},
        {TinySprite, 24, INT32_MAX, false, "is not a valid sprite"},
        {TinySprite, 72, 0, false, "Mod_LoadSpriteGroup: interval<=0 in bad0"},
    };
    for (const Case& row : cases) {
        // The name has no extension, so the format must be told from the file's content.
        const auto load = [&] { Load("bad0", Patched(row.file(), row.position, row.value)); };
        if (row.fatal) {
            EXPECT_THAT(load, Fails<FatalError>(row.message));
        } else {
            EXPECT_THAT(load, Fails<HostError>(row.message));
        }
    }
}

}  // namespace
