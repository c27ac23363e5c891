// Builtins that furnish a level and leave it: precaching, models and sizes, static things, light styles.
#include <algorithm>

#include "core/cmd.h"
#include "core/console.h"
#include "model/model.h"
#include "server/builtins/groups.h"
#include "server/messages.h"
#include "server/world.h"

namespace {

// Game logic names its models and sounds while the level loads, and the precache lists turn those
// names into the numbers that messages carry. Later calls look the names up again, so whatever is
// used must have been listed first. Static entities and sounds are written into the signon buffer
// instead of being sent to the clients there are. The exported functions at the end share these
// helpers with the builtins, so other server code goes through the same checks.
CvarHandle gl_particle_fire("gl_particle_fire");

// With particle fire on, a game that has the torches without modelled flames uses those.
std::string_view SubstituteFireModel(std::string_view name) {
    constexpr std::pair<std::string_view, std::string_view> kSubstitutes[] = {
        {"progs/flame.mdl", "progs/fire.mdl"},
        {"progs/flame2.mdl", "progs/fire2.mdl"},
        {"progs/flame3.mdl", "progs/fire2.mdl"},
    };
    for (const auto& [flame, fire] : kSubstitutes) {
        // The substitute counts only if it is already in the list, so the game must precache it
        // before the flame. With the setting on and "progs/fire2.mdl" listed, both flame2 and
        // flame3 become fire2, and otherwise each keeps its own name.
        if (name == flame && gl_particle_fire.on() && sv.model_precache.Find(fire)) return fire;
    }
    return name;
}

int Precache(PrecacheList& list, std::string_view name, const char* builtin) {
    if (sv.state != ServerState::Loading)
        PR_ProgramError("PF_Precache_*: Precache can only be done in spawn functions");
    // The empty test must come first, because front() of an empty view is undefined.
    if (name.empty() || IsSeparator(name.front())) PR_ProgramError("Bad string");
    const std::optional<int> place = list.Add(name);
    if (!place) PR_ProgramError("%s: overflow", builtin);
    return *place;
}

// Sets the three size fields together, so that size stays maxs minus mins: from -16 to 16 gives
// 32. Linking comes last, as it has to see the new bounds.
void SetSize(edict_t& entity, Vec3 mins, Vec3 maxs) {
    entity.mins() = mins;
    entity.maxs() = maxs;
    entity.size() = maxs - mins;
    SV_LinkEdict(entity, false);
}

// A strength that is out of range must not wrap round to the other end.
void WriteScaledByte(float value, int scale) { SZ_WriteByte(sv.signon, std::clamp(ToInt(value * scale), 0, 255)); }

// The bytes of one message must follow each other in the signon buffer, so nothing else may be
// written between the code and the state.
void WriteStatic(ServerCode code, const edict_t& entity, int model_index) {
    SZ_WriteByte(sv.signon, code);
    SV_WriteEntityState(sv.signon, {.origin = entity.origin(),
                                    .angles = entity.angles(),
                                    .model_index = model_index,
                                    .frame = ToInt(entity.frame()),
                                    .colormap = ToInt(entity.colormap()),
                                    .skin = ToInt(entity.skin())});
}

// The game gets back the very string it passed in, and not the number in the list.
string_t PF_precache_sound(string_t name) {
    ED_PrecacheSoundByName(PR_String(name));
    return name;
}

string_t PF_precache_model(string_t name) {
    ED_PrecacheModelByName(PR_String(name));
    return name;
}

void PF_SetEntityModel(edict_t& entity, std::string_view asked) {
    // The same substitution as in precaching, or else the lookup would ask for a flame that was
    // listed under its substitute.
    const std::string_view name = SubstituteFireModel(asked);
    const std::optional<int> index = sv.model_precache.Find(name);
    if (!index) PR_ProgramError("no precache: %.*s\n", static_cast<int>(name.size()), name.data());
    // Game logic and the entity updates know an entity without a model by the null string.
    entity.set_model(name.empty() ? string_t{} : PR_LevelString(name));
    // This also replaces the entity's size by the model's, so a size of the game's own has to be
    // set after the model.
    SV_SetModelIndex(entity, *index);
}

void PF_SetEntitySize(edict_t& entity, Vec3 mins, Vec3 maxs) {
    // Equal corners are allowed, which gives a box without extent.
    if (mins.x > maxs.x || mins.y > maxs.y || mins.z > maxs.z) PR_ProgramError("backwards mins/maxs");
    SetSize(entity, mins, maxs);
}

void PF_MakeStatic(edict_t& entity) {
    // The state has to be written before the entity is freed. The world can be copied into the
    // signon buffer too, but it stays in use.
    WriteStatic(svc_spawnstatic, entity, SV_ModelIndex(entity.model()));
    if (!entity.is_world()) ED_Free(entity);
}

void PF_AmbientSound(Vec3 origin, std::string_view sample, float volume, float attenuation) {
    ED_WriteStaticSound(origin, sample, volume, attenuation);
}

void PF_SetLightStyle(int style, std::string_view pattern) {
    if (style < 0 || style >= kMaxLightStyles) PR_ProgramError("bad light style %i", style);
    // The pattern is kept whatever the server's state, but clients hear of it at once only when
    // the level is active.
    sv.lightstyles[style] = pattern;
    if (sv.state != ServerState::Active) return;
    for (client_t& client : svs.clients()) {
        if (client.active) SV_WriteLightStyle(client.message, style);
    }
}

void PF_ChangeLevel(std::string_view map) {
    // Several entities may ask for a level change before it happens, and the first valid request
    // wins. A bad map name leaves the flag alone, so that a later call can still succeed.
    if (svs.changelevel_issued || !SV_CheckMapName(map)) return;
    svs.changelevel_issued = true;
    // The command is only queued, so the level is not torn down while its game logic is still
    // running.
    Cbuf_AddText(COM_TempPrintf("changelevel %.*s\n", static_cast<int>(map.size()), map.data()));
}

void PF_LoadSpawnParms(const edict_t& player) {
    const client_t* const client = SV_ClientOf(player);
    if (!client) PR_ProgramError("Entity is not a client");
    // Copies from the client to the globals, where game logic reads them, and leaves the client's
    // own values as they are.
    std::copy(client->spawn_parms.begin(), client->spawn_parms.end(), pr_globals.spawn_parms().begin());
}

constexpr BuiltinRow kRows[] = {
    {3, ServerBuiltin<PF_SetEntityModel>},  {4, ServerBuiltin<PF_SetEntitySize>},
    {19, ServerBuiltin<PF_precache_sound>}, {20, ServerBuiltin<PF_precache_model>},
    {35, ServerBuiltin<PF_SetLightStyle>},  {69, ServerBuiltin<PF_MakeStatic>},
    {70, ServerBuiltin<PF_ChangeLevel>},    {74, ServerBuiltin<PF_AmbientSound>},
    {75, ServerBuiltin<PF_precache_model>}, {76, ServerBuiltin<PF_precache_sound>},
    {78, ServerBuiltin<PF_LoadSpawnParms>},
};

}  // namespace

