// What the rules add to the engine's walking and swimming: jumps, landings, climbing out of water, and the poses.
#include "model/contents.h"
#include "sample/rules/rules.h"
#include "sample/rules/sounds.h"

namespace sample::rules {
namespace {

constexpr float kJumpSpeed = 280;
constexpr float kPaddleSpeed = 120;
constexpr float kLoudLanding = 320, kHarmfulLanding = 700;  // Speeds of falling.
constexpr float kWalkingSpeed = 40;
constexpr float kBreathSeconds = 15;

// The order counts: these are compared by size with the engine's `water_level`, which runs from 0
// to 3.
enum class Depth { Dry, Feet, Waist, Head };

const Field<Float> jump_held{"jump_held"};
const Field<Float> fall_speed{"fall_speed"};
const Field<Float> breath_end{"breath_end"};
const Field<Float> next_harm{"next_harm"};
const Field<Float> next_pose{"next_pose"};

const Procedure Jump{"Jump"}, ClimbAshore{"ClimbAshore"}, SufferLiquid{"SufferLiquid"};

void DefineJumping() {
    Define(Jump, [] {
        // Swimming up needs no ground and no fresh press: while the button is held, the upward
        // speed is set to 120 again. A jump from the ground adds to the speed, and `jump_held`
        // blocks the next one until BeforeMoving sees the button released.
        If(self->water_level >= Depth::Waist, [] {
            self->velocity.z() = kPaddleSpeed;
        }).ElseIf(Has(self, Flag::OnGround) && !self[jump_held], [] {
            self[jump_held] = true;
            self->flags.Clear(Flag::OnGround);
            self->velocity.z() += kJumpSpeed;
            Play(self, Channel::Body, sound::kJump);
        });
    });

    // A swimmer who faces a bank with room above it is lifted out. The engine keeps them pressed against the bank.
    Define(ClimbAshore, [] {
        MakeVectors(Vector(0, self->view_angles.y(), 0));
        const Vector reach = globals.forward * 26;
        const Vector brow = self->origin + Vec3{0, 0, 40};

        TraceLine(brow, brow + reach, Trace::WallsOnly, self);
        If(globals.trace_fraction < 1, [] { Return(); });
        // The line above must be clear and this one must hit. It has to be the later of the two,
        // because the bank's normal is read from it below.
        TraceLine(self->origin, self->origin + reach, Trace::WallsOnly, self);
        If(globals.trace_fraction == 1, [] { Return(); });

        self->flags |= Flag::WaterJump;
        // Points into the bank. The engine drives the player this way until they are out of the
        // water or `teleport_time` has passed.
        self->move_dir = globals.trace_plane_normal * -80;
        self->velocity.z() = kJumpSpeed;
        self->teleport_time = now + 1;
    });

    Define(BeforeMoving, [] {
        If(!Has(self, Flag::WaterJump), [] {
            If(self->button2, [] { Jump(); }).Else([] { self[jump_held] = false; });
            If(self->water_level == Depth::Waist, [] { ClimbAshore(); });
        });
        // Kept because landing wipes out the downward speed before AfterMoving can look at it. It
        // is taken after Jump, so rising counts as negative.
        self[fall_speed] = -self->velocity.z();
    });
}

void DefineHazards() {
    Define(SufferLiquid, [] {
        const Float wet = self->water_level > Depth::Dry;
        // Asked before the flag is brought up to date, so the splash sounds on entry and not
        // throughout the swim.
        If(wet && !Has(self, Flag::InWater), [] { Play(self, Channel::Body, sound::kSplash); });
        If(wet, [] { self->flags |= Flag::InWater; }).Else([] { self->flags.Clear(Flag::InWater); });
        // A `breath_end` of zero means that it was not yet set. Without that test, a player who
        // starts under water would be harmed at once.
        If(self->water_level < Depth::Head || !self[breath_end], [] { self[breath_end] = now + kBreathSeconds; });

        const Float burning = wet && self->water_type != Contents::Water;
        If((burning || now > self[breath_end]) && now >= self[next_harm], [] {
            self[next_harm] = now + 0.75f;
            Hurt(self, world, world, 10);
        });
    });

    Define(AfterMoving, [] {
        If(Has(self, Flag::OnGround) && self->water_level == Depth::Dry, [] {
            // A jump on level ground lands at about 280, below 320, and is quiet.
            If(self[fall_speed] > kLoudLanding, [] { Play(self, Channel::Body, sound::kLand); });
            If(self[fall_speed] > kHarmfulLanding, [] { Hurt(self, world, world, 10); });
        });
        SufferLiquid();
    });
}

// The last frame does not count as playing, so a clip that is stepped by one stops there.
Float IsPlaying(Clip clip) { return self->frame >= clip.first && self->frame < clip.last(); }

// Other rules start a flinch, a shot or a death by setting its first frame. Those then play to their end.
void DefinePoses() {
    Define(AnimatePlayer, [] {
        If(now < self[next_pose], [] { Return(); });
        self[next_pose] += kFrameSeconds;
        // After a long gap the clock starts again from now, so missed poses are not run through in
        // a burst.
        If(self[next_pose] < now, [] { self[next_pose] = now + kFrameSeconds; });

        const Float running = Length(Vector(self->velocity.x(), self->velocity.y(), 0)) > kWalkingSpeed;
        // The empty branch holds a dead player on the last frame of the fall, which IsPlaying no
        // longer counts.
        If(IsPlaying(clip::kDeath) || IsPlaying(clip::kFlinch), [] { self->frame += 1; })
            .ElseIf(self->health <= 0, [] {})
            .ElseIf(running, [] { Advance(clip::kMove); })
            .ElseIf(IsPlaying(clip::kAttack), [] { self->frame += 1; })
            .Else([] { Advance(clip::kIdle); });
    });
}

}  // namespace

void DefinePlayerMotion() {
    DefineJumping();
    DefineHazards();
    DefinePoses();
}

}  // namespace sample::rules
