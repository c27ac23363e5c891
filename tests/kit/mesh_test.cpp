// Meshes and sprites, read back through the engine's loaders.
#include "kit/mesh.h"

#include "model/alias.h"
#include "model/model.h"
#include "model/normals.h"
#include "model/sprite.h"
#include "tests/support/core_test.h"

namespace {

using testing::ElementsAre;

constexpr Vec3 kMins{-8, -4, 0};
constexpr Vec3 kMaxs{8, 4, 30};
constexpr Vec3 kCentre = (kMins + kMaxs) / 2;

// A box, and then a group in which it swells to twice and three times its size.
kit::Mesh SwellingBox() {
    kit::Mesh mesh = kit::BoxMesh(kMins, kMaxs);
    // Both poses are copied from the box before it is scaled. The mesh ends up with two frames but
    // three poses.
    std::vector<kit::Pose> poses(2, mesh.frames[0].members[0]);
    for (Vec3& position : poses[0].positions) position *= 2;
    for (Vec3& position : poses[1].positions) position *= 3;
    mesh.frames.emplace_back(poses, 0.25f);
    return mesh;
}

// The right-hand normal of a clockwise triangle points inwards, so its product with the direction
// from the centre is negative. This holds for a convex shape around kCentre.
bool IsClockwiseFromOutside(Vec3 a, Vec3 b, Vec3 c) { return Dot(Cross(b - a, c - a), a - kCentre) < 0; }

class KitMesh : public CoreTest {
protected:
    KitMesh() { Mod_Init(); }

    model_t& Load(const kit::Bytes& file) {
        Put("progs/made.mdl", file);
        return *Mod_LoadByName("progs/made.mdl", true);
    }
};

TEST_F(KitMesh, MdlKeepsGroupsSkinsSyncAndShape) {
    kit::Mesh mesh = SwellingBox();
    mesh.skins.emplace_back(std::vector{kit::IndexedImage(8, 8, 3), kit::IndexedImage(8, 8, 4)}, 0.1f);
    mesh.random_sync = true;
    model_t& model = Load(kit::MdlFile(mesh));
    const aliasheader_t& header = Mod_AliasHeader(model);

    EXPECT_EQ(model.synctype, SyncType::Random);
    EXPECT_LT(VectorLength(model.maxs - kMaxs * 3), 0.01f);
    EXPECT_EQ(header.skins.size(), 2);
    EXPECT_EQ(header.frames[1].numposes, 2);
    EXPECT_EQ(header.frames[1].interval, 0.25f);
    // A packed position is a small integer per axis; times the scale and plus the origin, it is
    // back in model units.
    const auto at = [&](int i) { return header.scale_origin + Multiply(header.Pose(0)[i].Position(), header.scale); };
    for (int i = 0; i < header.commands.size(); ++i) {
        const int first = header.commands[i].first;
        EXPECT_TRUE(IsClockwiseFromOutside(at(first), at(first + 1), at(first + 2)));
        const Vec3 outwards = Normalized(Cross(at(first + 2) - at(first), at(first + 1) - at(first)));
        // The stored number picks from a fixed table of directions, so it can miss the true normal
        // by some degrees; 0.95 allows about 18. A normal averaged over the three sides at a
        // corner would score only 0.58, so the sides must keep their own.
        EXPECT_GT(Dot(VertexNormals()[header.Pose(0)[first].normal], outwards), 0.95f);
    }
}

TEST_F(KitMesh, Md2MakesAFrameOfEveryPose) {
    kit::Mesh mesh = SwellingBox();
    mesh.skin_names = {"progs/skin.pcx"};
    const Md2Header& header = Mod_Md2Header(Load(kit::Md2File(mesh)));
    ASSERT_EQ(header.frames.size(), 3);
    EXPECT_EQ(header.skins.size(), 1);
    // Six sides of two triangles, one command to a triangle.
    EXPECT_EQ(header.commands.size(), 12);
    for (int i = 0; i < header.numverts; ++i) {
        const Vec3 position =
            header.frames[2].translate + Multiply(header.Vertices(2)[i].Position(), header.frames[2].scale);
        // Frames are numbered across groups: frame 2 is the second pose of mesh frame 1, the box
        // at three times its size.
        EXPECT_LT(VectorLength(position - mesh.frames[1].members[1].positions[i]), 0.01f);
    }
}

TEST_F(KitMesh, Md3HoldsSeveralSurfaces) {
    kit::Mesh head = SwellingBox();
    head.skin_names = {"head.tga"};
    const Md3Header& header = Mod_Md3Header(Load(kit::Md3File({head, SwellingBox()})));
    ASSERT_EQ(header.surfaces.size(), 2);
    EXPECT_EQ(header.numframes, 3);
    const auto at = header.Positions(header.surfaces[1], 0);
    const auto indices = header.Indices(header.surfaces[1]);
    // An exact comparison works because MD3 stores positions in steps of 1/64 and these are whole
    // numbers.
    EXPECT_THAT(at, testing::ElementsAreArray(head.frames[0].members[0].positions));
    EXPECT_TRUE(IsClockwiseFromOutside(at[indices[0]], at[indices[1]], at[indices[2]]));
}

TEST_F(KitMesh, SpriteFramesAreCentredAndGroupsTimed) {
    const kit::IndexedImage small(2, 4), large(8, 6);
    const kit::Sprite sprite{{small, {{small, large}, 0.5f}}, kit::Sprite::Kind::Oriented};
    const spriteheader_t& header = Mod_SpriteHeader(Load(kit::SpriteFile(sprite)));
    EXPECT_TRUE(header.oriented);
    EXPECT_EQ(header.maxwidth, 8);
    // The times are running totals, so the second picture lasts from 0.5 to 1.0. At 0.75 the 8 by
    // 6 picture shows, and centring puts its left edge at -4 and its bottom at -3.
    EXPECT_THAT(header.frames[1].intervals, ElementsAre(0.5f, 1.0f));
    EXPECT_EQ(header.FrameAt(1, 0.75).left, -4);
    EXPECT_EQ(header.FrameAt(1, 0.75).down, -3);
}

TEST_F(KitMesh, PartsThatDoNotFitAreRefused) {
    kit::Mesh mesh = SwellingBox();
    // The surfaces of an MD3 share one frame count; here it would be 3 against 1.
    EXPECT_THROW(kit::Md3File({mesh, kit::BoxMesh(kMins, kMaxs)}), std::invalid_argument);
    mesh.skins.emplace_back(kit::IndexedImage(4, 4));
    EXPECT_THROW(kit::MdlFile(mesh), std::invalid_argument);
    mesh.frames[1].members[1].positions.pop_back();
    EXPECT_THROW(kit::Md2File(mesh), std::invalid_argument);
}

}  // namespace
