// Loading maps: geometry, light, visibility, submodels and the world's keys.
#include "kit/archive.h"
#include "model/trace.h"
#include "tests/model/model_test.h"
#include "tests/model/tiny_files.h"

namespace {

using testing::ElementsAre;
using Maps = ModelTest;

TEST_F(Maps, LoadFieldByField) {
    for (const int version : {29, 30}) {
        const model_t& map = LoadWorld(TinyMap(version).File());
        EXPECT_EQ(map.version30, version == 30);
        EXPECT_EQ(map.entities, TinyMap().entity_text);
        EXPECT_THAT(map.mins, IsAt(-10, -10, -1));
        EXPECT_EQ(map.planes[2].signbits, 2);

        const bspsurface_t& floor = map.ModelSurfaces().front();
        EXPECT_STREQ(floor.texinfo->texture->name, "floor");
        EXPECT_THAT(Mod_SurfaceVertex(map, floor, 2), IsAt(64, 32, 0));
        EXPECT_THAT(floor.texturemins, ElementsAre(0, -32));
        // The bounds widen to multiples of 16: across, the texels 8 to 72 become 0 to 80.
        EXPECT_THAT(floor.extents, ElementsAre(80, 32));
        // Version 30 stores three bytes to a luxel and they pass unchanged; version 29 stores one,
        // which is repeated for red, green and blue: 2 2 2, then 3.
        EXPECT_EQ(Bytes(floor.samples, floor.samples + 4), (version == 30 ? Bytes{6, 7, 8, 9} : Bytes{2, 2, 2, 3}));
        EXPECT_TRUE(floor.flags.empty());

        const bspleaf_t& air = *Mod_PointInLeaf({99, 0, 0}, &map);
        EXPECT_EQ(&air, &map.leafs[1]);
        EXPECT_EQ(air.parent->parent, map.headnode);
        EXPECT_THAT(air.marksurfaces, ElementsAre(&floor));
        EXPECT_THAT(air.ambient_sound_level, ElementsAre(1, 2, 3, 4));
        EXPECT_EQ(Mod_PointInLeaf({100, 0, 0}, &map)->contents, Contents::Water);
        EXPECT_EQ(SV_HullPointContents(map.hulls[kPointHull], 0, {100, 0, 0}), Contents::Water);
        EXPECT_EQ(SV_HullPointContents(map.hulls[kStandingHull], 0, {0, 0, 23}), Contents::Solid);
        EXPECT_EQ(map.hulls[kCrouchingHull].clip_mins.z, version == 30 ? -18 : -24);
    }
}

TEST_F(Maps, OnlyTheWorldMakesSubmodels) {
    const model_t& world = LoadWorld(TinyMap().File());
    TinyMap prop;
    // Byte 64 begins the bounds of the second model. With it changed, a *1 taken from the prop and
    // not from the world would show in door.mins.
    prop.models.PatchI32(64, 0);
    Load("maps/prop.bsp", prop.File());

    const model_t& door = *Mod_LoadByName("*1", true);
    EXPECT_EQ(door.nodes.data(), world.nodes.data());
    EXPECT_THAT(door.mins, IsAt(-3, 49, -12));
    EXPECT_FLOAT_EQ(door.radius, VectorLength({3, 49, 12}));
    EXPECT_EQ(Mod_PointInLeaf({0, 51, 5}, &door)->contents, Contents::Solid);
    EXPECT_EQ(door.hulls[kCrouchingHull].firstclipnode, 1) << "the file's 0 is the world's hull";
    EXPECT_EQ(Mod_LoadByName("*2", false), nullptr);
}

TEST_F(Maps, VisibilityStaysInsideTheRowAndTheLump) {
    // A zero is followed by the number of zeros it stands for. The row is four bytes long: a run
    // of 255 is cut at its end, and the 9 behind it is not reached. Where the lump ends early or
    // holds nothing, the rest counts as visible.
    const std::pair<Bytes, Bytes> cases[] = {
        {{5, 0, 2, 9}, {5, 0, 0, 9}},
        {{5, 0, 255, 9}, {5, 0, 0, 0}},
        {{5, 0}, {5, 255, 255, 255}},
        {{}, {255, 255, 255, 255}},
    };
    for (const auto& [compressed, expected] : cases) {
        TinyMap file;
        for (int i = 0; i < 28; i++) file.leafs.I32(-1).I32(-1).Zeros(20);
        // Sets the model's count of visible leafs: 25 bits need a row of four bytes. The leafs
        // added above make that count possible.
        file.models.PatchI32(52, 25);
        file.visibility = kit::Writer().Raw(compressed);
        const model_t& map = LoadWorld(file.File());
        EXPECT_THAT(Mod_GetLeafVis(map.leafs[1], map), testing::ElementsAreArray(expected));
        EXPECT_THAT(Mod_GetLeafVis(map.leafs[0], map), testing::Each(255));
    }
}

TEST_F(Maps, UseAColouredLightFileOnlyWhenItIsSound) {
    // Eight bytes of header, then three for each of the map's 20 light samples. One byte less and
    // the file is turned down.
    const Bytes lit = kit::Writer().Text("ZLIT").I32(1).Raw(Bytes(60, 77)).bytes();
    const std::tuple<Bytes, int, const char*> cases[] = {
        {lit, 77, ""},
        {Patched(lit, 4, 2), 2, "Unknown .lit file version (2)\n"},
        {Patched(lit, 0, 0), 2, "Corrupt .lit file (old version?), ignoring\n"},
        {Bytes(lit.begin(), lit.end() - 1), 2, "Corrupt .lit file (old version?), ignoring\n"},
    };
    for (const auto& [file, sample, message] : cases) {
        Put("maps/test.lit", file);
        Printed();
        EXPECT_EQ(LoadWorld(TinyMap().File()).surfaces[0].samples[0], sample);
        EXPECT_EQ(Printed(), message + std::string(*message ? "Couldn't load maps/test.lit\n" : ""));
    }
    // The directory has a dot of its own, so only the ending of the file name may be exchanged for
    // .lit.
    Put("maps/v1.5/test.lit", lit);
    EXPECT_EQ(LoadWorld("maps/v1.5/test.bsp", TinyMap().File()).surfaces[0].samples[0], 77) << "beside its map";

    TinyMap unlit;
    unlit.lighting = {};
    const model_t& map = LoadWorld(unlit.File());
    EXPECT_TRUE(map.lightdata.empty());
    EXPECT_EQ(map.surfaces[0].samples, nullptr);
}

TEST_F(Maps, OnlyTheWorldSetsSkyAndFog) {
    static cvar_t red{"gl_fogred", "0"}, green{"gl_foggreen", "0"}, blue{"gl_fogblue", "0"}, end{"gl_fogend", "0"};
    Cvar_RegisterVariables({&red, &green, &blue, &end});
    TinyMap file;
    // A trailing space or a leading underscore does not hide a key. The colour 50 25 100 ends as
    // 0.5, 0.25 and 1, and the short fog value leaves it alone. The second entity is not the
    // world, so its sky is ignored.
    file.entity_text = R"({ "sky " "dusk" "_fog_color" "50 25 100" "fog" "1 1" "_fog_end" "900" } { "sky" "no" })";
    LoadWorld(file.File());
    file.entity_text = R"({ "sky" "prop" "fog" "9 0.1 0.2 0.3" })";
    file.SetTextures({{"sky1", 256, 128}});
    Load("maps/prop.bsp", file.File());
    EXPECT_EQ(std::tuple(pictures.world, pictures.skybox, pictures.sky_bytes_per_pixel), std::tuple("test", "dusk", 0));
    EXPECT_EQ(std::tuple(red.value, green.value, blue.value, end.value), std::tuple(0.5f, 0.25f, 1.0f, 900.0f));

    // A sky name with a semicolon is dropped, while the fog beside it still applies: density
    // first, then red, green and blue.
    file.entity_text = R"({ "sky" "a;quit" "fog" "9 0.1 0.2 0.3" })";
    LoadWorld(file.File());
    EXPECT_EQ(pictures.skybox, "");
    EXPECT_EQ(blue.string, "0.300000");
}

TEST_F(Maps, BringTheirOwnPack) {
    kit::Writer out;
    out.Raw(TinyMap().File());
    kit::AppendPack(out, 124, {{"progs/inside.mdl", TinyMdl()}});
    LoadWorld(out.bytes());
    EXPECT_NE(Mod_LoadByName("progs/inside.mdl", false), nullptr);
    // The pack's header sits at 124, right after the map's own 4 + 15 x 8 bytes, and its directory
    // length at 132. The value 6400 claims 100 entries of 64 bytes in a pack of one file.
    EXPECT_THAT([&] { LoadWorld(Patched(out.bytes(), 132, 6400)); }, Fails<FatalError>("bad pack directory"));
}

TEST_F(Maps, CutLiquidsAlongTheGrid) {
    // A cut is made only if it leaves at least 8 units on both sides. With a grid of 128 the depth
    // of 256 gives two rows; a width of 135 would leave 7, so it stays one column and 2 pieces,
    // while 136 makes two columns and 4. A grid of 0 or less acts like 128.
    const std::tuple<const char*, float, size_t> cases[] = {
        {"128", 300, 6}, {"128", 135, 2}, {"128", 136, 4}, {"64", 300, 20}, {"0", 300, 6}, {"-5", 300, 6},
    };
    for (const auto& [grid, width, pieces] : cases) {
        Cvar_Set(gl_subdivide_size, grid);
        TinyMap file;
        file.SetTextures({{"*water"}});
        file.SetFaceSize(width, 256);
        const bspsurface_t& surface = LoadWorld(file.File()).surfaces[0];
        EXPECT_EQ(surface.flags, (Flags{SurfaceFlag::Turbulent, SurfaceFlag::Tiled}));

        size_t count = 0;
        float area = 0;
        for (const glpoly_t* poly = surface.polys; poly; poly = poly->next, count++) {
            const std::span<PolyVertex> v = poly->verts;
            // For a rectangle this product is the full area, positive when the corners run
            // clockwise from above. An overlap or a gap between pieces would change the sum.
            area += Cross(v[2].position - v[0].position, v[1].position - v[0].position).z;
            EXPECT_EQ(v[1].s, v[1].position.x);
        }
        EXPECT_EQ(count, pieces) << grid << " " << width;
        EXPECT_FLOAT_EQ(area, width * 256);
    }
}

// Whether a face fits a lightmap block is the renderer's to say: a server has no lightmaps.
TEST_F(Maps, RefuseAnExtentOf4096TexelsUnlessTheTexinfoIsSpecial) {
    struct Case {
        const char* texture;
        float width;  // across, its texels run from 8 to 8 + width; down, from 0 to depth
        float depth;
        bool special;
        bool loads;
    };
    // The limit applies after rounding to 16. Across, a width of 4072 ends at texel 4080 and fits;
    // 4080 ends at 4088, which rounds up to 4096. Down, 4080 fits and 4081 becomes 4096. The
    // special flag lifts the limit; a sky name alone does not.
    const Case cases[] = {
        {"floor", 4072, 4080, false, true}, {"floor", 4080, 16, false, false}, {"floor", 16, 4081, false, false},
        {"floor", 5000, 5000, true, true},  {"sky1", 4080, 16, false, false},  {"sky1", 5000, 16, true, true},
    };
    for (const auto& [texture, width, depth, special, loads] : cases) {
        TinyMap file;
        // The tiny light lump could not cover faces of this size, and the load might fail for that
        // reason instead.
        file.lighting = {};
        file.SetTextures({{texture}});
        file.SetFaceSize(width, depth);
        file.texinfo.PatchI32(36, special ? 1 : 0);
        if (loads) {
            EXPECT_NO_THROW(LoadWorld(file.File())) << texture << " " << width << " " << depth;
        } else {
            EXPECT_THAT([&] { LoadWorld(file.File()); }, Fails<HostError>("Bad surface extents"))
                << texture << " " << width << " " << depth;
        }
    }
}

TEST_F(Maps, SayWhatIsDamaged) {
    struct Case {
        kit::Writer TinyMap::* lump;
        size_t position;
        int value;
        const char* message;
    };
    // Positions are byte offsets into a lump. Nodes take 24 bytes, so 28 is the pair of 16-bit
    // children of node 1, where 0 leads back to the root. At 52, node 2 names node 1, which
    // already has a parent, or -5, which means leaf 4. Clipnodes take 8 bytes, so 0x10001 at 12
    // makes clipnode 1 its own child. A light offset of 3 needs 3 + 6 x 3 = 21 of the 20 samples.
    const Case cases[] = {
        {&TinyMap::vertexes, 4, kNanBits, "bad vertex in maps/test.bsp"},
        {&TinyMap::planes, 12, kNanBits, "bad plane in"},
        {&TinyMap::edges, 4, 4, "bad vertex number"},
        {&TinyMap::surfedges, 0, INT32_MIN, "bad edge number"},
        {&TinyMap::textures, 0, 1 << 30, "bad texture count"},
        {&TinyMap::textures, 32, 200, "bad texture pixels"},
        {&TinyMap::texinfo, 32, 1, "miptex >= loadmodel->numtextures"},
        {&TinyMap::faces, 4, 1, "bad edge range"},
        {&TinyMap::faces, 16, 3, "bad light offset"},
        {&TinyMap::leafs, 28, 0, "bad leaf contents"},
        {&TinyMap::leafs, 32, 3, "bad visibility offset"},
        {&TinyMap::nodes, 28, static_cast<int>(0xFFFF0000), "a cycle"},
        {&TinyMap::nodes, 52, static_cast<int>(0xFFFF0001), "a shared node"},
        {&TinyMap::nodes, 52, static_cast<int>(0xFFFFFFFB), "bad leaf number"},
        {&TinyMap::clipnodes, 12, 0x10001, "a cycle"},
        {&TinyMap::clipnodes, 0, 4, "bad plane number"},
        {&TinyMap::models, 44, 2, "bad head node"},
        {&TinyMap::models, 52, 4, "bad leaf count"},
        {&TinyMap::models, 60, 2, "bad submodel faces"},
    };
    for (const Case& row : cases) {
        TinyMap file;
        (file.*row.lump).PatchI32(row.position, row.value);
        EXPECT_THAT([&] { LoadWorld(file.File()); }, Fails<FatalError>(row.message));
        EXPECT_EQ(Mod_World(), nullptr);
    }
    TinyMap file;
    file.marksurfaces.I16(1);
    EXPECT_THAT([&] { LoadWorld(file.File()); }, Fails<FatalError>("Mod_ParseMarksurfaces: bad surface number"));
    // One byte too many, so the lump is no whole number of planes. The bad marksurface is still in
    // the file, so the planes must be looked at before it.
    file.planes.U8(0);
    EXPECT_THAT([&] { LoadWorld(file.File()); }, Fails<FatalError>("funny lump size in maps/test.bsp"));

    TinyMap deep;
    // A chain in which a clipnode leads to the next, without a cycle or a shared node, so that
    // only its depth is left to refuse.
    for (int node = 2; node < 6000; node++) deep.clipnodes.I32(0).I16(node < 5999 ? node + 1 : -1).I16(-2);
    EXPECT_THAT([&] { LoadWorld(deep.File()); }, Fails<FatalError>("bad tree depth"));
}

class MapHack : public ModelTest {
protected:
    MapHack() : ModelTest({"-maphack"}) {}
};

TEST_F(MapHack, MakesWhatLiesBehindSkyFacesSky) {
    TinyMap file;
    file.SetTextures({{"sky1"}});
    EXPECT_EQ(SV_HullPointContents(LoadWorld(file.File()).hulls[kPointHull], 0, {0, 0, -1}), Contents::Sky);
}

}  // namespace
