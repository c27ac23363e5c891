// The trails that moving entities leave: smoke, blood and coloured tracers.
#include "effects/trails.h"

#include "effects/particles.h"
#include "effects/recipes/steps.h"
#include "scene/flares.h"
#include "scene/variables.h"

namespace {

// What every smoke trail is under a liquid.
particle_t TrailBubble(const Vec3& point) {
    // Texture, colour, blending and motion are left out because AsBubble sets them.
    return AsBubble({.alpha = 200, .size = Bits(3) + 1, .org = point, .vel = {0, 0, 20}, .die = After(10)});
}

constexpr bool SwallowsSmoke(Contents contents) { return contents == Contents::Sky || contents == Contents::Lava; }

particle_t BlackSmoke(const Vec3& point, float alpha, Motion flags, ParticleKind kind) {
    return {.texnum = SmokeTexture(),
            .color = kBlack,
            .alpha = alpha,
            .size = 12,
            .flags = flags,
            .kind = kind,
            .org = point,
            .vel = ScatterFlat(15, 8, [] { return Bits(31) + 15; }),
            .die = After(10)};
}

// A strength of 1 gives an opacity of 28, and 0.5 gives 14. Callers work it out before EmitFading
// lowers the strength, so the second particle of a trail that began at 1 has 26.6.
float FadingAlpha(const entity_t& entity) { return entity.trail_strength * 28; }

// The strength is a budget: 1 pays for about 20 particles at 0.05 each, after which the trail is
// over until something raises it again.
void EmitFading(entity_t& entity, const particle_t& in_air) {
    constexpr float kStrengthPerParticle = 0.05f;
    if (entity.trail_strength <= 0) return;
    const Contents contents = Part_ContentsAt(in_air.org);
    // The order matters: in sky or lava EmitPaced is not reached, so neither the pacing time nor
    // the strength changes. A bubble costs as much strength as smoke does.
    if (SwallowsSmoke(contents) || !EmitPaced(entity, IsAir(contents) ? in_air : TrailBubble(in_air.org))) return;

    // Reached only after a particle was really made, so a call held back by the pacing or by a
    // failed emission costs nothing.
    entity.trail_strength -= kStrengthPerParticle;
    // What rounding leaves over is not worth another particle.
    if (entity.trail_strength < kStrengthPerParticle / 100) entity.trail_strength = 0;
}

// An x of zero marks a trail point that has not been set.
bool HasTrailPoint(const entity_t& entity) { return entity.trail_origin.x != 0; }

bool IsFarFromTrailPoint(const entity_t& entity) {
    return Part_ManhattanDistance(entity.trail_origin, entity.origin) > 10;
}

// Movement along one or two axes alone does not count: from {1, 2, 3} to {9, 2, 3} gives false,
// and the callers then make a single puff.
bool MovedOnEveryAxis(const entity_t& entity) {
    const Vec3& from = entity.trail_origin;
    return from.x != entity.origin.x && from.y != entity.origin.y && from.z != entity.origin.z;
}

// One puff at the origin and, to fill the gap, three more on the way that the entity came in this frame.
void PuffAlongWay(const entity_t& entity, bool fill_gap, void (*puff)(const Vec3&)) {
    // The trail point is only read, so callers must settle it first. When it equals the origin,
    // the extra puffs would land on top of this one, which is what fill_gap prevents.
    puff(entity.origin);
    if (!fill_gap) return;
    // The midpoint comes first, so if room runs out after one more puff, the gap is still split
    // evenly.
    for (const float fraction : {0.5f, 0.25f, 0.75f}) puff(Lerp(entity.origin, entity.trail_origin, fraction));
}

void EmitBillow(const entity_t& entity, float alpha, float size, const Vec3& scale = Splat(1)) {
    Part_Emit({.texnum = SmokeTexture(),
               .color = Grey(127),
               .alpha = alpha,
               .size = size,
               .scale = scale,
               .flags = Motion::Billow,
               .org = entity.origin,
               .vel = {Bits(15) * 2 - 16, Bits(15) * 2 - 16, Bits(15)},
               .die = After(10)});
}

}  // namespace

