// Makes typed particles: the spawners, and the fixed effects and trails that are built from them.
#include <algorithm>
#include <cmath>

#include "effects/chance.h"
#include "effects/typed/pool.h"
#include "effects/typed_particles.h"
#include "scene/client_state.h"
#include "scene/keys.h"

namespace {

// Turns requests for effects into records in the typed pool. Bursts go through TPart_Spawn, trails
// through TPart_LineTrail and single strips through TPart_BeamSegment, while the named effects
// mostly choose counts, lives and colours for these. A record starts in Newborn, gets any velocity
// from Throw or TrailVelocity, and is then added to the pool. HasRoom is asked before each
// addition, so a full pool cuts an effect short.
constexpr Vec3 kSparkColor = {1, 0.5f, 0};
constexpr Vec3 kDebrisColor = {1, 0.55f, 0};
constexpr Vec3 kWhiteColor = {1, 1, 1};

bool HasRoom() { return !typed_pool.full() && cl.worldmodel != nullptr; }

// A whole number from 0 to one below `limit`.
float Below(int limit) { return static_cast<float>(Random() % limit); }

// Whole numbers round 0 on each axis, from a range of `width` and then divided with truncation.
Vec3 Centred(int width, int divisor = 1) {
    // The division is between integers, which favours 0: width 16 with divisor 8 gives -1 for a
    // remainder of 0 and 0 for the other fifteen.
    return PerAxis([=] { return (Random() % width - width / 2) / divisor; });
}

TypedBody BodyOf(ParticleType type) {
    switch (type) {
        case ParticleType::Smoke: return TypedBody::Smoke;
        case ParticleType::Debris: return TypedBody::Debris;
        case ParticleType::Blob: return TypedBody::Blob;
        case ParticleType::Drop: return TypedBody::Drop;
        // A LineSpark shares the spark's body. Only its velocity and its lack of weight, both set
        // in TPart_LineTrail, tell it apart.
        default: return TypedBody::Spark;
    }
}

typedparticle_t Newborn(TypedBody body, const Vec3& point, float life, float size, const Vec3& color) {
    const auto now = static_cast<float>(cl.time);
    return {.body = body, .color = color, .size = size, .org = point, .birth = now, .die = now + life};
}

// Moves a new particle off its source, but not through a wall.
void Displace(typedparticle_t& p, const Vec3& offset) {
    // While "gl_particledumb" is set the impact is the target itself, so the particle gets its
    // full offset.
    const auto impact = TPart_Trace(p.org, p.org + offset);
    p.org = impact ? impact->point : p.org + offset;
}

void Throw(typedparticle_t& p, float spread) {
    switch (p.body) {
        case TypedBody::Spark:
            // Replaces the size drawn from the spread. A spread of 300 would give 150 to 444, and
            // the update frees discs above 150.
            p.size = 1;
            // At least 1, since the width is a divisor. A spread of 300 gives -150 to 149 on each
            // axis, and one below 2 gives no speed at all.
            p.vel = Centred(std::max(ToInt(spread), 1));
            break;
        case TypedBody::Smoke:
            Displace(p, Jitter(3));
            p.vel = Jitter(3);
            break;
        case TypedBody::Debris:
            // A spread of 25 makes the factor 1: up to 40 units of offset on each axis, and half
            // that as speed.
            Displace(p, Centred(80) * (0.04f * spread));
            p.vel = Centred(40) * (0.04f * spread);
            break;
        case TypedBody::Blob:
            Displace(p, Centred(30, 2));
            p.vel = Centred(40);
            break;
        case TypedBody::Drop: p.vel = Centred(20) - Vec3{0, 0, 5}; break;
        // BodyOf yields no beams, so this case only completes the switch.
        case TypedBody::Beam: break;
    }
}

Vec3 ColorOfType(ParticleType type) {
    switch (type) {
        case ParticleType::Smoke: return Splat(Below(255) / 255);
        case ParticleType::Debris: return kDebrisColor;
        case ParticleType::Blob: return {Below(64) / 256, 0, 0};
        case ParticleType::Drop: return Splat(Below(182) / 255);
        default: return kSparkColor;
    }
}

void AddBeam(const Vec3& start, const Vec3& end, float life, float width, const Vec3& color, bool falls) {
    // Unlike TPart_Spawn, this does not ask who has the keyboard, so beams and line trails still
    // appear behind a menu.
    if (!HasRoom()) return;
    typedparticle_t beam = Newborn(TypedBody::Beam, start, life, width, color);
    beam.endorg = end;
    beam.falls = falls;
    typed_pool.Add(beam);
}

Vec3 TrailVelocity(ParticleType type, const Vec3& way) {
    if (type == ParticleType::Spark) return ScatterFlat(31, 16, [] { return Bits(31); }) * 4;
    if (type == ParticleType::LineSpark) {
        const auto swing = [] {
            const float speed = Below(32) - 16;
            return speed * std::sin(Rnd(360));
        };
        // `way` keeps its full length, so a longer trail throws faster sparks. Each axis adds a
        // swing of its own, of at most 16.
        return way * 4 + PerAxis(swing);
    }
    return Centred(16, 2);
}

void SmokeTrail(const Vec3& start, const Vec3& end, float size) {
    // Far brighter than white, so that the smoke stays white until it is almost gone.
    TPart_LineTrail(start, end, ParticleType::Smoke, 1, size, Splat(Below(128) / 128 + 128));
}

void Tracer(const Vec3& start, const Vec3& end, const Vec3& color) {
    TPart_LineTrail(start, end, ParticleType::Blob, 2, 2, color);
}

void Sparks(const Vec3& point, int count, float spread, float life, const Vec3& color) {
    TPart_Spawn(point, count, spread, life, ParticleType::Spark, color);
}

}  // namespace

