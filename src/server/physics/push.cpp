// Doors, lifts and trains: brushes that move on their own clock, carry what stands on them and shove what is in
// their way.
#include <algorithm>
#include <vector>

#include "core/host_state.h"
#include "model/hull_frame.h"
#include "server/physics.h"
#include "server/server.h"
#include "server/world.h"

namespace {

// One frame's motion of a pusher, which is either a shift or a turn.
struct Push {
    float time = 0;
    Vec3 shift;
    Vec3 turn;
};

// Enough to take a push back.
struct Displaced {
    edict_t* entity;
    Vec3 origin;
    bool turned = false;
};

bool IsPushable(const edict_t& entity) {
    const MoveType type = entity.movetype();
    return !entity.free && type != MoveType::Push && type != MoveType::None && type != MoveType::Follow &&
           type != MoveType::NoClip;
}

bool IsTakenAlong(edict_t& entity, const edict_t& pusher, Vec3 mins, Vec3 maxs) {
    if (entity.has(EntityFlag::OnGround) && entity.ground_entity() == pusher) return true;
    for (int axis = 0; axis < 3; axis++) {
        if (entity.absmin()[axis] >= maxs[axis] || entity.absmax()[axis] <= mins[axis]) return false;
    }
    return SV_TestEntityPosition(entity);
}

Vec3 MoveOf(const edict_t& entity, const edict_t& pusher, const Push& push) {
    if (push.turn == Vec3{}) return push.shift;
    const Vec3 arm = entity.origin() - pusher.origin();
    return HullFrame(-push.turn).ToHull(arm) - arm;
}

// Points stay where they are and corpses are crushed. Anything else holds the pusher up.
bool Yields(edict_t& stuck) {
    if (stuck.mins().x == stuck.maxs().x) return true;
    if (stuck.solid() != Solid::Not && stuck.solid() != Solid::Trigger) return false;
    stuck.mins().x = stuck.mins().y = 0;
    stuck.maxs() = stuck.mins();
    return true;
}

// False when the entity blocks the pusher. One that the pusher cannot touch is not shoved, but may still be stuck.
bool Shove(Displaced& record, edict_t& pusher, const Push& push) {
    edict_t& entity = *record.entity;
    const Solid solid = pusher.solid();
    if (solid >= Solid::Box && solid <= Solid::Corpse) {
        pusher.set_solid(Solid::Not);
        SV_PushEntity(entity, MoveOf(entity, pusher, push));
        pusher.set_solid(solid);
    }

    if (entity.free) return true;
    if (SV_TestEntityPosition(entity)) return Yields(entity);
    entity.angles() += push.turn;
    record.turned = true;
    return true;
}

void PutBack(const std::vector<Displaced>& displaced, const Push& push) {
    for (const Displaced& record : displaced) {
        if (record.entity->free) continue;
        record.entity->origin() = record.origin;
        if (record.turned) record.entity->angles() -= push.turn;
        SV_LinkEdict(*record.entity, false);
    }
}

void MovePusher(edict_t& pusher, const Push& push) {
    const Vec3 old_origin = pusher.origin();
    const Vec3 old_angles = pusher.angles();
    pusher.origin() += push.shift;
    pusher.angles() += push.turn;
    pusher.local_time() += push.time;
    SV_LinkEdict(pusher, false);
    const Vec3 mins = pusher.absmin();
    const Vec3 maxs = pusher.absmax();

    std::vector<Displaced> displaced;
    for (int number = 1; number < pr_edicts.count; number++) {
        edict_t& entity = pr_edicts.records[number];
        if (!IsPushable(entity) || !IsTakenAlong(entity, pusher, mins, maxs)) continue;

        // Walkers find their floor again every frame; the others must be made to look for it.
        if (entity.movetype() != MoveType::Walk) entity.clear(EntityFlag::OnGround);
        displaced.push_back({&entity, entity.origin()});
        if (Shove(displaced.back(), pusher, push)) continue;

        entity.origin() = displaced.back().origin;
        SV_LinkEdict(entity, true);
        pusher.origin() = old_origin;
        pusher.angles() = old_angles;
        pusher.local_time() -= push.time;
        SV_LinkEdict(pusher, false);
        if (pusher.blocked()) SV_RunFunction(pusher.blocked(), pusher, entity);
        PutBack(displaced, push);
        return;
    }
}

void SV_PushLinear(edict_t& pusher, float time) {
    if (pusher.velocity() == Vec3{}) {
        pusher.local_time() += time;
    } else {
        MovePusher(pusher, {.time = time, .shift = pusher.velocity() * time});
    }
}

void SV_PushRotate(edict_t& pusher, float time) {
    MovePusher(pusher, {.time = time, .turn = pusher.angular_velocity() * time});
}

}  // namespace

// A pusher's thinks are timed by its own clock, which stands still while it is blocked, and it never moves past the
// next one. That is how a door ends up exactly where game logic sent it.
void SV_Physics_Pusher(edict_t& pusher) {
    const float old_time = pusher.local_time();
    const float due = pusher.nextthink();
    const float move_time = due < old_time + host_frametime ? std::max(due - old_time, 0.0f) : SV_FrameTime();

    if (pusher.angular_velocity() != Vec3{} && pusher.classname() != "misc_teleporttrain") {
        SV_PushRotate(pusher, SV_FrameTime());
    } else if (move_time != 0) {
        SV_PushLinear(pusher, move_time);
    }

    if (!pusher.free && due > old_time && due <= pusher.local_time()) {
        pusher.nextthink() = 0;
        SV_RunFunction(pusher.think(), pusher, pr_edicts.world());
    }
}
