// Single sparks, drops and bubbles, the children of other particles, and lines.
#include "effects/sparks.h"

#include <utility>

#include "effects/recipes/steps.h"

namespace {

constexpr Color kIceWhite = {227, 251, 251};

// The vertical speed runs from -5 to 0, so the blood never starts upward. `kind` is the one thing
// its two callers choose apart.
void EmitAlienBlood(const Vec3& point, ParticleKind kind) {
    Part_Emit({.texnum = PlainTexture(),
               .color = {7, 251, 9},
               .alpha = 128,
               .size = 1 + Rnd(3),
               .additive = true,
               .flags = Motion::Flame,
               .kind = kind,
               .org = point,
               .vel = {Rnd(10) - 5, Rnd(10) - 5, Rnd(5) - 5},
               .die = After(5)});
}

void EmitBoltSpeck(const Vec3& point, float alpha, Motion flags, ParticleKind kind, float life) {
    Part_Emit({.texnum = PlainTexture(),
               .color = {90, 90, 250},
               .alpha = alpha,
               .size = 1 + Rnd(3),
               .additive = true,
               .flags = flags,
               .kind = kind,
               .org = point,
               .vel = Jitter(5),
               .die = After(life)});
}

void EmitInWater(const Vec3& point, int texture) {
    // Only plain water will do: in air, and in any other contents, nothing is emitted.
    if (Part_ContentsAt(point) != Contents::Water) return;
    // Blood goes through here too, so under water it has the motion of a bubble. The vertical
    // speed is 0 to 4, never down.
    Part_Emit({.texnum = texture,
               .color = kIceWhite,
               .alpha = 100 + Rnd(100),
               .size = 1 + Rnd(2),
               .additive = true,
               .flags = Motion::Bubble,
               .org = point + Vec3{Rnd(4) - 2, Rnd(4) - 2, Rnd(2)},
               .vel = {Rnd(2) - 1, Rnd(2) - 1, Rnd(4)},
               .die = After(5)});
}

// One particle spans the whole segment, from `org` to `endorg`, so here `endorg` is a real
// position.
void EmitSegment(const Vec3& start, const Vec3& end, Color color, DrawStyle style, float life) {
    Part_Emit({.texnum = Part_Textures().bparticle,
               .color = color,
               .alpha = 255,
               .size = 1,
               .additive = true,
               .drawstyle = style,
               .bounce = 1,
               .org = start,
               .endorg = end,
               .die = After(life)});
}

}  // namespace

// Red runs from 50 to 159, green from 10 to 91 and blue from 25 to 50, so red tends to lead. The
// cast on alpha is needed because braces do not allow an int variable to narrow to float.
void Part_FireChild(const Vec3& point, int alpha) {
    Part_Emit({.texnum = FireTexture(),
               .color = ColorOf({50 + Rnd(109), 10 + Rnd(81), 25 + Rnd(25)}),
               .alpha = static_cast<float>(alpha),
               .size = 5,
               .additive = true,
               .flags = Motion::Shockwave,
               .kind = Coin() ? ParticleKind::PaleAndSwell : ParticleKind::Plain,
               .org = point,
               .vel = ScatterFlat(3, 2, [] { return Bits(3); }),
               .die = After(5)});
}

void Part_SmokeChild(const Vec3& point) {
    Part_Emit({.texnum = SmokeTexture(),
               .color = Palette(64, RndInt(8)),
               .alpha = 120,
               .size = 1 + Rnd(3),
               .flags = Motion::SettleSlow,
               .bounce = 1,
               .org = point,
               .vel = ScatterFlat(3, 2, [] { return Rnd(6) - 3; }),
               .die = After(5)});
}

void Part_EmberChild(const Vec3& point, int alpha) {
    Part_Emit({.texnum = PlainTexture(),
               .color = kIceWhite,
               .alpha = static_cast<float>(alpha),
               .size = 3,
               .additive = true,
               .flags = Motion::Puff,
               .org = point,
               .vel = Jitter(1),
               .die = After(5)});
}

void Part_FireSpark(const Vec3& point, int speed, int size) {
    Part_Emit({.texnum = PlainTexture(),
               .color = kOrange,
               .alpha = 128,
               .size = static_cast<float>(size),
               .additive = true,
               .flags = Motion::Flame,
               .org = point + Vec3{0, 0, 4},
               .vel = Jitter(static_cast<float>(speed)),
               .die = After(5)});
}

