// Loading and choosing progsets, and calling their functions by name.
#include "vm/progs.h"

#include "core/cmd.h"
#include "core/console.h"
#include "core/crc.h"
#include "core/damaged_file.h"
#include "core/error.h"
#include "core/files.h"
#include "vm/builtins.h"
#include "vm/builtins/groups.h"
#include "vm/program.h"

namespace {

// Fills the progset slots from files, empties them, and switches the machine between them. The
// current program is a pair, pr_current and pr_globals, that points into a Program owned by its
// slot, so both are set together and reset before the slot lets go. Calls by name select a
// progset, look the function up through a one-entry cache, run it, and go back to pr_progs.
constexpr size_t kMaxCachedName = 79;

// What engine code reads and writes while no program is loaded.
float idle_globals[kFixedGlobalWords];

// The engine reads none of these; they are there for game logic.
cvar_t game_variables[] = {
    {"nomonsters", "0"},
    {"gamecfg", "0"},
    {"scratch1", "0"},
    {"scratch2", "0"},
    {"scratch3", "0"},
    {"scratch4", "0"},
    {"savedgamecfg", "0", CvarFlag::Archive},
    {"saved1", "0", CvarFlag::Archive},
    {"saved2", "0", CvarFlag::Archive},
    {"saved3", "0", CvarFlag::Archive},
    {"saved4", "0", CvarFlag::Archive},
};

// Reached only when the checksum differs from the expected one, so a matching file leaves
// old_progsdat as it was. With the default expectation, 65093 clears the flag and any other value
// is fatal.
void ReportOtherDefinitions(int crc) {
    if (crc == kStandardDefinitionsCrc) {
        old_progsdat = true;
        Con_Printf("HalvoZarnu or Standard Zarnu Compatible Mod. CRC is %i\n", crc);
    } else if (crc == kEnhancedDefinitionsCrc) {
        old_progsdat = false;
        Con_Printf("Enhanced Kestrune Mod found. CRC is %i.\n", crc);
    } else {
        Sys_Error("Unknowm mod.");
    }
}

// The name of an unused cache is empty, so the test of the function keeps an empty name from
// matching it.
bool IsCached(std::string_view name, const progset_t& progset) {
    return progset.cached_function && progset.cached_name == name;
}

// The progset must be loaded. A failed search isn't remembered and leaves the previous entry in
// place.
func_t FindAndCache(std::string_view name, progset_t& progset) {
    if (IsCached(name, progset)) return progset.cached_function;
    const func_t function = progset.program->FindFunction(name);
    // Longer names still work, but are searched for in the index each time.
    if (function && name.size() <= kMaxCachedName) {
        progset.cached_name = name;
        progset.cached_function = function;
    }
    return function;
}

// The progset must already be selected, because the time is written through pr_globals into
// whichever program is current.
void RunInSelected(func_t function, const progset_t& progset) {
    if (progset.clock) pr_globals.time() = static_cast<float>(*progset.clock);
    PR_ExecuteProgram(function);
}

}  // namespace

progset_t pr_progs, pr_clogic, pr_svhud, pr_fx, pr_clhud, pr_conproc;
Program* pr_current = nullptr;
ProgramGlobals pr_globals{idle_globals};
uint16_t pr_crc = 0;
bool old_progsdat = false;

void PR_Init() {
    PR_UnloadServerProgsets();
    ED_RegisterCommands();
    Cmd_AddCommand("profile", PR_Profile_f);
    for (cvar_t& variable : game_variables) Cvar_RegisterVariable(variable);
    PR_RegisterMathBuiltins();
    PR_RegisterTextBuiltins();
    PR_RegisterConsoleBuiltins();
    PR_RegisterFileBuiltins();
    PR_RegisterExtensionBuiltins();
}

// The old program goes first, so a missing file leaves the slot empty. The new one enters the slot
// only after it has been read and its checksum accepted. With 200 field words the result is 648 +
// 4 * 200 = 1448.
int PR_LoadProgset(std::string_view path, progset_t& progset, int expected_crc) {
    PR_UnloadProgset(progset);
    const std::string name(path);
    const std::optional<Bytes> file = COM_LoadFile(name);
    if (!file) {
        Con_Printf("Can't load %s gamelogic\n", name.c_str());
        return 0;
    }

    pr_crc = CRC_OfBlock(*file);
    std::shared_ptr<Program> program = ReadingFile(name, [&] { return PR_ReadProgram(name, *file); });
    if (program->definitions_crc == expected_crc) {
        Con_Printf(" *Loaded %s occupy %iK.\n", name.c_str(), static_cast<int>(file->size() / 1024));
    } else {
        ReadingFile(name, [&] { ReportOtherDefinitions(program->definitions_crc); });
    }
    program->owner = &progset;
    progset.program = std::move(program);
    return PR_SelectProgset(progset);
}

