// Spawning the entities of a map: the filters, and the search for each entity's spawn function.
#include "server/map_entities.h"

#include "core/console.h"
#include "core/error.h"
#include "core/host_state.h"
#include "core/text.h"
#include "server/server.h"
#include "vm/edict_text.h"
#include "vm/progs.h"

namespace {

// With "temp1" at this value, entities that nobody spawns are reported outside developer mode too.
constexpr float kReportUnspawned = 666;

CvarHandle mod_handicap("mod_handicap");

// One flag decides: in deathmatch the skill is not looked at, and any skill other than 0 and 1
// falls under the hard flag.
bool IsInhibited(const edict_t& entity) {
    if (deathmatch.on()) return entity.has(SpawnFlag::NotDeathmatch);
    if (current_skill == 0) return entity.has(SpawnFlag::NotEasy);
    return entity.has(current_skill == 1 ? SpawnFlag::NotMedium : SpawnFlag::NotHard);
}

// Everything collides with the world, so that stays whatever its block says.
void Discard(edict_t& entity) {
    if (!entity.is_world()) ED_Free(entity);
}

// False means only that the game has no function named after the class; self is then left
// unchanged. The handicap applies after the function has run, since that is where health is
// normally set.
bool SpawnByProgs(edict_t& entity) {
    const func_t function = PR_FindFunctionByName(entity.classname());
    if (!function) return false;
    pr_globals.set_self(entity);
    PR_ExecuteProgram(function);
    if (mod_handicap.on()) entity.health() *= mod_handicap.value();
    return true;
}

bool SpawnByClogic(edict_t& entity) {
    // The class name and other are read while the game's program is still current, because the
    // switch below changes what pr_globals refers to.
    const std::string_view classname = entity.classname();
    const edict_t& other = pr_globals.other();
    // Without "clogic.dat" the attempt ends before any global is written.
    if (!PR_SelectProgset(pr_clogic)) return false;
    pr_globals.set_self(entity);
    pr_globals.set_other(other);
    pr_globals.time() = static_cast<float>(sv.time);
    return static_cast<bool>(PR_CallProgsetFunction(classname, pr_clogic));
}

void SpawnEntity(edict_t& entity) {
    if (entity.classname().empty()) {
        // The entity is printed before it is discarded, while its fields are still there to show.
        Con_DevPrintf("No classname for:\n");
        ED_PrintEntity(entity);
        Discard(entity);
        return;
    }
    // The game's function has priority; "clogic.dat" is asked only when there is none.
    if (SpawnByProgs(entity) || SpawnByClogic(entity)) return;

    if (developer.on() || temp1.value == kReportUnspawned) {
        Con_Printf("No spawn function for:\n");
        ED_PrintEntity(entity);
    }
    Discard(entity);
}

}  // namespace

// Each round takes one block: the opening brace is read here, and ED_ParseEdict fills the entity
// and returns the text that follows. Anything else between blocks is fatal, while running out of
// tokens ends the loop normally.
void ED_LoadFromFile(std::string_view text) {
    pr_globals.time() = static_cast<float>(sv.time);
    int inhibited = 0;
    bool first = true;
    while (const std::optional<std::string_view> token = COM_ParseToken(text)) {
        if (*token != "{") Sys_Error("ED_LoadFromFile: found %s when expecting {", std::string(*token).c_str());

        // The world is never allocated, as its edict exists beforehand and takes the first block.
        edict_t& entity = first ? pr_edicts.world() : ED_Alloc();
        first = false;
        text = ED_ParseEdict(text, entity);
        pr_edicts.world().free = false;

        // The world is exempt, so skill or deathmatch flags in its block have no effect.
        if (!entity.is_world() && IsInhibited(entity)) {
            ED_Free(entity);
            inhibited++;
        } else {
            SpawnEntity(entity);
        }
    }
    Con_DevPrintf("%i entities inhibited\n", inhibited);
}
