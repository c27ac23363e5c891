// What the engine's own entities do when they think or are touched.
#include <algorithm>

#include "core/console.h"
#include "core/host_state.h"
#include "core/random.h"
#include "server/entities/shared.h"
#include "server/local_player.h"
#include "server/monsters.h"
#include "server/world.h"

namespace {

using Kind = EngineEntityKind;

constexpr float kLiftOffHeight = 0.1f;
constexpr float kThinkInterval = 0.1f;
constexpr float kLaserReach = 300;
constexpr float kSparkSeconds = 2.5f;

CvarHandle sound_ecovol("sound_ecovol");

// These entities have no view, so its field serves them as a vector to work with.
Vec3& WorkVector(edict_t& entity) { return entity.view_angles(); }

// Raising the entity and clearing the flag go together: with the flag alone cleared, it would
// still rest at exactly the height of the floor it stood on.
void LiftOff(edict_t& entity) {
    entity.origin().z += kLiftOffHeight;
    entity.clear(EntityFlag::OnGround);
}

// Lets game logic take over a behaviour.
bool RunOverride(std::string_view name) {
    // A null function means that the game does not define the name. The callers return at once
    // when this yields true, so a game function replaces the built-in behaviour instead of adding
    // to it.
    const func_t function = PR_FindFunctionByName(name);
    if (function) PR_ExecuteProgram(function);
    return static_cast<bool>(function);
}

void Climb(edict_t&, edict_t& other) { other.set_movetype(MoveType::Hover); }

// The healer's own health is the ceiling, and each run gives one point: with 100 here, a player at
// 99 goes to 100 and then gets nothing more. The override is tried before the test for the world,
// so a game function also runs when the world is other.
void Heal(edict_t& self, edict_t& other) {
    if (RunOverride("touch_func_healer") || other.is_world()) return;
    if (other.health() < self.health()) other.health()++;
}

// The supply's own counts are the ceilings, and one run hands out a single unit of the first kind
// that is short. With 20 nails and 5 rockets here, a player holding 20 nails and 3 rockets passes
// the nails and gets a fourth rocket. A count left at zero gives nothing to a player who has zero
// or more.
void Resupply(edict_t& self, edict_t& other) {
    for (const auto ammo : {&edict_t::nails, &edict_t::rockets, &edict_t::cells, &edict_t::shells}) {
        if ((other.*ammo)() >= (self.*ammo)()) continue;
        (other.*ammo)()++;
        return;
    }
}

// The step is measured in the entity's own frame after the turn, so repeated runs follow a curve.
// Its y counts to the left, hence the minus: at yaw 0 a step of (1, 2, 0) moves the origin by (1,
// 2, 0).
void Rotate(edict_t& self, edict_t&) {
    self.angles()[kYaw]++;
    const auto [forward, right, up] = AnglesToVectors(self.angles());
    const Vec3 step = WorkVector(self);
    self.origin() += forward * step.x - right * step.y + up * step.z;
}

// The point away from which a force field drives what touches it, and toward which a pushable is driven.
Vec3 Pivot(edict_t& self, const edict_t& other) {
    // For a box from 0 to 64 in x and y, touched by something at height 48, the result is (32, 32,
    // 24). It is also stored in the entity's work vector, overwriting what was there.
    const Vec3 middle = (self.mins() + self.maxs()) / 2;
    return WorkVector(self) = {middle.x, middle.y, other.origin().z / 2};
}

// The push is the whole distance from the pivot, so it grows further out: with the pivot at (32,
// 32, 24), something at (40, 32, 48) gains (8, 0, 24).
void Repel(edict_t& self, edict_t& other) {
    other.velocity() += other.origin() - Pivot(self, other);
    LiftOff(other);
    Con_Printf("hola!\n");
}

void BePushed(edict_t& self, edict_t& other) {
    constexpr Vec3 kTopSpeed = {100, 100, 5};
    // The signs are the reverse of those in Repel, which turns the push toward the pivot.
    self.velocity() = Min(self.velocity() + Pivot(self, other) - other.origin(), kTopSpeed);
    // Lifting only from the ground keeps repeated touches in the air from raising it a little each
    // time.
    if (self.has(EntityFlag::OnGround)) LiftOff(self);
}

// A wall with health 3 takes three touches to reach zero, and the fourth turns it into a pushable.
// The change of kind is what sends later touches to BePushed, since the marker looks the kind up
// afresh on each run.
void Weaken(edict_t& self, edict_t&) {
    if (self.health() > 0) {
        self.health()--;
        Con_Printf("touch!\n");
        return;
    }
    self.set_movetype(MoveType::Bounce);
    self.set_solid(Solid::SlideBox);
    self.set_touch(kEngineMarker);
    ED_SetKind(self, Kind::Pushable);
}

// The mirror itself becomes the reflection: it takes the model of whoever touched it and hangs one
// box height lower, upside down. An other at height 24 whose box runs from -24 to 32 is 56 tall,
// so the image goes to -32.
void Reflect(edict_t& self, edict_t& other) {
    if (RunOverride("touch_func_floormirror")) return;
    self.set_movetype(MoveType::None);
    self.set_solid(Solid::Not);
    self.model_index() = other.model_index();
    self.origin() = other.origin() - Vec3{0, 0, other.maxs().z - other.mins().z};
    self.angles()[kRoll] = 180;
}

void Support(edict_t& self, edict_t& other) {
    other.set(EntityFlag::OnGround);
    const float top = self.origin().z + self.maxs().z;
    if (other.origin().z >= top) return;
    // It is the origin that is raised to the top, not the bottom of the box. Falling speed is then
    // dropped, while upward speed survives, so -200 becomes 0 but 270 stays.
    other.origin().z = top;
    other.velocity().z = std::max(other.velocity().z, 0.0f);
}

void Flash(edict_t& self, edict_t&) {
    // Each think has to book the next one, or the flashing would end after the first.
    ED_ThinkAfter(self, kThinkInterval);
    SV_LocalPlayer().JaggedLine(self.origin(), self.origin() + RandomSignedVector() * kLaserReach);
}

void Spin(edict_t& self, edict_t&) {
    // The turn is a fixed share per think, not scaled by elapsed time: an angular velocity of 500
    // adds 5 degrees, so 358 wraps round to 3. Changing kThinkInterval therefore changes the speed
    // of the fan.
    self.angles()[kYaw] = AngleWrap360(self.angles()[kYaw] + self.angular_velocity()[kYaw] * 0.01f);
    ED_ThinkAfter(self, kThinkInterval);
}

// The emitter's angles say how far its sparks scatter along each axis.
void EmitSpark(edict_t& self, edict_t&) {
    edict_t& spark = ED_Alloc();
    // When the glare is not in the precache list the index falls back to 0, and the spark is still
    // spawned.
    const int model = sv.model_precache.Find(kGlareModel).value_or(0);
    spark.origin() = self.origin();
    spark.model_index() = static_cast<float>(model);
    if (self.has_model()) spark.set_model(self.model());
    spark.set_movetype(MoveType::Bounce);
    spark.set_solid(Solid::Box);
    // Normalizing leaves only the proportions of the angles: (2, 2, 2) scatters like (1, 1, 1),
    // and (0, 0, 1) sends sparks straight up or down.
    spark.velocity() = Normalized(Multiply(RandomSignedVector(), self.angles()));
    spark.special_kind = SpecialKind::Spark;
    SV_LinkEdict(spark, false);
    SV_LocalPlayer().RedLine(self.origin(), spark.origin());
    Con_Printf("hello! %d\n", model);

    // The spark ends through the same marker: its kind leads to Vanish, which frees it when its
    // time is up. The emitter books its own next think separately.
    spark.set_think(kEngineMarker);
    ED_SetKind(spark, Kind::Spark);
    ED_ThinkAfter(spark, kSparkSeconds);
    ED_ThinkAfter(self, 1 + RandomFraction());
}

// The world is spared because its edict must exist as long as the map does.
void Vanish(edict_t& self, edict_t&) {
    if (!self.is_world()) ED_Free(self);
}

void Convey(edict_t& self, edict_t& other) {
    // Whoever holds the jump button is left alone. LiftOff clears the ground flag tested here, so
    // the next push has to wait until something sets that flag again.
    if (other.button2() != 0 || !other.has(EntityFlag::OnGround)) return;
    other.velocity() += self.move_dir();
    LiftOff(other);
}

// Samples ten points of the box, of which only the two extreme corners are moved by the offset.
bool ED_BoxIsEmpty(const edict_t& entity, Vec3 offset = {}) {
    const Vec3 low = entity.absmin();
    const Vec3 high = entity.absmax();
    const Vec3 mid = (low + high) / 2;
    const Vec3 points[] = {
        high + offset,           low + offset,
        {high.x, low.y, low.z},  {low.x, high.y, low.z},
        {high.x, low.y, high.z}, {low.x, high.y, high.z},
        {mid.x, mid.y, low.z},   {mid.x, high.y, mid.z},
        {mid.x, high.y, low.z},  {high.x, high.y, low.z},
    };
    // Only Empty passes, so water blocks a vehicle just as a wall does.
    return std::all_of(std::begin(points), std::end(points),
                       [](Vec3 point) { return CL_PointContents(point) == Contents::Empty; });
}

// Goes where the rider looks, by as many units as the frags field says.
void Drive(edict_t& self, edict_t& rider) {
    if (!rider.has(EntityFlag::OnGround)) return;
    // Being stuck is undone first, by returning to the last place that the end of this function
    // found clear. No driving happens in that run.
    if (!ED_BoxIsEmpty(self)) {
        self.origin() = self.old_origin();
        SV_LinkEdict(self, false);  // Or its box would stay in the wall for good.
        return;
    }

    Vec3 forward = AnglesToVectors(rider.view_angles()).forward;
    // The length is not restored after flattening, so looking steeply up or down slows the
    // vehicle: at a pitch of 60 degrees and a frags value of 10 it moves 5 units.
    forward.z = 0;
    // This probes one unit ahead, while the move covers as many units as frags says; hence the
    // second test after the move.
    if (ED_BoxIsEmpty(self, forward)) {
        for (edict_t* moved : {&self, &rider}) {
            moved->origin() += forward * self.frags();
            SV_LinkEdict(*moved, false);
        }
    }
    if (ED_BoxIsEmpty(self)) {
        self.old_origin() = self.origin();
    } else {
        // Only the rider goes back at once. The vehicle is put back by the stuck test on the next
        // run.
        rider.origin() = rider.old_origin();
    }
}

// The turn happens even when the rider is off the ground, as that test belongs to Drive.
void Steer(edict_t& self, edict_t& rider) {
    self.angles()[kYaw] = PF_ApproachAngle(rider.view_angles()[kYaw], 1, self.angles()[kYaw]);
    Drive(self, rider);
}

void Bob(edict_t& self, edict_t&) {
    ED_ThinkAfter(self, 0.05f);
    // The entity swings around the height kept in move_dir, by temp1 units either way: with 100
    // and 16 it stays between 84 and 116. One full swing takes about 31 seconds.
    self.origin().z = static_cast<float>(std::sin(sv.time * 0.2)) * temp1.value + self.move_dir().z;
    SV_LinkEdict(self, false);
    Con_Printf("zis :%f\n", self.origin().z);
}

// The cells field carries the volume and the nails field the place in the sound list. A place of
// zero or beyond the list plays nothing, but the entity vanishes all the same.
void Echo(edict_t& self, edict_t& other) {
    const float volume = self.cells() / kDefaultSoundVolume * sound_ecovol.value();
    const int sound = ToInt(self.nails());
    if (sound > 0 && sound < sv.sound_precache.size()) {
        SV_LocalPlayer().StartSound({.entity = self.number}, sound, self.origin(), volume, 1);
    }
    Vanish(self, other);
}

struct Behaviour {
    Kind kind;
    void (*act)(edict_t& self, edict_t& other);
    // Set where the behaviour writes to other, so that the dispatcher can keep it from altering
    // the world.
    bool changes_other = false;
};

// Rows are found by kind and not by position, so gaps in the numbering do no harm. The first row
// must remain the ladder, because BehaviourOf falls back to it.
constexpr Behaviour kBehaviours[] = {
    {Kind::Ladder, Climb, true},
    {Kind::Healer, Heal},
    {Kind::Ammo, Resupply, true},
    {Kind::Rotor, Rotate},
    {Kind::ForceField, Repel, true},
    {Kind::Pushable, BePushed},
    {Kind::WeakWall, Weaken},
    {Kind::FloorMirror, Reflect},
    {Kind::Floor, Support, true},
    {Kind::Laser, Flash},
    {Kind::Fan, Spin},
    {Kind::SparkEmitter, EmitSpark},
    {Kind::Spark, Vanish},
    {Kind::Conveyor, Convey, true},
    {Kind::Vehicle, Drive, true},
    {Kind::Bobbing, Bob},
    {Kind::Car, Steer, true},
    {Kind::SoundEcho, Echo},
};

const Behaviour& BehaviourOf(const edict_t& entity) {
    const Kind kind{ToInt(entity.weapon())};
    for (const Behaviour& behaviour : kBehaviours) {
        if (behaviour.kind == kind) return behaviour;
    }
    return kBehaviours[0];
}

}  // namespace

// Touch and think both arrive here, and the kind in self's weapon field decides what happens. Self
// and other are fetched before the switch of program, while the globals are still those of the
// caller.
void PF_SpecialEntityThink() {
    edict_t& self = pr_globals.self();
    edict_t& other = pr_globals.other();
    const Behaviour& behaviour = BehaviourOf(self);
    // The world is other for every think, and for whatever hits a wall.
    if (behaviour.changes_other && other.is_world()) return;

    // This also sets the time that ED_ThinkAfter reads, so it has to precede the behaviour. The
    // game's program is selected again afterwards, so that its code resumes with its own globals.
    ED_SelectClogic(self, other);
    behaviour.act(self, other);
    PR_SelectProgset(pr_progs);
}
