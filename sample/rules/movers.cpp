// Doors and lifts: brushes that slide by "travel", wait, and slide home again.
//
// A pusher thinks by its own clock, `local_time`, which stands still while something is in its way.
#include "sample/rules/rules.h"
#include "sample/rules/sounds.h"

namespace sample::rules {
namespace {

constexpr Vec3 kDoorSensorReach{80, 80, 8};
constexpr float kDoorSpeed = 160, kDoorStay = 1.5f;
constexpr float kLiftSpeed = 110, kLiftStay = 3, kLiftRest = 1;

// Home has to stay first. BecomeMover sets no phase, and the fields of a new entity are zero, so a
// mover starts as Home.
enum class Phase { Home, Leaving, Away, Returning };

const Field<Vector> travel{"travel"}, home{"home"};
const Field<Float> phase{"phase"}, speed{"speed"}, stay{"stay"};
const Field<Float> home_time{"home_time"};

const Function<void(Entity mover, Vector goal, Callback arrival)> Slide{"Slide"};
const Function<void(Entity mover)> Leave{"Leave"};
const Procedure ReachAway{"ReachAway"}, GoHome{"GoHome"}, ReachHome{"ReachHome"}, TurnBack{"TurnBack"};

void Halt(VectorIn place) {
    self->velocity = Vec3{};
    // Puts the mover exactly on its goal, so that errors of rounding do not add up over many
    // trips.
    SetOrigin(self, place);
    Play(self, Channel::Body, sound::kStop);
}

void DefineSliding() {
    Define(Slide, [](const Entity& mover, const Vector& goal, const Callback& arrival) {
        const Vector way = goal - mover->origin;
        // The extra 0.01 keeps the time above zero when the mover is already at its goal, as the
        // velocity is divided by it. At speed 160, 80 units take 0.51 seconds, at about 157 units
        // a second.
        const Float seconds = Length(way) / mover[speed] + 0.01f;
        mover->velocity = way / seconds;
        // Replaces the think that was pending, so a mover that turns back drops the arrival it was
        // heading for.
        mover->think = arrival;
        mover->nextthink = mover->local_time + seconds;
        Sound(mover, Channel::Body, mover->noise, 1, 1);
    });

    Define(Leave, [](const Entity& mover) {
        mover[phase] = Phase::Leaving;
        Slide(mover, mover[home] + mover[travel], ReachAway);
    });

    Define(ReachAway, [] {
        Halt(self[home] + self[travel]);
        self[phase] = Phase::Away;
        self->think = GoHome;
        self->nextthink = self->local_time + self[stay];
    });

    // Slide measures from where the mover is now, so this serves both at the end of the stay and
    // halfway out, when TurnBack calls it.
    Define(GoHome, [] {
        self[phase] = Phase::Returning;
        Slide(self, self[home], ReachHome);
    });

    Define(ReachHome, [] {
        Halt(self[home]);
        self[phase] = Phase::Home;
        self[home_time] = now;
    });

    Define(TurnBack, [] { If(self[phase] == Phase::Returning, [] { Leave(self); }).Else([] { GoHome(); }); });
}

void BecomeMover(float units_a_second, float stay_seconds, const char* noise) {
    self->movetype = Move::Push;
    self->solid = Solidity::Brush;
    self->angles = Vec3{};
    self->noise = noise;
    self->blocked = TurnBack;
    self[speed] = units_a_second;
    self[stay] = stay_seconds;
    self[home] = self->origin;
    // This gives the brush its bounds. The door reads `absmin` and `absmax` straight after, so its
    // sensor has to be sized later than this.
    SetModel(self, self->model);
}

void DefineDoor() {
    // Runs as the sensor, with the door in `goal_entity`. An open door has its stay renewed while
    // a player is near, one on its way out is left alone, and one at home or returning is sent
    // out.
    const Procedure sense = Define("DoorSenses", [] {
        If(!IsLivePlayer(other), [] { Return(); });
        const Entity door = self->goal_entity;
        If(door[phase] == Phase::Away, [&] {
            door->nextthink = door->local_time + door[stay];
        }).ElseIf(door[phase] != Phase::Leaving, [&] { Leave(door); });
    });

    Define("mover_door", [&] {
        BecomeMover(kDoorSpeed, kDoorStay, sound::kDoor);

        const Entity sensor = Spawn();
        sensor->classname = "door_sensor";
        sensor->solid = Solidity::Trigger;
        sensor->goal_entity = self;
        sensor->touch = sense;
        // The sensor sits at the world's origin, so its size can be given in world coordinates. A
        // door from 0 0 0 to 64 16 96 is sensed from -80 -80 -8 to 144 96 104.
        SetSize(sensor, self->absmin - kDoorSensorReach, self->absmax + kDoorSensorReach);
    });
}

// It rests a moment at the bottom, for a passenger who came down to step off.
void DefineLift() {
    const Procedure feel = Define("LiftFeels", [] {
        const Float stood_on = IsLivePlayer(other) && other->ground_entity == self;
        If(stood_on && self[phase] == Phase::Home && now > self[home_time] + kLiftRest, [] { Leave(self); });
    });

    Define("mover_lift", [&] {
        BecomeMover(kLiftSpeed, kLiftStay, sound::kLift);
        self->touch = feel;
    });
}

}  // namespace

void DefineMovers() {
    DefineSliding();
    DefineDoor();
    DefineLift();
}

}  // namespace sample::rules
