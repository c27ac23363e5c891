// Clouds of particles round an entity: flies, shells and a burst of bubbles.
//
// Swarms and shells are made anew every frame, at places that follow from the time alone.
#include <algorithm>
#include <array>
#include <cmath>

#include "effects/recipes/steps.h"
#include "effects/trails.h"
#include "model/normals.h"

namespace {

// A unit vector that tumbles at the member's own two rates.
Vec3 Tumbling(int member) {
    struct Rates {
        float yaw = Bits(255) * 0.01f;  // Radians per second.
        float pitch = Bits(255) * 0.01f;
    };
    // Filled once, on the first call, when the default initializers roll two rates for each
    // element. The array has to be static: fresh rates on every call would make the members jump
    // about instead of turning smoothly.
    static const std::array<Rates, kNumVertexNormals> rates;

    // The angle depends on the clock and the member alone, so no position is stored and the frame
    // rate does not alter the path. The index is not checked and must be below kNumVertexNormals.
    const float yaw = Now() * rates[member].yaw;
    const float pitch = Now() * rates[member].pitch;
    return {std::cos(yaw) * std::cos(pitch), std::sin(yaw) * std::cos(pitch), -std::sin(pitch)};
}

// Indexes both the normals and the tumbling rates, so it must not exceed kNumVertexNormals.
constexpr int kShellMembers = 128;

// Both directions have length one, so a member stays between 64 - 16 = 48 and 64 + 16 = 80 units
// from the origin.
Vec3 ShellPoint(const entity_t& entity, int member) {
    return entity.origin + VertexNormals()[member] * 64 + Tumbling(member) * 16;
}

}  // namespace

void Part_EntityBubbleBurst(const entity_t& entity) {
    for (int cell = 0; cell < 64; ++cell) {
        // The cell number unpacks into a 4 x 4 x 4 grid. Cell 37 has layer 2, so i = 0, j = 9 % 4
        // - 2 = -1 and k = 1: it starts near {0, -8, 8} and, with i and j swapped in the velocity,
        // heads along {-1, 0, 1}.
        const int layer = cell / 16;
        const auto i = static_cast<float>(layer - 2);
        const auto j = static_cast<float>(cell / 4 % 4 - 2);
        const auto k = static_cast<float>(cell % 4);
        Part_Emit({.texnum = Part_Textures().bubble,
                   .color = ColorOf(PerAxis([] { return 150 + Random() % 6; })),
                   .alpha = 200,
                   .size = 2,
                   .flags = Motion::SettleSlow,
                   .bounce = 1,
                   .org = entity.origin + Vec3{i, j, k} * 8 + Scatter(3, 0),
                   .vel = Normalized({j, i, k}) * (Bits(63) + 50),
                   .die = After(0.2f + 0.02f * Bits(7))});
    }
}

// The swarm gathers for 20 seconds, doubles, and thins out until the minute is over.
void Part_EntityFlies(entity_t& entity) {
    constexpr float kCycle = 60;
    constexpr int kGathering = 20;
    if (!Part_Ready()) return;
    // Here trail_time is the end of the current cycle. A new one starts when it has passed, and
    // also when it lies more than a cycle ahead, as after the clock has gone back.
    if (entity.trail_time < Now() || entity.trail_time > After(kCycle)) entity.trail_time = After(kCycle);

    const float remaining = std::min(entity.trail_time - Now(), kCycle);
    const int elapsed = ToInt(kCycle - remaining);
    // At 10 seconds elapsed this is 10; at 20 it switches to the 40 seconds remaining and counts
    // down from there.
    const int seconds = elapsed < kGathering ? elapsed : ToInt(remaining);
    // Multiplying before dividing keeps the integer result from collapsing to zero. 40 seconds
    // give a fifth of kNumVertexNormals, of which Part_FlySwarm draws every second member.
    Part_FlySwarm(entity.origin, seconds * kNumVertexNormals / kGathering / 10);
}

void Part_FlySwarm(const Vec3& origin, int count) {
    for (int member = 0; member < std::min(count, kNumVertexNormals); member += 2) {
        // The reach swings between -64 and 64, so a fly passes through the middle and out on the
        // other side. Adding the member number keeps the flies out of step.
        const float reach = 64 * std::sin(Now() + static_cast<float>(member));
        Part_Emit({.texnum = Part_PickTexture(TextureClass::Flies),
                   .color = {155, 100, 100},
                   .alpha = 200,
                   .size = 1,
                   .org = origin + Tumbling(member) * 32 + VertexNormals()[member] * reach,
                   .die = After(0.01f)});
    }
}

void Part_EntityGlowShell(const entity_t& entity) {
    for (int member = 0; member < kShellMembers; ++member) {
        Part_Emit({.texnum = PlainTexture(),
                   .color = {255, 243, 27},
                   .alpha = 200,
                   .size = 2,
                   .additive = true,
                   .org = ShellPoint(entity, member),
                   .die = After(0.01f)});
    }
}

// These puffs live ten times as long as the glow shell's, so at 60 frames a second about six sets
// overlap and leave a smear behind a moving entity.
void Part_EntitySmokeShell(const entity_t& entity) {
    for (int member = 0; member < kShellMembers; ++member) {
        Part_Emit({.texnum = Part_PickTexture(TextureClass::PlainOrSmoke),
                   .color = kBlack,
                   .alpha = 200,
                   .size = 12,
                   .org = ShellPoint(entity, member),
                   .die = After(0.1f)});
    }
}
