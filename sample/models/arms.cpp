// The weapon in the player's hand, and whatever flies or bursts.
#include "model/traits.h"
#include "sample/art/canvas.h"
#include "sample/models/figure.h"
#include "sample/models/shapes.h"

namespace sample::shapes {

using enum kit::Ramp;
using enum Axis;

// The origin is the player's eye. After each shot the drum turns on by one chamber.
kit::Mesh EmberlockMesh() {
    constexpr int kChambers = 6;
    constexpr float kChamberAngle = 360.0f / kChambers;
    constexpr Vec3 kHeld{9, -7.5f, -8.5f};

    Figure figure;
    // The flash has its pivot at the muzzle, x 23, so scaling the bone draws it in to that point.
    // The drum's pivot is on the barrel's axis, so a roll spins it in place.
    const int drum = figure.AddBone(Figure::kRoot, {}), flash = figure.AddBone(Figure::kRoot, {23, 0, 0});
    const Material brass = Metal(Brass, 8), steel = Metal(Slate, 6), leather = Matte(Timber, 5);

    figure.Add(Figure::kRoot, {X,
                               8,
                               {{{-2, 0, -1.6f}, 1.1f, 1.6f}, {{3, 0, -0.5f}, 1.1f, 1.4f}, {{6.5f, 0, 0}, 1.3f, 1.5f}},
                               Cloth(Timber, 7)});
    figure.Add(Figure::kRoot, {X, 8, {{{6, 0, 0}, 1.4f}, {{7.2f, 0, 0}, 2}, {{8, 0, 0}, 2}}, brass});
    figure.Add(Figure::kRoot, {X, 8, {{{12, 0, 0}, 2.3f}, {{12.8f, 0, 0}, 2.3f}, {{14, 0, 0}, 1.2f}}, brass});
    figure.Add(Figure::kRoot, {X, 8, {{{13, 0, 0}, 1.05f}, {{21, 0, 0}, 0.9f}}, steel});
    figure.Add(Figure::kRoot, {X, 8, {{{16, 0, 0}, 1.25f}, {{16.8f, 0, 0}, 1.25f}}, brass});
    figure.Add(Figure::kRoot,
               {X, 8, {{{19.5f, 0, 0}, 1.05f}, {{22, 0, 0}, 1.4f}, {{23.5f, 0, 0}, 2.1f}, {{24, 0, 0}, 2.1f}}, brass});
    figure.Add(Figure::kRoot, {Z, 4, {{{12.4f, 0, 2.2f}, 0.35f, 0.2f}, {{12.4f, 0, 3.1f}}}, TealLight(0.4f, 1)});

    figure.Add(drum, {X, 6, {{{8, 0, 0}, 1.6f}, {{12, 0, 0}, 1.6f}}, Embers(0.25f, 0.8f)});
    // One bar, drawn at the top of the drum, is repeated at 0, 60, 120 and so on up to 300
    // degrees.
    for (int bar = 0; bar < kChambers; ++bar) {
        figure.Add(drum, {.axis = X,
                          .sides = 4,
                          .rings = {{{8, 0, 1.85f}, 0.26f, 0.2f}, {{12, 0, 1.85f}, 0.26f, 0.2f}},
                          .material = steel,
                          .turn = {0, 0, kChamberAngle * static_cast<float>(bar)}});
    }

    // A gloved hand under the barrel, and its sleeve.
    figure.Add(Figure::kRoot,
               {X,
                6,
                {{{13, 1.4f, -2.6f}, 1.1f}, {{14.8f, 0.5f, -1.3f}, 1.7f, 1.4f}, {{17.8f, 0.3f, -1.1f}, 1.5f, 1.2f}},
                leather});
    figure.Add(Figure::kRoot,
               {X, 6, {{{-2, 9, -12}, 2.6f}, {{12, 2, -3.2f}, 1.7f}, {{13.4f, 1.3f, -2.5f}, 1.6f}}, Cloth(Slate, 6)});

    // The flash is shrunk away inside the barrel when it is not wanted.
    figure.Add(flash, {X, 5, {{{23, 0, 0}, 1}, {{27, 0, 0}, 1.8f}, {{38, 0, 0}}}, Embers(1.1f, 0.4f)});
    for (const float roll : {10.0f, 85.0f, 150.0f, 220.0f, 295.0f}) {
        figure.Add(flash, {.sides = 3,
                           .rings = {{{24, 0, 0}}, {{26, 0, 2.4f}, 0.6f}, {{30, 0, 7}}},
                           .material = Embers(1.2f, 0.3f),
                           .turn = {0, 0, roll}});
    }

    figure.Once(clip::kWeaponAtRest, [&](Stance& stance, float) {
        stance[Figure::kRoot].shift = kHeld;
        stance[flash].scale = 0.01f;
    });
    // Six keys serve the clip's six frames. At the second the recoil is 1, which tips the gun by 6
    // degrees and draws it back by 3, from x 9 to 6. The last key is 0, so the clip ends in the
    // resting pose.
    figure.Once(clip::kWeaponFiring, [&](Stance& stance, float t) {
        const float recoil = Track(t, {0.7f, 1, 0.6f, 0.3f, 0.1f, 0});
        stance[Figure::kRoot] = {.angles = {-6 * recoil, 0, 0}, .shift = kHeld - Vec3{3, 0, 0} * recoil};
        stance[drum].angles[kRoll] = Track(t, {0, -0.15f, 0.3f, 0.6f, 0.2f, 0}) * kChamberAngle;
        // t is exactly 0 on the first frame and on no other, so the flash shows for a tenth of a
        // second.
        stance[flash].scale = t == 0 ? 1 : 0.01f;
    });
    return figure.Build();
}

// A pointed tail reaches 12 back from the origin, against 3.5 of nose in front. The flag belongs
// to the finished mesh, so it is set after Build.
kit::Mesh EmberMesh() {
    Figure figure;
    figure.Add(Figure::kRoot,
               {X, 6, {{{-12, 0, 0}}, {{-1, 0, 0}, 2.2f}, {{2, 0, 0}, 2}, {{3.5f, 0, 0}}}, Embers(0.1f, 1.1f)});
    kit::Mesh mesh = figure.Build();
    mesh.flags = static_cast<int>(ModelFlag::Missile);
    return mesh;
}

// Four sides and the lack of a missile flag set it apart from the ember.
kit::Mesh ShardMesh() {
    Figure figure;
    figure.Add(Figure::kRoot, {X, 4, {{{-12, 0, 0}}, {{2, 0, 0}, 2}, {{8, 0, 0}}}, TealLight(0.2f, 1.1f)});
    return figure.Build();
}

// One link of a beam. The engine lays them end to end, each with a roll of its own.
kit::Mesh BoltMesh(uint8_t color, float girth) {
    // The link starts and ends on the axis with the same half girth, so links laid end to end meet
    // whatever their roll. The rings between stray from the axis to make the zigzag.
    Figure figure;
    figure.Add(Figure::kRoot, {X,
                               3,
                               {{{0, 0, 0}, girth / 2},
                                {{7, 2, 3}, girth},
                                {{13, -2, -1}, girth / 2},
                                {{22, 1, -3}, girth},
                                {{30, 0, 0}, girth / 2}},
                               [=](const Spot& spot) { return spot.mottle > 0.1f ? kit::kLampWhite : color; }});
    return figure.Build();
}

// A ball of fire that swells, cools and burns through from its middle.
kit::Sprite BlastSprite() {
    constexpr int kSize = 64;
    constexpr int kCentre = kSize / 2;
    kit::Sprite sprite;
    for (int frame = 0; frame < clip::kBlast.count; ++frame) {
        // Runs from 0 on the first frame to exactly 1 on the last, which needs a clip of at least
        // two frames.
        const float t = static_cast<float>(frame) / static_cast<float>(clip::kBlast.count - 1);
        const float radius = Track(t, {9, 17, 21, 22, 23});
        sprite.frames.emplace_back(kit::IndexedImage::Painted(kSize, kSize, [&](int column, int row) {
            const float x = static_cast<float>(column - kCentre) / radius;
            const float y = static_cast<float>(row - kCentre) / radius;
            const float billow = Noise(2.5f * x + 20, 2.5f * y + 20 + t, 3) - 0.5f;
            const float distance = std::hypot(x, y) + 1.1f * billow;
            // Heat is greatest on a ring at 0.75 t, which moves outwards while the whole cools by
            // 0.7 t. Leaving the noise aside, at t 0 the ball burns out to 0.96 of its radius. At
            // t 1 the ring's heat is 0.55 and has to exceed 0.45, so a band from about 0.67 to
            // 0.83 is left and the middle is clear.
            const float heat =
                1.25f - 0.7f * t - 1.3f * std::abs(distance - 0.75f * t) + 0.9f * (Noise(6 * x, 6 * y, 2) - 0.5f);
            const bool burning = distance < 1 && heat > 0.45f * t;
            return burning ? kit::Shade(Fire, static_cast<int>(heat * kit::kRampLength)) : kit::kTransparent;
        }));
    }
    return sprite;
}

}  // namespace sample::shapes
