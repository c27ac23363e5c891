// The player, who is a keeper of the hill, and the two things that haunt it.
#include "sample/models/biped.h"
#include "sample/models/shapes.h"

namespace sample::shapes {
namespace {

using enum kit::Ramp;
using enum Axis;

// These two ramps take a player's own colours.
constexpr kit::Ramp kShirt = Moss, kTrousers = Brass;

// Makes a test for Inlay that holds strictly between two heights, measured on the whole figure and
// not from a bone. The bounds are copied, because the returned function outlives the call.
auto Band(float bottom, float top) {
    return [=](const Spot& spot) { return spot.at.z > bottom && spot.at.z < top; };
}

// Within an oval on the front of the figure.
auto Oval(float z, float half_width, float half_height) {
    // Depth plays no part in the oval itself, so without the test of x it would show on the back
    // as well. With Oval(26.3, 3, 3.2) a spot at y 1.5 and z 27.9 gives hypot(0.5, 0.5), about
    // 0.71, and is inside.
    return [=](const Spot& spot) {
        return spot.at.x > 0 && std::hypot(spot.at.y / half_width, (spot.at.z - z) / half_height) < 1;
    };
}

// Hangs shapes on the bones of a Biped that is already built. Rings are written in the coordinates
// of the whole figure, whichever bone carries them.
void DressKeeper(Biped& body) {
    Figure& figure = body.figure;
    const Material leather = Matte(Timber, 6), coat = Cloth(kShirt, 8), gilt = Metal(Amber, 8);
    const auto placket = [](const Spot& spot) { return spot.at.x > 0 && std::abs(spot.at.y) < 1.4f; };

    // The placket is tested first, so its gilt strip runs on across the belt. The belt's leather
    // shows elsewhere between 3.5 and 6.5, and the coat takes the rest.
    figure.Add(body.torso,
               {Z,
                8,
                {{{0, 0, 2}, 4.4f, 5.8f}, {{0, 0, 7}, 4, 5.4f}, {{0.5f, 0, 16}, 5, 7}, {{0, 0, 21}, 3.5f, 6.5f}},
                Inlay(placket, gilt, Inlay(Band(3.5f, 6.5f), leather, coat))});
    figure.Add(Figure::kRoot, {Z,
                               8,
                               {{{-1.5f, 0, -8}, 6.8f, 8.6f}, {{-0.5f, 0, 0}, 5.4f, 7.5f}, {{0, 0, 4}, 4.3f, 5.7f}},
                               Inlay(Band(-9, -6.5f), gilt, coat)});
    figure.Add(body.torso, {Z,
                            8,
                            {{{0, 0, 15.5f}, 6, 11}, {{0, 0, 20.5f}, 5, 9.8f}, {{0, 0, 23}, 3, 4}},
                            Inlay(Band(15, 16.6f), gilt, Cloth(Slate, 7))});
    figure.Add(body.head, {Z,
                           8,
                           {{{0, 0, 22}, 3.2f},
                            {{0.4f, 0, 25}, 4.4f, 4},
                            {{0.2f, 0, 29}, 4.3f, 3.8f},
                            {{-1, 0, 31.5f}, 2.8f, 2.3f},
                            {{-5, 0, 33}}},
                           Inlay(Oval(26.3f, 3, 3.2f), Matte(Grey, 1), Cloth(Slate, 7))});

    // A pack, with a lantern on top.
    figure.Add(body.torso, {Z, 4, {{{-6.5f, 0, 7}, 2.4f, 4.2f}, {{-7, 0, 17}, 2.6f, 4.5f}}, Metal(Timber, 6), true});
    figure.Add(
        body.torso,
        {Z, 6, {{{-8, 0, 17}, 1.6f}, {{-8, 0, 22}, 2}, {{-8, 0, 24}}}, Inlay(Band(18, 21), Embers(0.6f, 0.9f), gilt)});

    for (const Biped::Side& side : {body.left, body.right}) {
        // The 8 and 3.4 repeat the offsets that KeeperMesh gives to Biped. If they differed, the
        // limbs would turn about points beside them.
        const float arm = side.sign * 8, leg = side.sign * 3.4f, eye = side.sign * 1.5f;
        figure.Add(body.head, {X, 6, {{{3.5f, eye, 27}, 1.2f}, {{5.3f, eye, 27}, 1}}, TealLight(0.2f, 0.9f)});
        // Neighbouring parts overlap at the joints, so that no gap opens when they bend: this one
        // reaches down to 7 and the forearm up to 9, with the elbow at 8 between.
        figure.Add(side.arm, {Z, 6, {{{0, arm, 7}, 1.9f}, {{0, arm, 19}, 2.4f}}, coat});
        figure.Add(side.forearm, {Z,
                                  6,
                                  {{{0, arm, -3}, 1.4f},
                                   {{0, arm, -0.5f}, 1.9f},
                                   {{0, arm, 1.5f}, 1.4f},
                                   {{0, arm, 4}, 2.3f},
                                   {{0, arm, 9}, 1.9f}},
                                  Inlay(Band(-4, 4.5f), leather, coat)});
        figure.Add(side.thigh, {Z, 6, {{{0, leg, -12}, 2.4f}, {{0, leg, 1}, 3.2f}}, Cloth(kTrousers, 7)});
        figure.Add(side.shin, {Z,
                               6,
                               {{{1.6f, leg, -24}, 4.4f, 2.3f},
                                {{1.4f, leg, -22}, 4, 2.2f},
                                {{0, leg, -19.5f}, 2},
                                {{0, leg, -15}, 2.8f},
                                {{0, leg, -10}, 2.4f}},
                               Inlay(Band(-25, -14.5f), leather, Cloth(kTrousers, 7))});
    }

    // The emberlock hangs along the forearm, and so points ahead once the elbow is bent.
    figure.Add(body.right.forearm, {Z,
                                    6,
                                    {{{3, -8, -16}, 2.3f},
                                     {{3, -8, -12}, 1.2f},
                                     {{3, -8, -6}, 1.3f},
                                     {{3, -8, -5}, 2.5f},
                                     {{3, -8, 0}, 2.5f},
                                     {{3, -8, 4}, 1.2f}},
                                    Inlay(Band(-4, -1.5f), Embers(0.5f, 0.7f), gilt)});
}

// Has to be called after Breathe, Stride or Flinch, as it reads the torso's pitch from the stance
// and replaces the arm angles they left. Taking the lean off the forearm keeps the gun steady
// while the body tips. Striding with a swing of 42, the lean is 8.4, the arm -15 and the forearm
// -80.4, which adds up to -87, the same as with no lean.
void HoldEmberlock(const Biped& body, Stance& stance, float recoil) {
    const float lean = stance[body.torso].angles[kPitch];
    stance[body.right.arm].angles = {-15 + 25 * recoil, 8, 0};
    stance[body.right.forearm].angles[kPitch] = -72 - lean - 40 * recoil;
    stance[body.left.arm].angles = {-50 + 10 * recoil, -42, 0};
    stance[body.left.forearm].angles[kPitch] = -30 - 20 * recoil;
}

void BuildWarden(Biped& body) {
    Figure& figure = body.figure;
    const Material stone = Rock(Stone, 8), dark = Rock(Slate, 5), brass = Metal(Brass, 9),
                   light = TealLight(0.8f, 0.8f);

    figure.Add(Figure::kRoot, {Z, 6, {{{0, 0, -3}, 4, 5}, {{0, 0, 1}, 5.5f, 7.5f}, {{0, 0, 5}, 4.5f, 6}}, brass});
    figure.Add(
        body.torso,
        {Z, 8, {{{0, 0, 4}, 4, 5}, {{1, 0, 12}, 7.5f, 9.5f}, {{1, 0, 20}, 8, 11}, {{-1, 0, 25}, 5, 7}}, stone, true});
    figure.Add(body.torso, {X, 8, {{{7, 0, 15.5f}, 4.6f}, {{9.8f, 0, 15.5f}, 4}}, brass});
    figure.Add(body.torso, {X, 6, {{{9, 0, 15.5f}, 2.9f}, {{11.5f, 0, 15.5f}}}, TealLight(0.1f, 1.1f)});
    figure.Add(body.head,
               {Z,
                6,
                {{{4, 0, 22}, 3.6f, 3}, {{4, 0, 26}, 4.6f, 4}, {{3.5f, 0, 30}, 4.4f, 4}, {{2, 0, 33}, 2, 1.5f}},
                Inlay(Oval(27.6f, 3.6f, 1), light, brass),
                true});
    figure.Add(body.head, {Y, 4, {{{0, -0.6f, 32}, 3.2f, 5}, {{0, 0.6f, 32}, 3.2f, 5}}, Matte(Teal, 7)});

    for (const Biped::Side& side : {body.left, body.right}) {
        // The same 13.5 and 5.5 that WardenMesh hands to Biped, so that the limbs sit on their
        // pivots.
        const float arm = side.sign * 13.5f, leg = side.sign * 5.5f;
        figure.Add(side.arm, {Z,
                              6,
                              {{{0, arm, 16}, 5.5f, 5}, {{0, arm, 22}, 6, 5.2f}, {{0, side.sign * 12, 26}, 3}},
                              Inlay(Band(15, 18), brass, stone),
                              true});
        figure.Add(side.arm, {Z, 6, {{{0, arm, 6}, 2.2f}, {{0, arm, 17}, 2.8f}}, dark});
        figure.Add(side.forearm, {Z,
                                  6,
                                  {{{0, arm, -8}, 3}, {{0, arm, -3}, 4.6f}, {{0, arm, 5}, 3.8f}, {{0, arm, 8}, 2.4f}},
                                  Inlay(Band(0, 1.4f), light, stone),
                                  true});
        figure.Add(side.thigh, {Z, 6, {{{0, leg, -12}, 2.8f}, {{0, leg, 0}, 3.8f}}, dark});
        figure.Add(side.shin, {Z,
                               6,
                               {{{1.5f, leg, -24}, 6.5f, 4.6f},
                                {{1, leg, -20}, 5, 4},
                                {{0, leg, -17}, 3.4f},
                                {{0.6f, leg, -10}, 4.3f, 3.8f}},
                               Inlay(Band(-12.5f, -9), brass, stone),
                               true});
    }

    // The maul.
    figure.Add(body.right.forearm, {X, 4, {{{-7, -13.5f, -5}, 1}, {{22, -13.5f, -5}, 1}}, Matte(Timber, 6)});
    // Centred on the handle, as the middle of -12 and 2 is -5. Handle and head both belong to the
    // right forearm, so they follow the arm through the swing without a bone of their own.
    figure.Add(body.right.forearm,
               {Z,
                6,
                {{{22, -13.5f, -12}, 4.2f}, {{22, -13.5f, -9}, 3}, {{22, -13.5f, -1}, 3}, {{22, -13.5f, 2}, 4.2f}},
                Inlay(Band(-6, -4), light, brass),
                true});
}

// Sets the pitch of the elbows and leaves the upper arms alone, so the swing that Stride gave them
// is kept. HoldEmberlock, by contrast, replaces it.
void BendElbows(const Biped& body, Stance& stance) {
    stance[body.left.forearm].angles[kPitch] = -18;
    stance[body.right.forearm].angles[kPitch] = -38;
}

// The maul rises behind the head and lands on the frame of the blow.
void SwingMaul(const Biped& body, Stance& stance, float t) {
    // One number drives the whole body. It is negative during the wind-up, so the same factors
    // lean back: at -0.4 the torso pitches by -8.8, and at 1 by 22. Seven keys match the clip's
    // seven frames and the fifth falls on kBlowFrame, so a clip of another length would move the
    // blow off its frame.
    const float lunge = Track(t, {0, -0.2f, -0.4f, 0.3f, 1, 0.8f, 0.2f});
    stance[Figure::kRoot].shift = Vec3{5, 0, -2} * lunge;
    stance[body.torso].angles = Vec3{22, 25, 0} * lunge;
    stance[body.right.arm].angles[kPitch] = Track(t, {-40, -110, -150, -110, -35, -25, -10});
    stance[body.right.forearm].angles[kPitch] = Track(t, {-40, -45, -50, -20, 0, -5, -30});
    stance[body.left.arm].angles = Vec3{35, 0, 15} * lunge;
    stance[body.left.thigh].angles[kPitch] = -30 * lunge;
    // Takes the size and not the sign, because a knee bends one way.
    stance[body.left.shin].angles[kPitch] = 25 * std::abs(lunge);
    stance[body.right.thigh].angles[kPitch] = 20 * lunge;
}

}  // namespace

// The clips follow the catalog, where idling starts at frame 0, moving at 12, the attack at 20,
// flinching at 27 and death at 30. The poses refer to body, which therefore has to live until
// Build returns.
kit::Mesh KeeperMesh() {
    Biped body(8, 3.4f);
    DressKeeper(body);
    body.figure.Loop(clip::kIdle, [&](Stance& stance, float t) {
        body.Breathe(stance, t);
        HoldEmberlock(body, stance, 0);
    });
    body.figure.Loop(clip::kMove, [&](Stance& stance, float t) {
        body.Stride(stance, t, 42);
        HoldEmberlock(body, stance, 0);
    });
    // Breathing is held at 0, so nothing but the recoil moves. As that dies away to 0, the attack
    // ends in the pose in which the idle clip begins.
    body.figure.Once(clip::kAttack, [&](Stance& stance, float t) {
        body.Breathe(stance, 0);
        HoldEmberlock(body, stance, Track(t, {0.6f, 1, 0.5f, 0.2f, 0, 0}));
    });
    body.figure.Once(clip::kFlinch, [&](Stance& stance, float t) {
        body.Flinch(stance, t);
        HoldEmberlock(body, stance, 0.3f);
    });
    body.figure.Once(clip::kDeath, [&](Stance& stance, float t) { body.Fall(stance, t); });
    return body.figure.Build();
}

kit::Mesh WardenMesh() {
    Biped body(13.5f, 5.5f);
    BuildWarden(body);
    body.figure.Loop(clip::kIdle, [&](Stance& stance, float t) {
        body.Breathe(stance, t);
        BendElbows(body, stance);
    });
    body.figure.Loop(clip::kMove, [&](Stance& stance, float t) {
        body.Stride(stance, t, 32);
        BendElbows(body, stance);
    });
    // Does without BendElbows, which would put the right elbow back to -38 and spoil the keys of
    // the blow.
    body.figure.Once(clip::kAttack, [&](Stance& stance, float t) { SwingMaul(body, stance, t); });
    body.figure.Once(clip::kFlinch, [&](Stance& stance, float t) {
        body.Flinch(stance, t);
        BendElbows(body, stance);
    });
    body.figure.Once(clip::kDeath, [&](Stance& stance, float t) { body.Fall(stance, t); });
    return body.figure.Build();
}

// A lantern that has come alive: a light under a brass cap, with one eye, a ring of vanes and a tail of sparks.
kit::Mesh WispMesh() {
    constexpr int kVanes = 6;
    constexpr float kVaneAngle = 360.0f / kVanes;
    Figure figure;
    const int vanes = figure.AddBone(Figure::kRoot, {0, 0, 6}), tail = figure.AddBone(Figure::kRoot, {0, 0, -2});
    // The tip hangs on the tail and not on the root, so its own sway is added to the tail's and
    // the end lashes furthest.
    const int tip = figure.AddBone(tail, {0, 0, -12});
    const Material brass = Metal(Brass, 8);

    figure.Add(Figure::kRoot,
               {Z, 8, {{{0, 0, -1}, 4}, {{0, 0, 4}, 7.5f}, {{0, 0, 10}, 7.5f}, {{0, 0, 14}, 5}}, TealLight(1, 0.2f)});
    figure.Add(Figure::kRoot, {Z, 8, {{{0, 0, 12}, 9.5f}, {{0, 0, 16}, 6}, {{0, 0, 18}, 1.6f}, {{0, 0, 25}}}, brass});
    figure.Add(Figure::kRoot, {Z, 8, {{{0, 0, -5}, 1.5f}, {{0, 0, 0.5f}, 6}}, brass});
    figure.Add(Figure::kRoot, {X, 8, {{{6, 0, 7}, 4.2f}, {{9, 0, 7}, 3.6f}}, Metal(Slate, 3)});
    figure.Add(Figure::kRoot, {X, 6, {{{8.5f, 0, 7}, 1.4f, 2.6f}, {{10.5f, 0, 7}}}, Embers(0.4f, 1)});
    for (int vane = 0; vane < kVanes; ++vane) {
        figure.Add(vanes, {.sides = 4,
                           .rings = {{{10, 0, -9}}, {{15, 0, 2}, 0.7f, 2.2f}, {{14, 0, 9}}},
                           .material = brass,
                           .turn = {0, kVaneAngle * static_cast<float>(vane), 0}});
    }
    figure.Add(tail, {Z, 4, {{{0, 0, -13}}, {{0, 0, -8.5f}, 2}, {{0, 0, -6}}}, TealLight(0.3f, 0.9f)});
    figure.Add(tip, {Z, 4, {{{0, 0, -20}}, {{0, 0, -16}, 1.2f}, {{0, 0, -14}}}, TealLight(0.2f, 0.7f)});

    // The base of all five clips. It replaces the whole pose of the root, so a clip that wants
    // more of the root has to set it afterwards, as death does. The spread scales the ring of
    // vanes alone.
    const auto hover = [=](Stance& stance, float t, float lean, float spread) {
        stance[Figure::kRoot] = {.angles = {lean, 0, 0}, .shift = {0, 0, 1.5f * Wave(t)}};
        // In one cycle the ring turns on by two vanes, 120 degrees. As the six are alike, it looks
        // the same as at the start and the loop has no jump; the factor has to stay a whole number
        // for that.
        stance[vanes] = {.angles = {0, 2 * kVaneAngle * t, 0}, .scale = spread};
        stance[tail].angles = {lean + 10 * Wave(t), 0, 8 * Wave(t + 0.25f)};
        stance[tip].angles = {lean + 18 * Wave(t - 0.2f), 0, 0};
    };
    figure.Loop(clip::kIdle, [&](Stance& stance, float t) { hover(stance, t, 0, 1); });
    figure.Loop(clip::kMove, [&](Stance& stance, float t) { hover(stance, t, 14, 1); });
    figure.Once(clip::kAttack, [&](Stance& stance, float t) {
        // It rears back to -22 with the vanes spread to 1.5, then snaps forward to 18 at the fifth
        // of seven keys, which falls on kBlowFrame.
        hover(stance, t, Track(t, {0, -8, -16, -22, 18, 10, 0}), Track(t, {1, 1.2f, 1.4f, 1.5f, 0.8f, 0.9f, 1}));
    });
    figure.Once(clip::kFlinch, [&](Stance& stance, float t) { hover(stance, t, Track(t, {-35, -5}), 0.8f); });
    figure.Once(clip::kDeath, [&](Stance& stance, float t) {
        // At the end the ring's scale is 5 and the root's 0.3, so the vanes fly out to 1.5 times
        // their size while the light shrinks.
        hover(stance, t, -50 * t, 1 + 4 * t);
        stance[Figure::kRoot].scale = 1 - 0.7f * t;
        // Squaring t makes the spin gather speed: 100 degrees by half way, 400 at the end.
        stance[Figure::kRoot].angles[kYaw] = 400 * t * t;
    });
    return figure.Build();
}

}  // namespace sample::shapes