void Part_AlienBlood(const Vec3& point) { EmitAlienBlood(point, ParticleKind::ShedAlienBlood); }
void Part_AlienBloodDrop(const Vec3& point) { EmitAlienBlood(point, ParticleKind::Plain); }

// The parent is faint, at alpha 10, and lives a fifth as long as the drop below, which is Plain.
void Part_BoltFx(const Vec3& point) { EmitBoltSpeck(point, 10, Motion::Dissolve, ParticleKind::ShedBoltDrops, 1); }
void Part_BoltFxDrop(const Vec3& point) { EmitBoltSpeck(point, 128, Motion::TallFlame, ParticleKind::Plain, 5); }

void Part_SparkleBurst(const Vec3& point) {
    for (int i = 0; i < 256; ++i) {
        Part_Emit({.texnum = PlainTexture(),
                   .color = Palette(206, Random() % 6),
                   .alpha = 200,
                   .size = 1,
                   .flags = Motion::Flame,
                   .kind = ParticleKind::Twinkle,
                   .org = point,
                   .vel = Scatter(128, 64),
                   .die = After(1)});
    }
}

void Part_CircleFlash(const Vec3& point) {
    // The three circles share a centre and differ only in size, 4 to 6. Being additive, they
    // brighten each other where they overlap.
    for (int i = 0; i < 3; ++i) {
        Part_Emit({.texnum = Part_Textures().circle,
                   .color = kWhite,
                   .alpha = 255,
                   .size = 4 + Rnd(2),
                   .additive = true,
                   .bounce = 1,
                   .org = point,
                   .die = After(0.1f)});
    }
}

void Part_Bubble(const Vec3& point) { EmitInWater(point, Part_Textures().bubble); }
void Part_UnderwaterBlood(const Vec3& point) { EmitInWater(point, Part_Textures().blood); }

void Part_LightningSegment(const Vec3& start, const Vec3& end) {
    // Each of the three strips picks its own texture, colour and width, so repeated calls give a
    // changing look. A strip lasts a hundredth of a second, and a steady bolt therefore needs a
    // new call for each frame.
    for (int i = 0; i < 3; ++i) {
        Part_Emit({.texnum = Part_PickTexture(TextureClass::Zing),
                   .color = Coin() ? kPaleBlue : kWhite,
                   .alpha = 255,
                   .size = 4 + Rnd(2),
                   .additive = true,
                   .drawstyle = DrawStyle::Strip,
                   .kind = ParticleKind::Crackle,
                   .bounce = 1,
                   .org = start,
                   .endorg = end,
                   .die = After(0.01f)});
    }
}

void Part_SpikeBeam(const Vec3& start, const Vec3& end) {
    for (int i = 0; i < 3; ++i) EmitSegment(start, end, kWhite, DrawStyle::Strip, 0.1f);
}

void Part_RedLine(const Vec3& start, const Vec3& end) { Part_ColoredLine(start, end, {255, 0, 0}); }

void Part_ColoredLine(const Vec3& start, const Vec3& end, const Vec3& color) {
    EmitSegment(start, end, ColorOf(color), DrawStyle::Line, 0.01f);
}

void CL_JaggedParticleLine(const Vec3& start, const Vec3& end) {
    // `direction` is the whole way until VectorNormalize, in the loop header, returns its length
    // and leaves a unit vector. If both ends coincide the loop does not run, and the last line
    // still draws one segment of no length.
    Vec3 direction = end - start;
    // `joint` is where the last drawn segment ended and `point` is how far the walk has come.
    Vec3 joint = start;
    Vec3 point = start;
    // The pool also ends a walk that is too long for a step to shorten it.
    for (float remaining = VectorNormalize(direction); remaining > 0 && Part_HasRoom();) {
        const auto step = static_cast<float>(2 + RndInt(158));
        point += direction * step;
        remaining -= step;
        // A segment is drawn after about one step in ten. `exchange` hands over the old joint and
        // moves it to `point`, so the next segment starts where this one stops, without a gap.
        if (Chance(10)) Part_LightningSegment(std::exchange(joint, point), point);
    }
    // Covers the stretch since the last joint, or the whole walk if no joint was made.
    Part_LightningSegment(joint, point);
}
