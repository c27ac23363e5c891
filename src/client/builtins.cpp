// Particles, sounds and stats for game logic. Nothing here is sent to anybody.
#include "client/builtins.h"

#include "core/console.h"
#include "core/host_state.h"
#include "effects/point_effects.h"
#include "effects/sparks.h"
#include "model/model.h"
#include "scene/client_state.h"
#include "sound/channels.h"
#include "sound/sound.h"
#include "vm/builtins.h"

namespace {

// Binds client-side particles, sounds and stat lookups to builtin numbers, so that game logic can
// call them. One template makes a function for each point effect, and these take consecutive
// numbers from this base: effect 3 becomes builtin 124. The other builtins have fixed numbers in a
// table, and CL_RegisterBuiltins registers both sets.
constexpr int kFirstPointEffectBuiltin = 121;

template <int kEffect>
void PF_ParticlesAt(Vec3 point) {
    Part_RunPointEffect(kEffect, point);
}

template <int... kEffect>
constexpr auto PointEffectRows(std::integer_sequence<int, kEffect...>) {
    return std::array{BuiltinRow{kFirstPointEffectBuiltin + kEffect, Builtin<PF_ParticlesAt<kEffect>>}...};
}

void PF_ColoredLine(Vec3 start, Vec3 end, Vec3 color) {
    if (!deathmatch.on() && !coop.on()) Part_ColoredLine(start, end, color);
}

void PF_LocalSound(std::string_view sample, int channel, float volume) {
    S_StartSound(cl.viewentity, channel, S_PrecacheSound(sample), S_ListenerOrigin(), volume, 0);
}

void PF_PrintLastPrecache() {
    const model_t* last = nullptr;
    // Null slots keep the previous hit, so the last filled slot wins; with none filled, an empty
    // name is printed.
    for (const model_t* model : cl.model_precache) last = model ? model : last;
    Con_Printf("Actual precache is: %s \n", last ? last->name.c_str() : "");
}

// An index outside the array gives 0 instead of a read out of bounds.
int PF_ClientStat(int index) { return index >= 0 && index < kMaxStats ? cl.stats[index] : 0; }

constexpr BuiltinRow kRows[] = {
    {117, Builtin<PF_ColoredLine>},
    {177, Builtin<PF_LocalSound>},
    {181, Builtin<PF_PrintLastPrecache>},
    {182, Builtin<PF_ClientStat>},
};

}  // namespace

void CL_RegisterBuiltins() {
    PR_RegisterBuiltins(kRows);
    PR_RegisterBuiltins(PointEffectRows(std::make_integer_sequence<int, kPointEffectCount>{}));
}