void Part_SmokeFirePuff(const Vec3& point) {
    // Contents other than Empty and Solid get one bubble in place of both smoke and flame.
    if (!IsAirAt(point)) {
        Part_Emit(TrailBubble(point));
        return;
    }
    Part_Emit({.texnum = SmokeTexture(),
               .color = Grey(187),
               .alpha = 250,
               .size = 3,
               .flags = Motion::Puff,
               .org = point,
               .die = After(10)});
    // The flame shares the smoke's starting point but lasts a tenth of a second, so it glows at
    // the head of the trail and leaves the smoke behind.
    Part_Emit({.texnum = FireTexture(),
               .color = Grey(187),
               .alpha = 100,
               .size = 11,
               .additive = true,
               .flags = Motion::Flame,
               .org = point,
               .vel = ScatterFlat(15, 8, [] { return Rnd(30); }),
               .die = After(0.1f)});
}

void Part_BlackSmokePuff(const Vec3& point) {
    // Looked up once, since the answer decides both whether to emit and what.
    const Contents contents = Part_ContentsAt(point);
    if (SwallowsSmoke(contents)) return;
    Part_Emit(IsAir(contents) ? BlackSmoke(point, 230, Motion::Flutter, ParticleKind::Pale) : TrailBubble(point));
}

void Part_MissileTrail(entity_t& entity) {
    if (!Part_Ready()) return;
    R_AddWhiteFlare(entity.origin, 100, FlareType::Normal, 20);
    // Once set, a trail point is kept however far the missile has moved, so the gap of a fast one
    // is still filled. Part_EntityFlame restarts in that case.
    if (!HasTrailPoint(entity) && IsFarFromTrailPoint(entity)) entity.trail_origin = entity.origin;
    PuffAlongWay(entity, MovedOnEveryAxis(entity), Part_SmokeFirePuff);
}

void Part_MissileSmokeTrail(entity_t& entity) {
    if (!HasTrailPoint(entity)) entity.trail_origin = entity.origin;
    // A difference on one axis is enough here, so flight straight along an axis is filled too.
    PuffAlongWay(entity, entity.trail_origin != entity.origin, Part_BlackSmokePuff);
}

void Part_EntityFlame(entity_t& entity) {
    // A move of more than the allowed distance restarts the trail. The two points are then equal,
    // MovedOnEveryAxis is false and a single flame appears, so an entity that jumps does not draw
    // fire across the gap.
    if (!HasTrailPoint(entity) || IsFarFromTrailPoint(entity)) entity.trail_origin = entity.origin;
    PuffAlongWay(entity, MovedOnEveryAxis(entity), Part_FlameBit);
}

// Advances the caller's point by up to three steps away from the origin. The strength is tested
// but not spent, so the caller has to lower it if the trail is to end.
void Part_GrenadeTrail(Vec3& point, const Vec3& origin, const entity_t& entity) {
    // Sampled once, before the point moves, so the three puffs are all smoke or all bubbles even
    // if they cross a surface.
    const Contents contents = Part_ContentsAt(point);
    if (entity.trail_strength <= 0 || SwallowsSmoke(contents)) return;

    const Vec3 away = Normalized(point - origin);
    for (int i = 0; i < 3 && Part_HasRoom(); ++i) {
        point += Multiply(away, Splat(2) + Jitter(1));
        // The console variable doubles as the grey level. ColorOf keeps the low byte, so 100 gives
        // {100, 100, 100} but 300 wraps to 44.
        particle_t smoke = {.texnum = SmokeTexture(),
                            .color = ColorOf(Splat(cl_grenclassic.value)),
                            .alpha = 250,
                            .alphacap = 20,
                            .size = 8,
                            .flags = Motion::Puff,
                            .bounce = 1,
                            .org = point,
                            .vel = ScatterFlat(15, 8, [] { return Bits(31) - 7; }),
                            .die = After(10)};
        // Stretches the puff sixtyfold along one axis, chosen anew for each. Under a liquid the
        // changes are lost, since a fresh bubble is emitted instead.
        if (entity.effect == NumberedEffect::StretchedTrail) {
            smoke.scale = MostlyFirst<Vec3>({1, 60, 1}, {60, 1, 1}, {1, 1, 60});
            smoke.flags = Motion::Expired;
        }
        Part_Emit(IsAir(contents) ? smoke : TrailBubble(point));
    }
}

