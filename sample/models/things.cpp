// Pick-ups and ornaments.
#include "model/traits.h"
#include "sample/art/canvas.h"
#include "sample/models/figure.h"
#include "sample/models/shapes.h"

namespace sample::shapes {
namespace {

using enum kit::Ramp;
using enum Axis;

// Each mesh function fills a Figure with lofts that overlap rather than join, and has Build turn
// them into a mesh. Only the flame and the grass add frames; the others get a single straight one.
// Spinning and SelfPlaying adjust the finished mesh, so that the engine turns or plays it by
// itself. Copies round an axis are made by changing only the loft's turn, which works about the
// figure's origin.
constexpr int kRoot = Figure::kRoot;

// The engine does the turning because of the flag, so one frame is enough.
kit::Mesh Spinning(const Figure& figure) {
    kit::Mesh mesh = figure.Build();
    mesh.flags = static_cast<int>(ModelFlag::Rotate);
    return mesh;
}

// Static entities never think, so their frames are made one group, which the engine plays by its clock.
kit::Mesh SelfPlaying(const Figure& figure) {
    kit::Mesh mesh = figure.Build();
    std::vector<kit::Pose> poses;
    poses.reserve(mesh.frames.size());
    // Build gives each frame exactly one pose, so the first member is all of it. The poses must be
    // copied before the frames are replaced.
    for (const auto& frame : mesh.frames) poses.push_back(frame.members.front());
    mesh.frames = {{poses, 0.1f}};
    // Lets each entity start at a different time, so that neighbouring flames do not flicker in
    // step.
    mesh.random_sync = true;
    return mesh;
}

}  // namespace

kit::Mesh TonicMesh() {
    const auto filled = [](const Spot& spot) { return spot.at.z < 2; };
    const Material draught = [](const Spot& spot) {
        // Without noise the color changes at z -4.2, so the draught darkens towards the bottom. A
        // mottle of 1 either way moves that border by 6 units.
        return spot.at.z / 6 + spot.mottle + spot.grain / 4 > -0.7f ? kit::kLampRed : kit::kLampDarkRed;
    };
    Figure figure;
    figure.Add(kRoot, {Z,
                       8,
                       {{{0, 0, -9}, 3.5f},
                        {{0, 0, -5}, 7},
                        {{0, 0, 0}, 7},
                        {{0, 0, 4}, 4.5f},
                        {{0, 0, 6}, 1.8f},
                        {{0, 0, 10}, 1.8f}},
                       Inlay(filled, draught, Metal(Slate, 12))});
    figure.Add(kRoot, {Z, 8, {{{0, 0, 9}, 2.6f}, {{0, 0, 10.5f}, 2.6f}}, Metal(Brass, 10)});
    figure.Add(kRoot, {Z, 6, {{{0, 0, 10}, 1.4f}, {{0, 0, 13.5f}, 1.9f}}, Matte(Sand, 8)});
    figure.Add(kRoot, {Z, 8, {{{0, 0, -10}, 5}, {{0, 0, -7.5f}, 5.2f}}, Metal(Brass, 10)});
    // The handle starts in the foot and ends at the neck. The half turn takes its ring at x 7.5 to
    // x -7.5.
    for (const float yaw : {0.0f, 180.0f}) {
        figure.Add(kRoot, {.sides = 4,
                           .rings = {{{5, 0, -8}, 0.5f, 1},
                                     {{7.5f, 0, -4.5f}, 0.5f, 1},
                                     {{7.5f, 0, 1}, 0.5f, 1},
                                     {{2.2f, 0, 7}, 0.5f, 0.6f}},
                           .material = Metal(Brass, 10),
                           .turn = {0, yaw, 0}});
    }
    return Spinning(figure);
}

kit::Mesh CaskMesh() {
    const auto hoop = [](const Spot& spot) { return std::abs(std::abs(spot.at.z) - 6) < 1.2f; };
    // The patch has 28 texels round the cask, four to a wave. Their sines are about 0.707 twice
    // and -0.707 twice, so each gap is two texels wide. A limit only slightly higher than 0.7
    // would leave no gaps at all.
    const auto gap = [](const Spot& spot) { return std::abs(spot.at.z) < 4 && Wave(7 * spot.around) > 0.7f; };
    Figure figure;
    figure.Add(kRoot, {Z,
                       8,
                       {{{0, 0, -9}, 6}, {{0, 0, -3}, 7.6f}, {{0, 0, 3}, 7.6f}, {{0, 0, 9}, 6}},
                       Inlay(hoop, Metal(Brass, 10), Inlay(gap, Embers(0.4f, 0.6f), Cloth(Timber, 8)))});
    // The flames start at z 8, inside the cask, whose top is at 9, so their closed ends stay
    // hidden. The tip is a point already and gets no cap.
    for (const Vec3 top : {Vec3{2.5f, 0, 14}, Vec3{-2, 2.2f, 12.5f}, Vec3{-1.5f, -2.5f, 13}}) {
        const Vec3 base{top.x, top.y, 8};
        figure.Add(kRoot, {Z, 5, {{base, 1.6f}, {Lerp(base, top, 0.5f), 2.3f}, {top}}, Embers(0.1f, 0.9f), true});
    }
    return Spinning(figure);
}

kit::Mesh ShieldMesh() {
    // Measured from the middle of the disc, so the rim is round although the disc has twelve
    // sides.
    const auto rim = [](const Spot& spot) { return std::hypot(spot.at.y, spot.at.z) > 9.8f; };
    Figure figure;
    figure.Add(kRoot, {X,
                       12,
                       {{{-2, 0, 0}}, {{-0.8f, 0, 0}, 12}, {{0.8f, 0, 0}, 12}, {{2, 0, 0}}},
                       Inlay(rim, Metal(Brass, 10), Matte(Azure, 7))});
    figure.Add(kRoot, {X, 6, {{{-4.5f, 0, 0}}, {{0, 0, 0}, 4}, {{4.5f, 0, 0}}}, TealLight(0.7f, 0.7f), true});
    // A roll of 90 degrees lays the second bar along y. At 2.2 the bars are thicker than the disc,
    // and show on both of its faces.
    for (const float roll : {0.0f, 90.0f}) {
        figure.Add(kRoot, {.sides = 4,
                           .rings = {{{0, 0, -15}}, {{0, 0, -6}, 2.2f, 1.4f}, {{0, 0, 6}, 2.2f, 1.4f}, {{0, 0, 15}}},
                           .material = Metal(Brass, 11),
                           .turn = {0, 0, roll}});
    }
    return Spinning(figure);
}

kit::Mesh BrazierMesh() {
    constexpr float kTop = kBrazierHeight;
    const Material brass = Metal(Brass, 7), iron = Metal(Slate, 5);
    Figure figure;
    figure.Add(
        kRoot,
        {Z, 8, {{{0, 0, kTop - 11}, 2}, {{0, 0, kTop - 7}, 8}, {{0, 0, kTop - 2}, 10.5f}, {{0, 0, kTop}, 12}}, brass});
    // The coals stand on the bowl's closed top and leave 2 units of brass around them. Grain
    // speckles them with grey, and mottle makes some parts greyer than others.
    figure.Add(kRoot, {Z,
                       8,
                       {{{0, 0, kTop}, 10}, {{0, 0, kTop + 2.5f}, 4}},
                       Inlay([](const Spot& spot) { return spot.grain + spot.mottle > 0.3f; }, Matte(Grey, 1),
                             Embers(0.1f, 0.6f))});
    figure.Add(kRoot, {Z, 6, {{{0, 0, 12}}, {{0, 0, 16}, 4.5f}, {{0, 0, 20}}}, brass});
    // The lower rings have fixed heights and the upper ones go by kTop, so a change of height
    // stretches the legs between the third and fourth rings.
    for (const float yaw : {0.0f, 120.0f, 240.0f}) {
        figure.Add(kRoot, {.sides = 4,
                           .rings = {{{12, 0, 0}, 2.2f, 1.5f},
                                     {{9, 0, 4}, 1},
                                     {{4, 0, 16}, 1},
                                     {{8, 0, kTop - 9}, 1},
                                     {{12.5f, 0, kTop - 1}, 1},
                                     {{13, 0, kTop + 5}}},
                           .material = iron,
                           .turn = {0, yaw, 0}});
    }
    return figure.Build();
}

kit::Mesh FlameMesh() {
    constexpr Vec3 kTips[] = {{0, 0, 22}, {4, 1, 14}, {-3, 3, 16}, {-2, -4, 13}};
    Figure figure;
    for (const Vec3 tip : kTips) {
        const Vec3 base{tip.x, tip.y, 0};
        // Each tongue has its own bone with the pivot at its foot, so bending and scaling leave
        // the foot in place.
        figure.Add(figure.AddBone(kRoot, base),
                   {Z,
                    5,
                    {{base, 1.5f}, {Lerp(base, tip, 0.25f), tip.z / 5}, {Lerp(base, tip, 0.6f), tip.z / 11}, {tip}},
                    Embers(1.1f, 0.3f)});
    }
    figure.Loop({0, 8}, [](Stance& stance, float t) {
        // Bone 0 is the root and stays still. The tongues are bones 1 to 4.
        for (size_t tongue = 1; tongue < stance.size(); ++tongue) {
            // The offset keeps the tongues out of step. The waves below use whole multiples of the
            // phase, so the last frame leads back into the first.
            const float phase = t + 0.37f * static_cast<float>(tongue);
            stance[tongue] = {.angles = {8 * Wave(phase), 0, 8 * Wave(2 * phase)},
                              .scale = 1 + 0.18f * Wave(3 * phase)};
        }
    });
    return SelfPlaying(figure);
}

kit::Mesh CrystalMesh() {
    struct Spire {
        float height, lean, yaw;
    };
    constexpr Spire kSpires[] = {{34, 4, 0}, {22, 28, 40}, {17, 38, 150}, {24, 24, 250}, {12, 52, 320}};
    const Material facets = [](const Spot& spot) {
        const float glint = spot.edge < 0.7f ? 1.5f : 0.0f;
        // The cast cuts off the fraction: at the tip, with no mottle and a normal without y, 0.8 +
        // 4 + 1.5 is 6.3 and gives 6.
        return kit::TealGlow(static_cast<int>(0.8f + 4 * spot.along + 1.6f * spot.normal.y + spot.mottle + glint));
    };
    Figure figure;
    figure.Add(kRoot, {Z, 7, {{{0, 0, 0}, 10}, {{0, 0, 4}, 7}}, Rock(Slate, 6), true});
    // Each spire is tipped by its lean and then swung round by its yaw. All start at the origin,
    // where the rock hides their lower ends.
    for (const auto& [height, lean, yaw] : kSpires) {
        figure.Add(kRoot, {.sides = 5,
                           .rings = {{{}, height / 12}, {{0, 0, 0.75f * height}, height / 8}, {{0, 0, height}}},
                           .material = facets,
                           .turn = {lean, yaw, 0}});
    }
    return figure.Build();
}

// The tuft that the engine plants on grassy surfaces. It steps through the frames itself.
kit::Mesh GrassMesh() {
    constexpr int kBlades = 7;
    const Material green = [](const Spot& spot) { return kit::Shade(Moss, static_cast<int>(3 + 8 * spot.along)); };
    Figure figure;
    for (int blade = 0; blade < kBlades; ++blade) {
        // Hash depends on the blade's number alone, so every build gives the same tuft. Heights
        // lie between 9 and 17.
        const float height = 9 + 8 * Hash(blade, 0), spread = 1 + 3 * Hash(blade, 1);
        // Both ends are points, so a blade needs no caps and has only six triangles, which makes
        // 42 for the tuft.
        figure.Add(
            kRoot,
            {.sides = 3,
             .rings = {{{spread, 0, -2}}, {{1.5f * spread, 0, height / 2}, 0.2f, 0.5f}, {{3 * spread, 0, height}}},
             .material = green,
             .turn = {0, 360.0f * static_cast<float>(blade) / kBlades, 0}});
    }
    // The whole tuft sways on the root. Its roll swings twice for each swing of the pitch, and
    // both are back at their start after the 16 frames.
    figure.Loop({0, 16}, [](Stance& stance, float t) { stance[kRoot].angles = {6 * Wave(t), 0, 3 * Wave(2 * t)}; });
    return figure.Build();
}

}  // namespace sample::shapes
