// One frame in the life of the classic particles: ageing, motion, the rules of kinds and motion words, and collisions.
#include <algorithm>
#include <cmath>

#include "core/flags.h"
#include "core/host_state.h"
#include "effects/auto_dust.h"
#include "effects/chance.h"
#include "effects/classic/pool.h"
#include "effects/collision.h"
#include "effects/particle_textures.h"
#include "effects/particles.h"
#include "effects/sparks.h"
#include "effects/trails.h"
#include "effects/variables.h"
#include "effects/weather.h"
#include "scene/flares.h"

namespace {

// The bits of the motion word that share an effect.
constexpr Flags<Motion> kSinking = {Motion::Settle, Motion::SettleFast, Motion::SettleSlow};
constexpr Flags<Motion> kFalling = {Motion::Spark, Motion::Drop};
constexpr Flags<Motion> kSwelling = {Motion::Puff, Motion::ImpactSmoke, Motion::BlastSmoke};
// Contains the swelling bits, so those both fade and grow. SettleFast is also in kSinking, and the
// two fades add up.
constexpr Flags<Motion> kFadingFast = kSwelling | Motion::SettleFast | Motion::Fade;
constexpr Flags<Motion> kBurning = {Motion::Flame, Motion::TallFlame};
// Motions that end in contents other than empty, solid or sky, such as water.
constexpr Flags<Motion> kQuenched = {Motion::Spark, Motion::ImpactSmoke, Motion::BlastSmoke, Motion::RisingSmoke};

CvarHandle r_autofogfog{"r_autofogfog"};

struct Frame {
    float time;
    // Scaled by host_delayer, unlike time. A lower factor slows motion and fading, while die and
    // nextthink still follow the client's clock.
    float seconds;
    float fall;  // The speed that full gravity adds in this frame.
    // A distance for this frame, added to the position without a further factor of seconds.
    Vec3 wind;
};

bool HasAny(const particle_t& p, Flags<Motion> bits) { return bits.has(p.flags); }

template <typename Change>
void ChangeColor(particle_t& p, Change change) {
    for (std::uint8_t* channel : {&p.color.r, &p.color.g, &p.color.b}) {
        *channel = static_cast<std::uint8_t>(change(*channel));
    }
}

void Darken(particle_t& p) {
    ChangeColor(p, [](int value) { return std::max(value - 1, 0); });
}

void Lighten(particle_t& p) {
    ChangeColor(p, [](int value) { return std::min(value + 1, 255); });
}

// Both rates are per second.
void FadeAndGrow(particle_t& p, const Frame& frame, float fade, float growth) {
    p.alpha -= fade * frame.seconds;
    p.size += growth * frame.seconds;
}

// Whether a timed rule is to take its next step, which then falls due a random number of tenths of a second later.
bool IsDue(particle_t& p, const Frame& frame, int tenths_mask = 3) {
    if (p.nextthink >= frame.time) return false;
    // A mask of 3 waits up to 0.3 seconds. A wait of 0 makes the rule due again at the next
    // update, not a second time in this one.
    p.nextthink = frame.time + 0.1f * Bits(tenths_mask);
    return true;
}

// The end of its life only starts a particle's fade. That leaves a trace of opacity, which the next expiry takes away.
void Expire(particle_t& p, const Frame& frame) {
    p.alpha -= 8 * frame.seconds;
    // Replaces the whole motion word, so the old motion stops. RunExactMotion then multiplies
    // alpha by 0.4 at each update, starting with this one: 200 goes to about 80, 32 and 13.
    p.flags = Motion::Expired;
    // Puts the end 0.3 seconds off, so that this does not run again on every update of the fade.
    p.die = frame.time + 0.3f;

    const auto& smoke = Part_Textures().smoke;
    if (p.texnum == smoke[0]) {
        p.texnum = smoke[1];
    } else if (p.texnum == smoke[1]) {
        p.texnum = smoke[0];
    }
}

void Twinkle(particle_t& p, const Frame& frame) {
    if (!IsDue(p, frame, 2)) return;
    p.alpha -= 256 * frame.seconds;
    p.vel += Scatter(60, 25);
    if (p.alpha < 1) p.die = -1;
}

void BurnAsLava(particle_t& p, const Frame& frame) {
    FadeAndGrow(p, frame, 32, 2);
    p.texnum = Part_Textures().plain;
    Part_FireSpark(p.org, 3, 6);
    R_AddColoredFlare(p.org, 18, FlareType::Normal, 90, {250, 0, 0});
}

void RunKind(particle_t& p, const Frame& frame) {
    switch (p.kind) {
        case ParticleKind::Plain:
        case ParticleKind::Imploding: break;
        case ParticleKind::Darken:
        case ParticleKind::Dim: Darken(p); break;
        case ParticleKind::DarkenSlowly:
            if (!Coin()) Darken(p);
            break;
        // Falls through into Pale, so the two add up: alpha falls by 160 a second, size grows by
        // 10 a second, and the colour gets two steps lighter per update.
        case ParticleKind::PaleAndSwell:
            FadeAndGrow(p, frame, 32, 8);
            Lighten(p);
            [[fallthrough]];
        case ParticleKind::Pale:
            FadeAndGrow(p, frame, 128, 2);
            Lighten(p);
            break;
        case ParticleKind::ShedFire:
            FadeAndGrow(p, frame, 128, 2);
            Part_FireChild(p.org, ToInt(0.3f * p.alpha));
            break;
        case ParticleKind::ShedSmoke: Part_SmokeChild(p.org); break;
        case ParticleKind::ShedAlienBlood: Part_AlienBloodDrop(p.org); break;
        case ParticleKind::ShedBoltDrops: Part_BoltFxDrop(p.org); break;
        case ParticleKind::Twinkle: Twinkle(p, frame); break;
        case ParticleKind::ShedEmbers:
            FadeAndGrow(p, frame, 8, 8);
            Part_EmberChild(p.org, Coin() ? 100 : ToInt(p.alpha));
            break;
        // Overrides what endvel did to the height, keeping the end 63 above the origin.
        case ParticleKind::Upright: p.endorg.z = p.org.z + 63; break;
        case ParticleKind::LavaBall: BurnAsLava(p, frame); break;
        case ParticleKind::Crackle: p.texnum = Part_PickTexture(TextureClass::Zing); break;
        case ParticleKind::Wander:
            // Here endorg serves as a target velocity, not a place. The velocity goes halfway
            // towards it at each update, 0, 20, 30, 35 for a target of 40, while the target itself
            // wanders.
            p.vel = (p.vel + p.endorg) / 2;
            p.endorg += Jitter(10);
            break;
        case ParticleKind::Meteor:
            for (int i = 0; i < 3; ++i) Part_SmokeFirePuff(p.org);
            Part_BlackSmokePuff(p.org);
            break;
    }
}

int NextFlameTexture(int texture) {
    const ParticleTextures& textures = Part_Textures();
    if (texture > textures.fcycle.front() && texture < textures.fcycle.back()) return texture + 1;
    if (texture == textures.plain) return Part_PickTexture(TextureClass::Fire);
    if (texture == textures.flama && Chance(50)) return textures.plain;
    return texture;
}

// The groups are not exclusive, and their effects add up. SettleFast loses 128 a second as a
// sinking motion and 256 as a fast-fading one, so an alpha of 192 lasts half a second.
void RunMotionBits(particle_t& p, const Frame& frame) {
    if (HasAny(p, kSinking)) {
        p.vel.z -= 0.05f * frame.fall;
        p.alpha -= 128 * frame.seconds;
    }
    if (HasAny(p, kFalling)) {
        p.vel.z -= 0.5f * frame.fall;
        p.alpha -= 128 * frame.seconds;
    }
    if (HasAny(p, kFadingFast)) p.alpha -= (p.kind == ParticleKind::Wander ? 128 : 256) * frame.seconds;
    if (HasAny(p, kBurning)) {
        p.alpha -= 64 * frame.seconds;
        if (Chance(5)) p.texnum = NextFlameTexture(p.texnum);
    }
    if (HasAny(p, kSwelling)) p.size += 16 * frame.seconds;
}

void Flutter(particle_t& p, const Frame& frame) {
    if (IsDue(p, frame)) p.vel = ScatterFlat(31, 16, p.vel.z);
}

// Rising, billowing and smouldering smoke changes only at the steps of its timed rule, a few times a second, so its
// fade, growth and lift are amounts per step: taken per frame, they would end it within a second.
void Rise(particle_t& p, const Frame& frame) {
    if (!IsDue(p, frame)) return;
    p.vel = ScatterFlat(31, 16, p.vel.z + 0.05f * frame.fall);
    p.alpha -= 256 * frame.seconds;
}

void Billow(particle_t& p, const Frame& frame) {
    if (!IsDue(p, frame)) return;
    // Sideways speed halves at each step, while the vertical speed is kept and added to.
    p.vel = Multiply(p.vel, {0.5f, 0.5f, 1}) + ScatterFlat(7, 3, 0.005f * frame.fall);
    FadeAndGrow(p, frame, 128, 128);
}

void Smoulder(particle_t& p, const Frame& frame) {
    if (!IsDue(p, frame)) return;
    const Vec3 flutter = ScatterFlat(31, 16, p.vel.z);
    p.vel = flutter + Vec3{0, Bits(7), 0};
    FadeAndGrow(p, frame, 32, 16);
    // An alpha of 0 still fails the test in Step, and Reprieve then turns the particle to
    // Dissolve.
    p.alpha = std::max(p.alpha, 0.0f);
}

// A restless patch may also start to dissolve at any update, which it tries before the chance near its end.
void Thicken(particle_t& p, const Frame& frame, float growth, bool restless = false) {
    FadeAndGrow(p, frame, -2, growth);
    if (restless && Rnd(512) < 2) p.flags = Motion::Dissolve;
    if (p.die < frame.time + 3 && Coin()) p.flags = Motion::Dissolve;
}

void RunExactMotion(particle_t& p, const Frame& frame) {
    switch (p.flags) {
        // Keeps timed rules such as Twinkle from falling due, as it is pushed ahead again at every
        // update.
        case Motion::Still: p.nextthink = frame.time + 3; break;
        case Motion::Bubble: {
            const Vec3 drift = ScatterFlat(15, 8, 64);
            p.vel = drift + Vec3{0, 0, Bits(31)};
            if (Chance(4)) Part_Bubble(p.org);
            break;
        }
        case Motion::Spark: p.size -= 2 * frame.seconds; break;
        case Motion::Flutter: Flutter(p, frame); break;
        // Falls straight down whichever way it was going, 10 faster at each update: a vertical
        // speed of 300 or -300 becomes -310.
        case Motion::Rain: p.vel = {0, 0, -std::abs(p.vel.z) - 10}; break;
        case Motion::Flame:
            p.vel.z += 0.02f * frame.fall;
            p.size -= 2 * frame.seconds;
            break;
        case Motion::TallFlame:
            p.vel.z += 0.05f * frame.fall;
            p.size -= 4 * frame.seconds;
            break;
        case Motion::RisingSmoke: Rise(p, frame); break;
        case Motion::Dissolve: FadeAndGrow(p, frame, 128, 4); break;
        case Motion::Shockwave: FadeAndGrow(p, frame, 64, 128); break;
        case Motion::Billow: Billow(p, frame); break;
        case Motion::Smoulder: Smoulder(p, frame); break;
        case Motion::Expired: p.alpha *= 0.4f; break;
        case Motion::Gather: Thicken(p, frame, 4); break;
        case Motion::Linger: Thicken(p, frame, 2, true); break;
        case Motion::Converge:
            p.alpha -= 16 * frame.seconds;
            if (Part_ManhattanDistance(p.org, p.endorg) < 5) p.flags = Motion::Expired;
            break;
        default: break;
    }
}

void Collide(particle_t& p, const Vec3& from) {
    if (from == p.org) return;
    const auto impact = Part_TraceWorld(from, p.org);
    if (!impact) return;

    constexpr float kRestingSpeedSquared = 0.03f;
    p.org = impact->point;
    p.vel = impact->Deflect(p.vel, p.bounce);
    // Below a speed of about 0.17 the particle comes to rest. With its bounce gone, Arrive no
    // longer traces its moves.
    if (Dot(p.vel, p.vel) < kRestingSpeedSquared) {
        p.vel = {};
        p.bounce = 0;
    }
}

// Settles a particle that has moved here from `from`, and tells whether it can exist where it now is.
bool Arrive(particle_t& p, const Vec3& from) {
    p.contents = Part_ContentsAt(p.org);
    // Tested before the collision, so nothing bounces off the sky.
    if (p.contents == Contents::Sky) return false;
    if (p.bounce != 0) Collide(p, from);

    switch (p.contents) {
        case Contents::Solid:
            if (p.bounce == 0 && p.flags == Motion::Rain) Part_DustPuff(p.org);
            return p.bounce != 0;
        case Contents::Empty: return !HasAny(p, Motion::Bubble);
        default: return !HasAny(p, kQuenched);
    }
}

// Two motions outlast what ends the others.
bool Reprieve(particle_t& p) {
    // Asked when a particle has failed the test in Step. A still one stays regardless, until
    // Expire replaces its motion; a smouldering one gets a last stretch as Dissolve, which has no
    // reprieve of its own.
    if (p.flags != Motion::Smoulder) return p.flags == Motion::Still;
    p.flags = Motion::Dissolve;
    return true;
}

// Returns whether the particle lives on.
bool Step(particle_t& p, const Frame& frame) {
    // Comes first, so that the expired motion already applies in this update.
    if (p.die < frame.time) Expire(p, frame);

    const Vec3 from = p.org;
    p.org += p.vel * frame.seconds + frame.wind;
    p.endorg += p.endvel * frame.seconds;

    RunKind(p, frame);
    RunMotionBits(p, frame);
    RunExactMotion(p, frame);
    // The order of the tests matters: a faded or shrunken particle does not reach Arrive, so it is
    // neither traced nor leaves dust, and Reprieve runs only for one that has failed.
    return (p.alpha > 0 && p.size > 0 && Arrive(p, from)) || Reprieve(p);
}

void SpawnAutoFog() {
    if (!r_autofogfog.on()) return;
    // Spreads the fog over -4000 to 4000 both ways. A setting of 2 puts it between -1060 and -800
    // in height, any other at -4000.
    Part_StaticFog({Rnd(8000) - 4000, Rnd(8000) - 4000, r_autofogfog.value() == 2 ? Rnd(260) - 1060 : -4000});
}

}  // namespace

void Part_Update() {
    // Without this, a paused client would still run what does not scale with seconds, such as the
    // colour steps and the factor of 0.4 for expired particles.
    if (!Part_Ready() || cl.paused || cl.time == cl.oldtime) return;

    const float seconds = static_cast<float>(cl.time - cl.oldtime) * host_delayer.value;
    // With a gravity of 800 and 0.01 seconds, fall is 8: sparks gain 4 of downward speed, settling
    // particles 0.4.
    const Frame frame = {.time = Now(), .seconds = seconds, .fall = EffectGravity() * seconds, .wind = EffectWind()};

    Chase_UpdateAutoDust();
    SpawnAutoFog();
    particle_pool.Sweep([&frame](particle_t& p) { return Step(p, frame); });
}