void SV_RegisterLevelBuiltins() { PR_RegisterBuiltins(kRows); }

int ED_PrecacheModelByName(std::string_view name) {
    name = SubstituteFireModel(name);
    const int index = Precache(sv.model_precache, name, "PF_precache_model");
    // Repeated calls that yield the same place load the model only once.
    if (!sv.models[index]) sv.models[index] = Mod_LoadByName(name, true);
    return index;
}

int ED_PrecacheSoundByName(std::string_view name) { return Precache(sv.sound_precache, name, "PF_precache_sound"); }

void SV_SetModelIndex(edict_t& entity, int index) {
    entity.model_index() = static_cast<float>(index);
    const model_t* const model = sv.models[index];
    // A place without a model gives a box of no size, so that the bounds of the former model do
    // not linger.
    SetSize(entity, model ? model->mins : Vec3{}, model ? model->maxs : Vec3{});
}

void ED_WriteStaticEntity(const edict_t& entity, std::string_view model) {
    // The model is precached on the way, so this works only while the level loads.
    WriteStatic(svc_spawnstatic, entity, ED_PrecacheModelByName(model));
}

void ED_WriteStaticEntityAlpha(const edict_t& entity, std::string_view model, float alpha) {
    WriteStatic(svc_spawnstatic_alpha, entity, ED_PrecacheModelByName(model));
    // The entity's own alpha goes before the parameter. The byte follows the state: 2 would be 510
    // and is held at 255, and -1 is held at 0.
    WriteScaledByte(entity.value_or(OptionalField::Alpha, alpha), 255);
}

void ED_WriteStaticSound(Vec3 position, std::string_view sample, float volume, float attenuation) {
    const std::optional<int> sound = sv.sound_precache.Find(sample);
    // An unknown sound costs only a console line, unlike an unknown model. The lookup precedes the
    // first write, so no half message is left in the signon buffer.
    if (!sound) {
        Con_Printf("no precache: %s\n", std::string(sample).c_str());
        return;
    }
    SZ_WriteByte(sv.signon, svc_spawnstaticsound);
    SZ_WriteCoords(sv.signon, position);
    SZ_WriteByte(sv.signon, *sound);
    WriteScaledByte(volume, kDefaultSoundVolume);
    WriteScaledByte(attenuation, kAttenuationScale);
}
