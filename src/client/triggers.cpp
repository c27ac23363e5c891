// Message triggers and event aliases.
#include "client/triggers.h"

#include <algorithm>
#include <vector>

#include "client/locations.h"
#include "client/variables.h"
#include "core/cmd.h"
#include "core/console.h"
#include "core/host_state.h"
#include "core/text.h"
#include "scene/client_state.h"

namespace {

// Runs the player's aliases when a printed text matches, or when health crosses between life and
// death. "msg_trigger" edits the list that CL_CheckMessageTriggers searches. A text match executes
// its alias at once, while an event alias has to exist and waits in the command buffer.
constexpr size_t kMaxNameLength = 31;
constexpr size_t kMaxTextLength = 63;

struct msgtrigger_t {
    std::string name;  // of the alias to run
    std::string text;
};

std::vector<msgtrigger_t> triggers;  // newest first
// Starts false, so the first positive health counts as a respawn.
bool alive = false;
std::optional<PlayerDeath> last_death;

// The pointer goes into the vector, so it is good only until the next insertion.
msgtrigger_t* FindTrigger(std::string_view name) {
    for (msgtrigger_t& trigger : triggers) {
        if (EqualsNoCase(trigger.name, name)) return &trigger;
    }
    return nullptr;
}

void ListTriggers() {
    if (triggers.empty()) Con_Printf("no triggers defined\n");
    for (const auto& [name, text] : triggers) Con_Printf("%s : \"%s\"\n", name.c_str(), text.c_str());
}

void ShowTrigger(const std::string& name) {
    const msgtrigger_t* const trigger = FindTrigger(name);
    if (!trigger) return Con_Printf("trigger \"%s\" not found\n", name.c_str());
    Con_Printf("%s: \"%s\"\n", trigger->name.c_str(), trigger->text.c_str());
}

void SetTrigger(const std::string& name, const std::string& text) {
    // Tested first, so a refused text leaves an existing trigger unchanged; 63 characters still
    // fit.
    if (text.size() > kMaxTextLength) return Con_Printf("trigger string too long\n");
    if (msgtrigger_t* const trigger = FindTrigger(name)) {
        // The trigger keeps its place in the order and the spelling of its name.
        trigger->text = text;
    } else {
        triggers.insert(triggers.begin(), {name, text});
    }
}

void CL_MsgTrigger_f() {
    // The count includes the command itself: 2 shows a trigger, 3 sets one.
    if (Cmd_Argc() == 1) return ListTriggers();
    if (Cmd_Argc() > 3) return Con_Printf("msg_trigger <alias name> \"string\"\n");
    if (Cmd_Argv(1).size() > kMaxNameLength) return Con_Printf("trigger name too long\n");
    if (Cmd_Argc() == 2) return ShowTrigger(Cmd_Argv(1));
    SetTrigger(Cmd_Argv(1), Cmd_Argv(2));
}

}  // namespace

void CL_InitTriggers() { Cmd_AddCommand("msg_trigger", CL_MsgTrigger_f); }

void CL_CheckMessageTriggers(std::string_view printed) {
    if (!cl_triggers.on() || !sv_triggers.on()) return;
    // At most one alias runs per text, that of the newest match. An empty text would be found in
    // everything, so it turns its trigger off. Case matters here, though not in the names.
    const auto trigger = std::ranges::find_if(triggers, [&](const msgtrigger_t& candidate) {
        return !candidate.text.empty() && printed.find(candidate.text) != std::string_view::npos;
    });
    if (trigger != triggers.end()) Cmd_ExecuteLine(trigger->name + "\n", CommandSource::Local);
}

void CL_RunEventAlias(std::string_view name) {
    if (!cl_triggers.on() || cls.demoplayback) return;
    // Requires the exact name, so an event without an alias puts no unknown command into the
    // buffer.
    if (std::ranges::count(Cmd_AliasMatches(name), name) > 0) Cbuf_AddText(std::string(name) + "\n");
}

void CL_HealthTriggers(int health) {
    // Going from 100 to 60 does nothing, 60 to 0 is a death, 0 to -20 nothing, and -20 to 100 a
    // respawn.
    if (alive == (health > 0)) return;
    alive = !alive;
    if (!alive) last_death = {realtime, std::string(cl_locfiles.on() ? CL_LocationName() : "")};
    CL_RunEventAlias(alive ? "f_respawn" : "f_death");
}

// Runs no alias and keeps the last death.
void CL_ResetHealthTriggers() { alive = false; }

const std::optional<PlayerDeath>& CL_LastDeath() { return last_death; }
