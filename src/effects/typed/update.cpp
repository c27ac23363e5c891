// The physics of the typed particles, one function for each body.
#include "core/console.h"
#include "core/host_state.h"
#include "effects/chance.h"
#include "effects/typed/pool.h"
#include "effects/typed_particles.h"
#include "effects/variables.h"
#include "scene/client_state.h"

namespace {

struct Frame {
    float time;
    float seconds;  // Typed particles move half as fast again as the clock.
    float fall;     // The unit in which the bodies' weights are given.
    Vec3 wind;      // Most bodies are moved by all of it, but sparks by more, and beams and resting blobs by half.
};

// 0 at birth and 1 at the end. A particle without a life is at its end. Smoke that has touched something ends at time
// 0, before its birth, which makes its strength the time over its birth time for the one frame it is still drawn: above
// full, and the more so the younger the map was at its birth. Drawing clamps it.
float Age(const typedparticle_t& p, const Frame& frame) {
    return p.die != p.birth ? (frame.time - p.birth) / (p.die - p.birth) : 1;
}

bool HasSoundSize(const typedparticle_t& p) { return p.size > 0 && p.size <= 150; }

// Moves one of the particle's points, and returns whether it hit something. Gravity acts after the move.
bool Fly(typedparticle_t& p, Vec3& point, const Frame& frame, float weight, float bounce) {
    const Vec3 from = point;
    point += p.vel * frame.seconds;
    if (p.falls) p.vel.z -= weight * frame.fall;

    const auto impact = TPart_Trace(from, point);
    if (!impact) return false;
    point = impact->point;
    p.vel = impact->Deflect(p.vel, bounce);
    return true;
}

// Smoke ends on whatever it touches: it is drawn where the move took it and freed at the next update.
bool StepSmoke(typedparticle_t& p, const Frame& frame) {
    if (p.die <= frame.time) return false;
    const Vec3 from = p.org;
    p.org += (p.vel + Scatter(3, 1.5f) / 16) * frame.seconds;
    if (TPart_Trace(from, p.org)) p.die = 0;
    p.alpha = 1 - Age(p, frame);
    p.size += p.alpha / 16;
    p.org += frame.wind;
    return true;
}

void StepDebris(typedparticle_t& p, const Frame& frame) {
    Fly(p, p.org, frame, 0, 2);
    p.alpha = 1 - 0.8f * Age(p, frame);
    p.org += frame.wind;
    if (p.die <= frame.time) TPart_SpawnByType(p.org, 1, 4, 1, ParticleType::Smoke);
}

void StepBlob(typedparticle_t& p, const Frame& frame) {
    constexpr float kRestingSpeed = 0.2f;
    if (p.stopped) {
        p.org += frame.wind / 2;
        return;
    }
    p.stopped = Fly(p, p.org, frame, 0.25f, 0.1f) && VectorLength(p.vel) < kRestingSpeed;
    p.org += frame.wind;
}

void StepBeam(typedparticle_t& p, const Frame& frame) {
    if (p.falls) p.vel.z -= 10 * frame.fall;
    Fly(p, p.org, frame, 0, 0.1f);
    Fly(p, p.endorg, frame, 0, 0.1f);
    p.org += frame.wind / 2;
    if (p.size > 200 || p.size < 0) Con_Printf("bad particle %d\n", ToInt(p.size));
}

// Returns whether the particle lives on.
bool Step(typedparticle_t& p, const Frame& frame) {
    if (p.body != TypedBody::Beam && !HasSoundSize(p)) return false;

    p.alpha = 1 - Age(p, frame);
    switch (p.body) {
        case TypedBody::Spark:
            Fly(p, p.org, frame, 8, 1.5f);
            p.org += frame.wind * 1.5f;
            break;
        case TypedBody::Drop:
            Fly(p, p.org, frame, 8, 1.3f);
            p.org += frame.wind;
            break;
        case TypedBody::Smoke: return StepSmoke(p, frame);
        case TypedBody::Debris: StepDebris(p, frame); break;
        case TypedBody::Blob: StepBlob(p, frame); break;
        case TypedBody::Beam: StepBeam(p, frame); break;
    }
    return p.die > frame.time;
}

}  // namespace

void TPart_Update() {
    if (cl.paused || !cl.worldmodel) return;

    const float seconds = static_cast<float>(cl.time - cl.oldtime) * host_delayer.value * 1.5f;
    const Frame frame = {.time = static_cast<float>(cl.time),
                         .seconds = seconds,
                         .fall = EffectGravity() / 800 * 9.8f * seconds,
                         .wind = EffectWind()};
    typed_pool.Sweep([&frame](typedparticle_t& p) { return Step(p, frame); });
}
