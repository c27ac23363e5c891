// Builtins for fighting: who sees whom, where to aim, and whom a blast hurts.
#include "core/console.h"
#include "core/host_state.h"
#include "model/model.h"
#include "server/builtins/groups.h"
#include "server/variables.h"
#include "server/world.h"

namespace {

// In seconds. Calls within this time share one chosen player and one visibility row.
constexpr double kLookoutInterval = 0.1;
constexpr float kClearSightFraction = 0.99999f;
constexpr Vec3 kMuzzleOffset = {0, 0, 20};
constexpr float kAimRange = 2048;
constexpr float kBlastMargin = 40;

// The leaves that the player in sv.lastcheck could see when chosen.
std::vector<uint8_t> sought_player_vis;

bool IsAlive(const edict_t& entity) { return !entity.free && entity.health() > 0; }

// Monsters look for one player at a time, and the players take turns.
void ChooseSoughtPlayer() {
    // At most one round, so the loop ends even if no player qualifies.
    for (int tries = 0; tries < svs.maxclients; tries++) {
        // Runs from 1 to maxclients and starts over: with 4 clients, 3 leads to 4 and 4 to 1.
        // Number 0, the world, is never chosen.
        sv.lastcheck = sv.lastcheck % svs.maxclients + 1;
        const edict_t& player = EDICT_NUM(sv.lastcheck);
        if (IsAlive(player) && !player.has(EntityFlag::NoTarget)) break;
    }
    sv.lastchecktime = sv.time;

    const bspleaf_t* const leaf = Mod_PointInLeaf(EDICT_NUM(sv.lastcheck).eye(), sv.worldmodel);
    const auto row = leaf ? Mod_GetLeafVis(*leaf, *sv.worldmodel) : std::span<const uint8_t>{};
    // Left empty if the player is in no leaf.
    sought_player_vis.assign(row.begin(), row.end());
}

edict_t& PF_CheckVisibleClient() {
    if (sv.time - sv.lastchecktime >= kLookoutInterval) ChooseSoughtPlayer();
    edict_t& player = EDICT_NUM(sv.lastcheck);
    const bspleaf_t* const leaf = Mod_PointInLeaf(pr_globals.self().eye(), sv.worldmodel);
    // Visibility rows leave out leaf 0, the solid one, so leaf 5 is looked up as 4.
    const bool in_view =
        leaf && IsLeafVisible(sought_player_vis, static_cast<int>(leaf - sv.worldmodel->leafs.data()) - 1);
    // The player may have died since being chosen, so life is checked again. The world stands for
    // nobody.
    return IsAlive(player) && in_view ? player : pr_edicts.world();
}

// Nobody sees through the surface of a liquid.
bool PF_EntityCanSeeEntity(const edict_t& target, const edict_t& viewer) {
    const trace_t trace = SV_TraceLine(viewer.origin(), target.origin(), TraceType::NoMonsters, &target);
    if (trace.inopen && trace.inwater) return false;
    // A line that the target itself stops counts as sight at any fraction. Otherwise it has to get
    // almost to the end: over 1000 units, all but the last 0.01.
    return trace.ent == &target || trace.fraction > kClearSightFraction;
}

bool PF_SelfCanSeeEntity(const edict_t& target) { return PF_EntityCanSeeEntity(target, pr_globals.self()); }

bool IsWorthAimingAt(const edict_t& entity, const edict_t& shooter) {
    // Team 0 is no team, so two entities without one stay targets for each other even with
    // teamplay on.
    const bool team_mate = teamplay.on() && shooter.team() > 0 && shooter.team() == entity.team();
    return entity.take_damage() == TakeDamage::Aim && !team_mate;
}

// The target in the clear that lies nearest to the line of sight, and within "sv_aim" of it.
const edict_t* BestTarget(const edict_t& shooter, Vec3 muzzle, Vec3 forward) {
    const edict_t* best = nullptr;
    // Scores are cosines of the angle off the line of sight, so higher is nearer. An sv_aim of
    // 0.93 admits targets within about 21.6 degrees.
    float best_score = sv_aim.value;
    for (const edict_t& entity : pr_edicts.in_use().subspan(1)) {
        if (entity.free || entity == shooter || !IsWorthAimingAt(entity, shooter)) continue;
        const float score = Dot(Normalized(entity.center() - muzzle), forward);
        // Comes before the trace, so that only candidates that could win cost one. On a tie the
        // later entity wins.
        if (score < best_score) continue;
        if (SV_TraceLine(muzzle, entity.center(), TraceType::Normal, &shooter).ent != &entity) continue;
        best = &entity;
        best_score = score;
    }
    return best;
}

// Corrects the aim up or down, never sideways. Game logic also passes a speed, which plays no part.
Vec3 PF_AutoAim(const edict_t& shooter) {
    const Vec3 forward = pr_globals.forward();
    const Vec3 muzzle = shooter.origin() + kMuzzleOffset;
    const trace_t ahead = SV_TraceLine(muzzle, muzzle + forward * kAimRange, TraceType::Normal, &shooter);
    // The shot would already hit something worth hitting, so the aim stays as it is.
    if (ahead.ent && IsWorthAimingAt(*ahead.ent, shooter)) return forward;

    const edict_t* const target = BestTarget(shooter, muzzle, forward);
    if (!target) return forward;
    const Vec3 offset = target->origin() - shooter.origin();
    // The horizontal part follows the shooter's view and only the height comes from the target:
    // forward (1, 0, 0) and offset (100, 10, 50) give (100, 0, 50), normalized to about (0.89, 0,
    // 0.45).
    const Vec3 along = forward * Dot(offset, forward);
    return Normalized({along.x, along.y, offset.z});
}

bool BlastReaches(const edict_t& entity, Vec3 blast) {
    const edict_t* const self = &pr_globals.self();
    // For a pusher, a clear line or one that it stops itself is enough; failing that, it gets the
    // same box test as the others.
    if (entity.movetype() == MoveType::Push) {
        const trace_t line = SV_TraceLine(entity.origin(), blast, TraceType::NoMonsters, self);
        if (line.fraction == 1 || line.ent == &entity) return true;
    }
    // The entity's whole box has to get to the blast, so cover that stops even a part of it
    // shields the entity.
    const trace_t box = SV_TraceMove(entity.origin(), entity.mins(), entity.maxs(), blast, TraceType::NoMonsters, self);
    return box.fraction == 1;
}

void Hurt(const edict_t& entity, const edict_t& inflictor, const edict_t& attacker, int points, func_t function) {
    Con_Printf("T_Damage %f\n", static_cast<double>(function.number));
    PR_SetParm(0, entity);
    PR_SetParm(1, inflictor);
    PR_SetParm(2, attacker);
    // Whole-number halving: 45 becomes 22, and 1 becomes 0, with which the function is still
    // called.
    PR_SetParm(3, entity.classname() == "monster_shambler" ? points / 2 : points);
    PR_ExecuteProgram(function);
}

void PF_RadiusDamage(const edict_t& inflictor, const edict_t& attacker, float damage, float /*ignore*/, func_t hurt) {
    const Vec3 blast = inflictor.origin();  // The damage function may remove the inflictor.
    const edict_t* previous = &pr_edicts.world();
    // The count is read again on each pass, because the damage function runs game code that may
    // add entities.
    for (int number = 1; number < pr_edicts.count; number++) {
        edict_t& entity = EDICT_NUM(number);
        if (entity.free || entity.solid() == Solid::Not) continue;
        const float distance = std::trunc(VectorLength(blast - entity.center()));
        if (distance > damage + kBlastMargin) continue;

        // Links each entity to the one found before it, and the first to the world, which ends the
        // chain. Entities in range are linked even if cover then spares them.
        entity.set_chain(*std::exchange(previous, &entity));
        // Half a point is lost per unit of distance: damage 120 at distance 100 leaves 70, or 35
        // for the attacker. Small blasts can run out within the range: damage 30 at distance 65
        // gives less than zero, and nobody is hurt.
        const int points = ToInt(damage - distance / 2) / (entity == attacker ? 2 : 1);
        if (points > 0 && BlastReaches(entity, blast)) Hurt(entity, inflictor, attacker, points, hurt);
    }
}

// Game programs call builtins by these numbers, so a changed number breaks programs that are
// already compiled.
constexpr BuiltinRow kRows[] = {
    {17, ServerBuiltin<PF_CheckVisibleClient>},  {44, ServerBuiltin<PF_AutoAim>},
    {100, ServerBuiltin<PF_EntityCanSeeEntity>}, {101, ServerBuiltin<PF_SelfCanSeeEntity>},
    {103, ServerBuiltin<PF_RadiusDamage>},
};

}  // namespace

void SV_RegisterCombatBuiltins() { PR_RegisterBuiltins(kRows); }
