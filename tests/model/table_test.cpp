// The model table: finding, loading, reloading, and what names alone give a model.
#include "model/alias.h"
#include "model/normals.h"
#include "model/sprite.h"
#include "tests/model/model_test.h"
#include "tests/model/tiny_files.h"

namespace {

using testing::HasSubstr;
using Table = ModelTest;

TEST_F(Table, CachedMeshesOutlastAMapAndReloadOnceEvicted) {
    for (const auto& [name, file] : {std::pair{"a.mdl", TinyMdl()}, {"a.md2", TinyMd2()}, {"a.md3", TinyMd3()}}) {
        model_t& model = Load(name, file);
        // The file is now useless, so the lookup below succeeds only if the cached mesh outlived
        // the cleared hunk.
        Put(name, "no longer a model");
        ClearMemory();
        EXPECT_EQ(Mod_LoadByName(name, true), &model);

        Put(name, file);
        // The mesh is evicted here, so Mod_Extradata must read the restored file again.
        Cache_Flush();
        EXPECT_NE(Mod_Extradata(&model), nullptr);
    }
    EXPECT_THAT(Run("mcache"), testing::AllOf(HasSubstr("Cached models:\n"), HasSubstr(" : a.md3\n")));
}

TEST_F(Table, AMeshSurvivesBeingMovedInTheCache) {
    model_t& model = Load("a.mdl", TinyMdl());
    const void* const before = model.cache.data;
    // With the file spoiled, a reload could not deliver the pose checked below; it has to come
    // from the moved block.
    Put("a.mdl", "gone");
    // The hunk grows into the space where the cache begins and pushes the block away. The
    // assertion stops the test if nothing moved, since it would then prove nothing.
    Hunk_AllocName(4096, "push");
    ASSERT_NE(model.cache.data, before);
    EXPECT_EQ(Mod_AliasHeader(model).Pose(2)[0].z, 8);
}

TEST_F(Table, AFileThatChangedItsFormatIsNotReadAsTheOldOne) {
    model_t& model = Load("a.mdl", TinyMdl());
    // The table knows this model as an alias mesh. A reload that finds another format must fail,
    // or the MD2 data would be read with the wrong layout.
    Put("a.mdl", TinyMd2());
    Cache_Flush();
    EXPECT_THAT([&] { Mod_AliasHeader(model); }, Fails<HostError>("a.mdl"));
}

// The world and the sprite live on the hunk, unlike cached meshes. After clearing, the references
// still name valid table entries, but the world answers with null, while the sprite is loaded
// again on use.
TEST_F(Table, HunkModelsGoWithTheMapAndComeBackWhenUsed) {
    model_t& world = LoadWorld(TinyMap().File());
    model_t& sprite = Load("a.spr", TinySprite());
    ClearMemory();
    EXPECT_EQ(Mod_World(), nullptr);
    EXPECT_EQ(Mod_PointInLeaf({}, &world), nullptr);
    EXPECT_EQ(Mod_LoadByName("*1", false), nullptr);
    EXPECT_EQ(Mod_SpriteHeader(sprite).maxheight, 9);
}

TEST_F(Table, AFailedLoadFailsEveryTime) {
    // 100 bytes end inside the texture coordinates, which start at byte 96.
    Put("short.mdl", ByteSpan(TinyMdl()).first(100));
    Put("old.bsp", TinyMap(28).File());
    // The second round shows that a failed load leaves no entry that passes for a loaded one. A
    // missing file gives null when asked for with false and a FatalError with true; a broken mesh
    // throws in either case.
    for (int attempt = 0; attempt < 2; attempt++) {
        EXPECT_THAT([] { Mod_LoadByName("short.mdl", false); }, Fails<HostError>("short.mdl"));
        EXPECT_EQ(Mod_LoadWorld("old.bsp", false), nullptr);
        EXPECT_THAT(Printed(), HasSubstr("old.bsp has wrong version number (28 should be 29 (Z1) or 30 (V30))"));
        EXPECT_THAT([] { Mod_LoadByName("old.bsp", true); }, Fails<HostError>("old.bsp"));
        EXPECT_EQ(Mod_LoadByName("absent", false), nullptr);
        EXPECT_THAT([] { Mod_LoadByName("absent", true); }, Fails<FatalError>("Mod_NumForName: absent not found"));
    }
    Put("mesh.bsp", TinyMdl());
    EXPECT_EQ(Mod_LoadWorld("mesh.bsp", false), nullptr);
}

TEST_F(Table, HoldsAFixedNumberOfNames) {
    // The empty name must take no slot, because the loop below needs every one.
    EXPECT_EQ(Mod_LoadByName("", false), nullptr);
    for (int i = 0; i < kMaxKnownModels; i++) Mod_TouchByName(std::to_string(i));
    // A known name is found even in a full table; a new one is refused.
    Mod_TouchByName("5");
    EXPECT_THAT([] { Mod_TouchByName("one more"); }, Fails<HostError>("mod_numknown == MAX_MOD_KNOWN"));
}

TEST_F(Table, SomeNamesOverrideTheFile) {
    EXPECT_EQ(Load("pics/a.lmp", TinySprite()).type, ModelType::Picture);

    // No world is loaded, so *7 can only come from the file mapmodel/7.
    Put("mapmodel/7", TinyMd3());
    EXPECT_EQ(Mod_LoadByName("*7", true)->type, ModelType::Md3);

    // No file is written for this name: the mesh is built in, has three vertices and is not drawn.
    model_t& effect = *Mod_LoadByName("progs/fx_ffire.mdl", true);
    EXPECT_EQ(Mod_AliasHeader(effect).numverts, 3);
    EXPECT_TRUE(effect.builtin);
    EXPECT_FALSE(effect.draw);
}

// Every name gets the same TinyMdl content, even those ending in .spr, so differences come from
// the name alone. The last row shows that the folder counts as part of it.
TEST_F(Table, NamesGiveEffects) {
    struct Case {
        const char* name;
        int effect, corona;
        float glow;
        bool noshadow, fullbright;
    };
    const Case cases[] = {
        {"progs/missile.mdl", 1, 0, 6, true, false},  {"progs/flame2.mdl", 4, 90, 0, true, true},
        {"progs/flame.mdl", 2, 0, 0, true, true},     {"progs/fire.spr", 2, 0, 0, true, false},
        {"progs/bolt2.mdl", 17, 0, 24, true, true},   {"progs/s_light.spr", 19, 100, 20, true, false},
        {"progs/ogre.mdl", 27, 0, 0, false, false},   {"progs/fx_ffire.mdl", 8, 0, 30, true, false},
        {"progs/fx_xlux.mdl", 41, 0, 0, true, false}, {"other/missile.mdl", 0, 0, 0, false, false},
    };
    for (const Case& row : cases) {
        const model_t& model = Load(row.name, TinyMdl());
        // The effect is compared as the number of its enumerator.
        EXPECT_EQ(std::tuple(static_cast<int>(model.effect), model.corona_size, model.glow_radius, model.noshadow,
                             model.fullbright),
                  std::tuple(row.effect, row.corona, row.glow, row.noshadow, row.fullbright))
            << row.name;
    }
    EXPECT_THAT(Mod_LoadByName("progs/missile.mdl", true)->glow_color, IsAt(0.7, 0.49, 0.28));
    EXPECT_EQ(Mod_LoadByName("progs/ogre.mdl", true)->footstep, FootstepKind::Ogre);
}

// Steps through the sphere 5 degrees at a time and checks that the nearest table normal is close
// to each direction, so the table has no gaps.
TEST(Normals, CoverTheSphereAndShadeByYaw) {
    for (int pitch = -90; pitch <= 90; pitch += 5) {
        for (int yaw = 0; yaw < 360; yaw += 5) {
            const Vec3 direction = AnglesToVectors({static_cast<float>(pitch), static_cast<float>(yaw), 0}).forward;
            ASSERT_GT(Dot(VertexNormals()[NearestVertexNormal(direction)], direction), 0.975f);  // within 13 degrees
        }
    }
    // Turned by 90 degrees, a model shows its -y side to the light.
    EXPECT_GT(ShadeRows()[4][NearestVertexNormal({0, -1, 1})], 1.95f);
    EXPECT_LT(ShadeRows()[4][NearestVertexNormal({0, 1, -1})], 0.75f);
    // TinyMdl's last vertex carries normal 255, so the shading must have an entry for it: neutral
    // light.
    EXPECT_EQ(ShadeRows()[4][255], 1);
}

}  // namespace
