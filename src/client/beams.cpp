// The table of beams, and what each of them shows in a frame.
#include "client/beams.h"

#include <algorithm>
#include <set>

#include "core/console.h"
#include "core/orientation.h"
#include "core/text.h"
#include "effects/chance.h"
#include "effects/explosions.h"
#include "effects/sparks.h"
#include "effects/typed_particles.h"
#include "effects/variables.h"
#include "model/model.h"
#include "scene/client_state.h"
#include "scene/lights.h"
#include "scene/variables.h"

namespace {

constexpr int kMaxBeams = 240;
constexpr double kBeamLife = 0.2;
constexpr int kFirstBeamLightKey = 9000;

struct beam_t {
    int entity = 0;
    model_t* model = nullptr;
    double endtime = 0;
    Vec3 start;
    Vec3 end;
    Flags<BeamStyle> style;

    bool IsLive() const { return model && endtime >= cl.time; }
};

struct BeamRow {
    TempEntity type;
    std::string_view model;
    bool preloaded;
};

constexpr BeamRow kStandardBeams[] = {
    {TempEntity::Bolt1, "progs/bolt.mdl", true},      {TempEntity::Bolt2, "progs/bolt2.mdl", true},
    {TempEntity::Bolt3, "progs/bolt3.mdl", true},     {TempEntity::Beam, "progs/beam.mdl", false},
    {TempEntity::StarBeam, "progs/star2.mdl", false},
};

constinit CvarHandle r_beamadjust("r_beamadjust");

std::array<beam_t, kMaxBeams> beams;

// On this map. The name of a large file that is no model would otherwise have it read for every beam.
std::set<std::string, std::less<>> failed_models;

// Null for a missing model, and for a map: the server names the file, and hundreds of copies are drawn.
model_t* LoadBeamModel(std::string_view name) {
    if (name.empty() || name.starts_with('*') || EndsWithNoCase(name, ".bsp")) return nullptr;
    if (failed_models.contains(name)) return nullptr;
    model_t* const model = Mod_LoadByName(name, false);
    if (!model) failed_models.emplace(name);
    return model && model->type != ModelType::Brush ? model : nullptr;
}

// An entity has one beam, which it renews for as long as it fires.
void Store(const beam_t& beam) {
    auto slot = std::ranges::find(beams, beam.entity, &beam_t::entity);
    if (slot == beams.end()) slot = std::ranges::find_if_not(beams, &beam_t::IsLive);
    if (slot == beams.end()) return Con_Printf("beam list overflow!\n");
    *slot = beam;
}

// The player's own beam keeps up with the player between two messages.
void FollowPlayer(beam_t& beam) {
    if (!r_beamadjust.on() || chase_active.on() || beam.entity != cl.viewentity) return;
    Vec3 offset = CL_ViewEntity().origin - beam.start;
    if (r_beamadjust.value() == 1) offset.z = 0;
    beam.start += offset;
    beam.end += offset;
}

void ShowImpact(Vec3 point, int light_key) {
    Part_BeamImpactSparks(point, {});
    if (extra_fx.on() && Chance(45)) TPart_BlueSparks(point);
    if (!gl_xrayblast.on()) return;
    Part_SunRays(point);
    Part_ElectricZap(point);
    CL_AddDlight(light_key, point, 300, 0.5f, 200).color = {0.1f, 0.5f, 1};
    if (!cls.connected() || cls.demoplayback || Chance(2))
        CL_AddAfterglow(point, StaticEmitter::Zaps, StaticLifetime::Waning);
}

Vec3 SegmentStep(Vec3 direction, bool irregular) {
    if (!irregular) return direction * 30;
    for (int axis = 0; axis < 3; ++axis) direction[axis] *= static_cast<float>(13 + Random() % 8);
    return direction;
}

// False when the temporary entities have run out.
bool AddSegments(const beam_t& beam) {
    Vec3 direction = beam.end - beam.start;
    const Vec3 angles = VectorToAngles(direction);
    const float segment_length = beam.style.has(kBeamShortSegments) ? 20 : 30;
    Vec3 point = beam.start;
    for (float left = VectorNormalize(direction); left > 0; left -= segment_length) {
        entity_t* const segment = CL_NewTempEntity();
        if (!segment) return false;
        segment->model = beam.model;
        segment->origin = point;
        segment->angles = angles;
        if (!beam.style.has(kBeamNoRoll)) segment->angles[kRoll] = static_cast<float>(Random() % 360);
        point += SegmentStep(direction, beam.style.has(kBeamIrregular));
    }
    return true;
}

}  // namespace

void CL_InitBeams() {
    for (const BeamRow& row : kStandardBeams) {
        if (row.preloaded) LoadBeamModel(row.model);
    }
}

void CL_ClearBeams() {
    beams.fill({});
    failed_models.clear();
}

bool CL_ParseBeam(MessageReader& message, TempEntity type) {
    const auto row = std::ranges::find(kStandardBeams, type, &BeamRow::type);
    const bool custom = type == TempEntity::CustomBeam;
    if (!custom && row == std::end(kStandardBeams)) return false;

    beam_t beam;
    beam.entity = message.Short();
    beam.start = message.Coords();
    beam.end = message.Coords();
    if (custom) beam.style = Flags<BeamStyle>::FromBits(message.Byte());
    beam.model = custom ? LoadBeamModel(message.String()) : LoadBeamModel(row->model);
    beam.endtime = cl.time + kBeamLife;
    if (beam.model) Store(beam);
    return true;
}

void CL_UpdateTEnts() {
    CL_ClearTempEntities();
    if (!cl.worldmodel) return;
    for (int index = 0; index < kMaxBeams; ++index) {
        beam_t& beam = beams[index];
        if (!beam.IsLive()) continue;
        FollowPlayer(beam);
        // The creeping start, and segments that show on every other frame or so, make the beam flicker.
        beam.start += Normalized(beam.end - beam.start) * static_cast<float>(1 + Random() % 7);
        if (!cl.paused) ShowImpact(beam.end, kFirstBeamLightKey + index);
        if (Coin() && !AddSegments(beam)) return;
        if (!cl.paused) CL_JaggedParticleLine(beam.start, beam.end);
    }
    CL_UpdateStaticFX();
}

void CL_AddAfterglow(Vec3 point, StaticEmitter emitter, StaticLifetime lifetime) {
    if (extra_fx.on()) CL_AddStaticFX(point, {}, emitter, lifetime, 43, 1, 2);
}