void Part_EntitySmoke(const entity_t& entity) {
    // Drawn in its own statement because C++ leaves the order of argument evaluation open; this
    // way opacity uses the random sequence before size does.
    const float alpha = Bits(63);
    EmitBillow(entity, alpha, Bits(31, 16));
}

void Part_EntitySmokeSmall(const entity_t& entity) {
    const float alpha = Bits(63);
    const float size = Bits(7, 1);
    EmitBillow(entity, alpha, size, ScatterFlat(3, 0, 1));
}

void Part_EntitySmokeDense(const entity_t& entity) {
    const float alpha = Bits(127);
    EmitBillow(entity, alpha, Bits(31));
}

void Part_FadingRingTrail(const Vec3& origin, entity_t& entity) {
    EmitFading(entity, {.texnum = Part_Textures().circle,
                        .color = Grey(187),
                        .alpha = FadingAlpha(entity),
                        .size = 2,
                        .flags = Motion::Dissolve,
                        .org = origin,
                        .die = After(10)});
}

void Part_FadingSmokeTrail(const Vec3& origin, entity_t& entity, bool falling) {
    // Matters in air only; under a liquid EmitFading discards this particle and uses a bubble.
    const Motion flags = falling ? Motion::SettleFast : Motion::Flutter;
    EmitFading(entity, BlackSmoke(origin, FadingAlpha(entity), flags, ParticleKind::PaleAndSwell));
}

// No contents are tested, so the drops look the same in water as in air. At one per hundredth of a
// second and 10 seconds of life, a single entity could keep up to about 1000 alive.
void Part_BloodTrail(const Vec3& origin, entity_t& entity) {
    EmitPaced(entity, {.texnum = Part_Textures().blood,
                       .color = Palette(68, Random() & 3),
                       .alpha = 200,
                       .size = 4,
                       .flags = Motion::Drop,
                       .kind = ParticleKind::ShedSmoke,
                       .org = origin + Scatter(3, 2),
                       .vel = Scatter(15, 8),
                       .die = After(10)});
}

void Part_PaletteSideTrail(const Vec3& point, const Vec3& origin, entity_t& entity, int palette_index) {
    const Vec3 way = origin - point;
    const float sideways = Coin() ? 5 : -5;
    EmitPaced(entity, {.texnum = Part_PickTexture(TextureClass::PlainOrSmoke),
                       .color = Palette(palette_index),
                       .alpha = 200,
                       .size = Bits(3) + 8,
                       .additive = true,
                       .kind = ParticleKind::Dim,
                       .org = point,
                       .vel = {-sideways * way.y, sideways * way.x, way.z},
                       .die = After(0.3f)});
}

void Part_PaletteTrail(const Vec3& point, const Vec3& second, entity_t& entity, int palette_index) {
    // Without a gap there is no direction to move in. Leaving here also keeps the pacing time
    // untouched, so the next call with a real gap can emit at once.
    if (point == second) return;
    EmitPaced(entity, {.texnum = PlainTexture(),
                       .color = Palette(palette_index),
                       .alpha = 180,
                       .size = Bits(13),
                       .additive = true,
                       .kind = Chance(50) ? ParticleKind::ShedAlienBlood : ParticleKind::Plain,
                       .org = point,
                       .vel = (second - point) * 10,
                       .die = After(0.3f)});
}

// The pacing and the 0.6 second life together keep an entity to about 60 of these at a time.
void Part_VoreTrail(const Vec3& origin, entity_t& entity) {
    EmitPaced(entity, {.texnum = Part_Textures().bolt,
                       .color = {187, 115, 159},
                       .alpha = 200,
                       .size = 12,
                       .additive = true,
                       .flags = Motion::RisingSmoke,
                       .org = origin + Scatter(3, 2),
                       .vel = Scatter(15, 8),
                       .die = After(0.6f)});
}