// Also accepts an empty slot. If nothing is current either, both pointers are null and the reset
// changes nothing.
void PR_UnloadProgset(progset_t& progset) {
    if (pr_current == progset.program.get()) {
        pr_current = nullptr;
        // pr_globals points into the program's own vector, so it has to move away before the
        // program can be freed.
        pr_globals = {idle_globals};
    }
    // The entities are laid out by this program's fields.
    if (&progset == &pr_progs) ED_DropTable();
    PR_FreeZoneStringsOf(progset);
    // Drops the share of the program and the cached function, whose number means nothing in
    // another program. The clock belongs to the slot and survives a reload.
    progset = {.clock = progset.clock};
}

// The first two programs are optional. "progs.dat" comes last, so that it ends up current, and its
// stride becomes the size of an entity.
void PR_LoadServerProgsets() {
    PR_UnloadServerProgsets();
    if (!PR_LoadProgset("clogic.dat", pr_clogic)) Con_DevPrintf("Can't load clogic.dat file!\n");
    if (!PR_LoadProgset("svhud.dat", pr_svhud)) Con_DevPrintf("Can't load svhud.dat file!\n");
    pr_edict_size = PR_LoadProgset("progs.dat", pr_progs);
    if (!pr_edict_size) Sys_Error("PR_LoadProgset: couldn't load progs.dat");
}

void PR_UnloadServerProgsets() {
    for (progset_t* progset : {&pr_progs, &pr_clogic, &pr_svhud}) PR_UnloadProgset(*progset);
    PR_FreeLevelStrings();
    PR_CloseFiles();
}

// Both pointers are borrowed from the slot's program, and hold only while it stays loaded and its
// globals are not resized.
int PR_SelectProgset(progset_t& progset) {
    if (!progset.loaded()) return 0;
    pr_current = progset.program.get();
    pr_globals = {pr_current->globals.data()};
    return pr_current->stride();
}

func_t PR_FindFunctionByName(std::string_view name) { return pr_current ? pr_current->FindFunction(name) : func_t{}; }

// Asks pr_progs whatever is current, since the entities are laid out by its fields.
const progs_def_t* ED_FieldDefByName(std::string_view name) {
    return pr_progs.loaded() ? pr_progs.program->field_defs.Find(name) : nullptr;
}

const progs_def_t* ED_GlobalDefByName(std::string_view name) {
    return pr_current ? pr_current->global_defs.Find(name) : nullptr;
}

// Selecting changes pointers but no globals, so parameters set beforehand are still there for the
// call. If the progset isn't loaded, the current program stays as it was.
func_t PR_CallProgsetFunction(std::string_view name, progset_t& progset) {
    if (!PR_SelectProgset(progset)) return {};
    const func_t function = FindAndCache(name, progset);
    if (function) RunInSelected(function, progset);
    // Goes to pr_progs, not to the program that was current before the call. If pr_progs isn't
    // loaded, this does nothing and the called progset stays current.
    PR_SelectProgset(pr_progs);
    return function;
}

func_t PR_FindProgsetFunction(std::string_view name, progset_t& progset) {
    if (!PR_SelectProgset(progset)) {
        Con_Printf("No game!\n");
        return {};
    }
    const std::string text(name);
    Con_Printf("Search for %s function, cache is %s.\n", text.c_str(), progset.cached_name.c_str());
    if (IsCached(name, progset)) {
        Con_Printf("%s already know %d!\n", text.c_str(), progset.cached_function.number);
        return progset.cached_function;
    }
    const func_t function = FindAndCache(name, progset);
    // Success leaves the progset selected, so that the caller can set parameters at once; only a
    // failed search returns to pr_progs.
    if (function) {
        Con_Printf("Search %s-%d Sucesfull.\n", text.c_str(), function.number);
    } else {
        Con_Printf("Search %s failed.\n", text.c_str());
        PR_SelectProgset(pr_progs);
    }
    return function;
}

// The function must come from this same progset, as its number is an index into that program's
// table.
bool PR_CallProgsetFunctionFloat(func_t function, progset_t& progset, float value) {
    if (!function || !PR_SelectProgset(progset)) return false;
    // Has to follow the selection, or the value would land in the parameters of another program.
    PR_SetParm(0, value);
    RunInSelected(function, progset);
    PR_SelectProgset(pr_progs);
    return true;
}