int TPart_Spawn(const Vec3& point, int count, float spread, float life, ParticleType type, const Vec3& color) {
    if (key_dest != KeyDest::Game) return 0;
    int made = 0;
    // The pool is asked again for each particle, so `made` can end below `count`.
    for (; made < count && HasRoom(); ++made) {
        // Between 0.5 and 1.48 times the spread: 25 gives 12.5 to 37.
        const float size = spread * (0.5f + 0.02f * Below(50));
        // Up to 0.96 s of extra life keeps a burst from vanishing all at once.
        typedparticle_t p = Newborn(BodyOf(type), point, life + 0.04f * Below(25), size, color);
        Throw(p, spread);
        typed_pool.Add(p);
    }
    return made;
}

int TPart_SpawnByType(const Vec3& point, int count, float spread, float life, ParticleType type) {
    // The colour is drawn once for the call, so all particles of one burst share it.
    return TPart_Spawn(point, count, spread, life, type, ColorOfType(type));
}

void TPart_LineTrail(const Vec3& first, const Vec3& second, ParticleType type, float life, float size,
                     const Vec3& color) {
    const Vec3 way = first - second;
    const float length = VectorLength(way);
    // Without this, coinciding points would still add a beam segment, one of no length.
    if (length == 0) return;

    // A trail of blobs is one falling beam segment and nothing else. Smoke lies more thinly, round a weightless one.
    const bool blobs = type == ParticleType::Blob;
    const bool smoke = type == ParticleType::Smoke;
    if (blobs || smoke) AddBeam(first, second, life + 0.1f, 2, color, blobs);
    if (blobs) return;

    // The fraction is kept, so the spacing stays at 4 units, or 8 for smoke. A length of 10 gives
    // 2.5, and thus three sparks at 0, 4 and 8 units beyond `first`.
    const float count = length / (smoke ? 8 : 4);
    for (float i = 0; i < count && HasRoom(); ++i) {
        typedparticle_t p = Newborn(BodyOf(type), first + way * (i / count) + Centred(16, 8), life, size, color);
        p.vel = TrailVelocity(type, way);
        p.falls = type != ParticleType::LineSpark;
        typed_pool.Add(p);
    }
}

