// Builtins that broadcast a whole temporary entity in one call.
#include <algorithm>

#include "core/console.h"
#include "server/builtins/draft.h"
#include "server/builtins/groups.h"

namespace {

// A temporary entity starts with the message code and its type as a byte, and its fields follow in
// the order given. Draft picks the encoding of a field from its C++ type, so the types passed here
// are part of the message format. The builtins either have their type fixed by their row or, in
// PF_TempEntity, get it as a number from the game. All end in the broadcast of a Draft, which
// leaves out a message that does not fit.
void Send(TempEntity type, const auto&... fields) {
    Draft(svc_temp_entity, static_cast<int>(type), fields...).Broadcast();
}

// One function serves all effects that need only a place, and the row supplies the type.
template <TempEntity kType>
void PF_PointEffect(Vec3 origin) {
    Send(kType, origin);
}

// The owner goes first, as an entity number, and then the two ends of the beam.
template <TempEntity kType>
void PF_BeamEffect(const edict_t& owner, Vec3 start, Vec3 end) {
    Send(kType, owner, start, end);
}

void PF_ColoredExplosion(Vec3 origin, int first_color, int color_count) {
    Send(TempEntity::Explosion2, origin, first_color, color_count);
}

// The unused float still takes up a parameter, so that those after it are read from their right
// places.
void PF_StaticEffect(Vec3 origin, Vec3 vector, float /*unused*/, int type, int subtype, int life, int value,
                     int extra) {
    // The version precedes all other fields, and the whole numbers after the two vectors go out as
    // bytes.
    Send(TempEntity::StaticFx, kStaticFxVersion, origin, vector, type, subtype, life, value, extra);
}

// The type says what the further parameters are. A beam belongs to self.
void PF_TempEntity(int number, Vec3 origin) {
    using enum TempEntity;
    const auto type = static_cast<TempEntity>(std::min<unsigned>(number, UINT8_MAX));  // The last is no type either.
    // Parameters are counted from 0, and the number and origin are 0 and 1, so the further ones
    // start at 2. They are read only in the case that needs them. A number of -1 turns into a huge
    // unsigned one, is capped at 255 and ends in the default case, as 300 does.
    switch (type) {
        case Spike:
        case SuperSpike:
        case GunShot:
        case Explosion:
        case TarExplosion:
        case WizSpike:
        case KnightSpike:
        case LavaSplash:
        case Teleport:
        case Plasma:
        case ExplosionSmall:
        case ExplosionSmall2:
        case ExplosionSmall3:
        case AlienExplosion:
        case Implosion:
        case StaticFog: return Send(type, origin);
        case Bolt1:
        case Bolt2:
        case Bolt3:
        case Beam:
        case StarBeam: return Send(type, pr_globals.self(), origin, PR_Parm<Vec3>(2));
        case CustomBeam:
            return Send(type, pr_globals.self(), origin, PR_Parm<Vec3>(2), PR_Parm<int>(3),
                        PR_Parm<std::string_view>(4));
        case Explosion2: return Send(type, origin, PR_Parm<int>(2), PR_Parm<int>(3));
        case Snow:
        // The last number is wrapped in a Short and takes two bytes, while those of Explosion2
        // take one each.
        case Rain: return Send(type, origin, PR_Parm<Vec3>(2), Draft::Short{PR_Parm<int>(3)});
        case RailTrail:
        case Trails: return Send(type, origin, PR_Parm<Vec3>(2), PR_Parm<Vec3>(3));
        case ParticleBlast:
            return Send(type, origin, PR_Parm<Vec3>(2), PR_Parm<Vec3>(3), PR_Parm<int>(4), PR_Parm<int>(5));
        // Nothing is sent for an unknown type, and the program carries on.
        default: return Con_Printf("Unimplemented Builtin handling\n");
    }
}

// Most rows fix a type that 116 can also send: 418 broadcasts the same message as 116 does with
// the number of GunShot.
constexpr BuiltinRow kRows[] = {
    {113, ServerBuiltin<PF_StaticEffect>},
    {116, ServerBuiltin<PF_TempEntity>},
    {418, ServerBuiltin<PF_PointEffect<TempEntity::GunShot>>},
    {419, ServerBuiltin<PF_PointEffect<TempEntity::Spike>>},
    {420, ServerBuiltin<PF_PointEffect<TempEntity::SuperSpike>>},
    {421, ServerBuiltin<PF_PointEffect<TempEntity::Explosion>>},
    {422, ServerBuiltin<PF_PointEffect<TempEntity::TarExplosion>>},
    {423, ServerBuiltin<PF_PointEffect<TempEntity::WizSpike>>},
    {424, ServerBuiltin<PF_PointEffect<TempEntity::KnightSpike>>},
    {425, ServerBuiltin<PF_PointEffect<TempEntity::LavaSplash>>},
    {426, ServerBuiltin<PF_PointEffect<TempEntity::Teleport>>},
    {427, ServerBuiltin<PF_ColoredExplosion>},
    {428, ServerBuiltin<PF_BeamEffect<TempEntity::Bolt1>>},
    {429, ServerBuiltin<PF_BeamEffect<TempEntity::Bolt2>>},
    {431, ServerBuiltin<PF_BeamEffect<TempEntity::Beam>>},
};

}  // namespace

void SV_RegisterTempEntityBuiltins() { PR_RegisterBuiltins(kRows); }
