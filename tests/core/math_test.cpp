/*
 * Checks the checksum, the angle and plane functions and the conversion to integers against
 * results worked out by hand.
 */
#include "core/math.h"

#include "core/crc.h"
#include "tests/support/core_test.h"

namespace {

TEST(Crc, MatchesThePublishedCheckValue) { EXPECT_EQ(CRC_OfBlock(AsBytes("123456789")), 0x29b1); }

MATCHER_P(IsNear, expected, "") { return VectorLength(arg - expected) < 1e-5f; }

TEST(Math, AnglesAndRotationsHaveTheirHandedness) {
    const Basis north = AnglesToVectors({0, 90, 0});
    EXPECT_THAT(north.forward, IsNear(Vec3{0, 1, 0}));
    EXPECT_THAT(north.right, IsNear(Vec3{1, 0, 0}));
    EXPECT_THAT(AnglesToVectorsDouble({90, 0, 0}).forward, IsNear(Vec3{0, 0, -1}));
    EXPECT_THAT(AnglesToVectors({0, 0, 90}).up, IsNear(Vec3{0, -1, 0}));
    EXPECT_THAT(RotatePointAboutAxis({0, 0, 1}, {1, 0, 5}, 90), IsNear(Vec3{0, 1, 5}));
    EXPECT_EQ(AngleWrap360(-90), 270);
    // The expected value allows for angles cut to steps of 360 / 65536 degrees, where half a
    // degree becomes 91 steps, or 0.49988.
    EXPECT_NEAR(AngleWrap360(720.5f), 0.4999, 0.001);
}

TEST(Math, BoxesAreSortedAgainstPlanes) {
    const Vec3 slant = Normalized({1, -1, 0});
    for (const plane_t& facing :
         {plane_t{.normal = {1, 0, 0}, .type = 0}, plane_t{.normal = slant, .signbits = SignBits(slant)}}) {
        for (const auto& [dist, side] :
             {std::pair{-2.0f, PlaneSide::Front}, {0.9f, PlaneSide::Both}, {2.0f, PlaneSide::Back}}) {
            // Along the slanted normal the box reaches 2 / sqrt(2), about 1.41, so 0.9 cuts it and
            // 2 lies beyond it, just as for the axial plane.
            plane_t plane = facing;
            plane.dist = dist;
            EXPECT_EQ(BoxOnPlaneSide(Splat(-1), Splat(1), plane), side) << dist;
        }
    }
}

TEST(Math, EveryFloatHasAnInteger) {
    EXPECT_EQ(ToInt(-1.9), -1);
    // A plain cast would be undefined for this and the next two values.
    EXPECT_EQ(ToInt(NAN), 0);
    EXPECT_EQ(ToInt(1e30), INT32_MAX);
    EXPECT_EQ(ToInt(-INFINITY), INT32_MIN);
}

}  // namespace
