// Spawning the entities of a map: the filters, and the search for each entity's spawn function.
#include "core/console.h"
#include "core/damaged_file.h"
#include "core/error.h"
#include "core/host_state.h"
#include "core/random.h"
#include "core/text.h"
#include "server/entities/shared.h"
#include "vm/edict_text.h"
#include "vm/progs.h"

namespace {

// With "temp1" at this value, entities that nobody spawns are reported outside developer mode too.
constexpr float kReportUnspawned = 666;
constexpr float kShowPathsToo = 2;
constexpr float kAnyMonster = 666;

CvarHandle mod_handicap("mod_handicap");
CvarHandle mod_showlight("mod_showlight");
CvarHandle mod_tenebrae("mod_tenebrae");
CvarHandle mod_cityofangels("mod_cityofangels");

// Deathmatch overrides the skill altogether. Otherwise 0 tests the easy flag and 1 the medium one,
// and every other value, 3 for instance, shares the hard flag.
bool IsInhibited(const edict_t& entity) {
    if (deathmatch.on()) return entity.has(SpawnFlag::NotDeathmatch);
    if (current_skill == 0) return entity.has(SpawnFlag::NotEasy);
    return entity.has(current_skill == 1 ? SpawnFlag::NotMedium : SpawnFlag::NotHard);
}

// Everything collides with the world, so that stays whatever its block says.
void Discard(edict_t& entity) {
    if (!entity.is_world()) ED_Free(entity);
}

// Models that show where the invisible things of a map are. They are written besides whatever the entity becomes.
struct Marker {
    std::string_view classname;
    const char* model;
    // A row without a condition is always shown. The conditions read their variables while the map
    // loads, so a change shows up at the next load.
    bool (*wanted)() = [] { return true; };
};

const Marker kMarkers[] = {
    {"light", kLuxModel, [] { return mod_showlight.on() || mod_tenebrae.on(); }},
    {"path_corner", "progs/fx_sparkshower.mdl", [] { return mod_showlight.value() == kShowPathsToo; }},
    {"light_fluoro", kLuxModel},
    {"light_fluorospark", "progs/fx_xlux.mdl"},
    {"info_intermission", "progs/fx_infocam.mdl"},
};

// Takes the entity as const and does not free it: the marker is an extra, and spawning goes on as
// usual.
void WriteMarker(const edict_t& entity) {
    for (const Marker& marker : kMarkers) {
        if (marker.classname == entity.classname() && marker.wanted()) ED_WriteStaticEntity(entity, marker.model);
    }
}

// "mod_cityofangels" chooses a monster, counting from 1, to stand in the place of every light.
std::string MonsterForLight() {
    // The last name comes from "temp1", so the console can supply any class as the eighth choice.
    const std::string monsters[] = {"monster_wizard",   "monster_demon1",   "monster_army", "monster_hell_knight",
                                    "monster_enforcer", "monster_shambler", "monster_dog",  temp1.string};
    constexpr int kCount = std::size(monsters);
    // The random case yields 1 to 8, which includes the name from "temp1". Otherwise 3 picks the
    // third entry, "monster_army", and anything outside 1 to 8, such as 9 or -1, ends up at the
    // first.
    const int choice =
        mod_cityofangels.value() == kAnyMonster ? 1 + Random() % kCount : ToInt(mod_cityofangels.value());
    return monsters[choice >= 1 && choice <= kCount ? choice - 1 : 0];
}

bool SpawnByProgs(edict_t& entity) {
    std::string function(entity.classname());
    if (function == "light" && mod_cityofangels.on()) {
        // Such a monster is spawned twice over.
        std::string monster = MonsterForLight();
        // The name is replaced only if the game has that monster; failing that, the light is
        // spawned as a light.
        if (ED_RunSpawnFunction(monster, entity)) function = std::move(monster);
    }
    if (!ED_RunSpawnFunction(function, entity)) return false;
    // Scaling has to wait until the spawn function has set the health: 60 at a handicap of 0.5
    // becomes 30. Entities set up by the engine or by "clogic.dat" do not pass through here.
    if (mod_handicap.on()) entity.health() *= mod_handicap.value();
    return true;
}

bool SpawnByClogic(edict_t& entity) {
    // Other is read from the current program before the call switches to the next one.
    ED_SelectClogic(entity, pr_globals.other());
    return static_cast<bool>(PR_CallProgsetFunction(entity.classname(), pr_clogic));
}

void SpawnEntity(edict_t& entity) {
    if (entity.classname().empty()) {
        Con_DevPrintf("No classname for:\n");
        ED_PrintEntity(entity);
        Discard(entity);
        return;
    }
    // Written before spawning, because a spawn function may change or free the entity.
    WriteMarker(entity);
    // The order is a ranking: the game's own function wins, then the engine's classes, then
    // "clogic.dat". The world skips the engine's classes, as several of their recipes free the
    // entity.
    if (SpawnByProgs(entity) || (!entity.is_world() && ED_SpawnEngineEntity(entity)) || SpawnByClogic(entity)) return;

    if (developer.on() || temp1.value == kReportUnspawned) {
        Con_Printf("No spawn function for:\n");
        ED_PrintEntity(entity);
    }
    Discard(entity);
}

}  // namespace

// Self is changed only once the function is found, so a failed attempt leaves the globals as they
// were.
bool ED_RunSpawnFunction(std::string_view name, edict_t& entity) {
    const func_t function = PR_FindFunctionByName(name);
    if (!function) return false;
    pr_globals.set_self(entity);
    PR_ExecuteProgram(function);
    return true;
}

// The switch comes first because pr_globals stands for the current program: self, other and time
// would otherwise land in the program being left.
void ED_SelectClogic(const edict_t& self, const edict_t& other) {
    PR_SelectProgset(pr_clogic);
    pr_globals.set_self(self);
    pr_globals.set_other(other);
    pr_globals.time() = static_cast<float>(sv.time);
}

void ED_LoadFromFile(std::string_view text) {
    // Spawn functions and ED_ThinkAfter count from this time, so it is set before the first
    // entity.
    pr_globals.time() = static_cast<float>(sv.time);
    int inhibited = 0;
    bool first = true;
    while (const std::optional<std::string_view> token = COM_ParseToken(text)) {
        if (*token != "{") {
            Sys_Error("ED_LoadFromFile: found %s when expecting { in %s", std::string(*token).c_str(),
                      sv.modelname.c_str());
        }

        // The first block fills the edict that already exists for the world; each later block gets
        // a new one.
        edict_t& entity = first ? pr_edicts.world() : ED_Alloc();
        first = false;
        text = ReadingFile(sv.modelname, [&] { return ED_ParseEdict(text, entity); });
        // Repeated after every block, so that the world counts as in use whatever the parsing did
        // to its flag.
        pr_edicts.world().free = false;

        // The flags are known only after parsing, so an unwanted entity is allocated first and
        // then given back.
        if (!entity.is_world() && IsInhibited(entity)) {
            ED_Free(entity);
            inhibited++;
        } else {
            SpawnEntity(entity);
        }
    }
    Con_DevPrintf("%i entities inhibited\n", inhibited);
}