void TPart_BeamSegment(const Vec3& start, const Vec3& end, float life, float width, const Vec3& color) {
    constexpr float kLongest = 120;
    const float length = VectorLength(end - start);
    if (length > 0 && length <= kLongest) AddBeam(start, end, life, width, color, false);
}

void TPart_TrailEffect(const Vec3& start, const Vec3& end, TrailEffect effect) {
    switch (effect) {
        case TrailEffect::Rocket:
            // Debris leaves a puff of smoke where it dies, so this short trail feeds the smoke as
            // well.
            TPart_LineTrail(start, end, ParticleType::Debris, 0.1f, 6, kDebrisColor);
            SmokeTrail(start, end, 1);
            break;
        case TrailEffect::Smoke: SmokeTrail(start, end, 2); break;
        case TrailEffect::Blood: Tracer(start, end, {0.8f, 0, 0}); break;
        case TrailEffect::GreenTracer: Tracer(start, end, {0, 1, 0}); break;
        // Only the end point counts here, and as a burst it is held back while a menu or the
        // console has the keyboard.
        case TrailEffect::BloodBlobs: TPart_SpawnByType(end, 20, 1, 2, ParticleType::Blob); break;
        case TrailEffect::YellowTracer: Tracer(start, end, {1, 0.85f, 0}); break;
        case TrailEffect::PinkTracer: Tracer(start, end, {1, 0, 0.75f}); break;
        case TrailEffect::BlueBeam: TPart_BeamSegment(start, end, 2.5f, 1.5f, {0.5f, 0.5f, 0.75f}); break;
        case TrailEffect::PaleRedBeam: TPart_BeamSegment(start, end, 1, 1, {1, 0.7f, 0.7f}); break;
        case TrailEffect::ThinRedBeam: TPart_BeamSegment(start, end, 3, 0.1f, {0.5f, 0.1f, 0.1f}); break;
        case TrailEffect::WhiteBeam: TPart_BeamSegment(start, end, 0.5f, 2, kWhiteColor); break;
        case TrailEffect::Sparks: TPart_LineTrail(start, end, ParticleType::LineSpark, 0.5f, 1, kSparkColor); break;
    }
}

void TPart_Explosion(const Vec3& point) {
    Sparks(point, 64, 300, 2, kSparkColor);
    Sparks(point, 32, 200, 2, kSparkColor);
    TPart_SpawnByType(point, 20, 25, 1, ParticleType::Debris);
}

void TPart_BigExplosion(const Vec3& point) {
    // The sparks come first and can use up a small pool: with 512 places no debris appears.
    Sparks(point, 1500, 1000, 10, kSparkColor);
    TPart_SpawnByType(point, 35, 55, 5, ParticleType::Debris);
}

void TPart_BlueSparkBurst(const Vec3& point) { Sparks(point, 128, 200, 2, {0, 0, 1}); }
void TPart_BlueSparks(const Vec3& point) { Sparks(point, 3, 50, 2, {0.4f, 0.4f, 0.9f}); }
void TPart_PaleBlueSparks(const Vec3& point) { Sparks(point, 12, 50, 2, {0.7f, 0.7f, 1}); }
// The random extra life outweighs the 0.1 s given, so single sparks last up to 1.06 s.
void TPart_WhiteSparkFlash(const Vec3& point) { Sparks(point, 256, 200, 0.1f, Splat(0.9f)); }
void TPart_WhiteBlobs(const Vec3& point) { TPart_Spawn(point, 8, 50, 2, ParticleType::Blob, kWhiteColor); }
void TPart_SmokePuff(const Vec3& point) { TPart_SpawnByType(point, 1, 0.2f, 4, ParticleType::Smoke); }
void TPart_WhiteDrops(const Vec3& point) { TPart_Spawn(point, 16, 0, 1, ParticleType::Drop, kWhiteColor); }
