/*
 * Holds pointers to the variables twice, by age for listing and by name for lookup. Entries are
 * added and never removed, so a registered variable has to outlive its users. Cvar_Set ignores an
 * unchanged text and otherwise runs the side effects, while Cvar_Store writes straight into the
 * variable and makes a missing one in zone memory.
 */
#include "core/cvar.h"

#include <algorithm>
#include <new>
#include <unordered_map>

#include "core/cmd.h"
#include "core/console.h"
#include "core/hooks.h"
#include "core/memory.h"
#include "core/text.h"

namespace {

struct {
    std::vector<cvar_t*> in_order;
    std::unordered_map<std::string_view, cvar_t*> by_name;
} variables;

void Add(cvar_t& variable) {
    variables.in_order.push_back(&variable);
    // The key is a view of the variable's own name, so that name must not change after this.
    variables.by_name[variable.name] = &variable;
}

bool IsOneWord(std::string_view name) {
    std::string_view rest = name;
    return IsPlainArgument(name) && COM_ParseToken(rest) == name;
}

}  // namespace

cvar_t::cvar_t(std::string_view name, std::string_view text, Flags<CvarFlag> flags)
    : name(name), string(text), value(COM_TextToFloat(text)), flags(flags) {}

float CvarHandle::value() const {
    // A miss is not remembered, so the search repeats until the variable exists; after that the
    // pointer is kept.
    if (!variable_) variable_ = Cvar_FindVar(name_);
    return variable_ ? variable_->value : 0;
}

void Cvar_RegisterVariable(cvar_t& variable) {
    const char* const name = variable.name.c_str();
    if (Cvar_FindVar(name)) return Con_Printf("Can't register variable %s, allready defined\n", name);
    if (Cmd_Exists(name)) return Con_Printf("Cvar_RegisterVariable: %s is a command\n", name);
    Add(variable);
}

void Cvar_RegisterVariables(std::initializer_list<cvar_t*> list) {
    for (cvar_t* const variable : list) Cvar_RegisterVariable(*variable);
}

cvar_t* Cvar_FindVar(std::string_view name) {
    const auto found = variables.by_name.find(name);
    return found == variables.by_name.end() ? nullptr : found->second;
}

float Cvar_VariableValue(std::string_view name) { return COM_TextToFloat(Cvar_VariableString(name)); }

const std::string& Cvar_VariableString(std::string_view name) {
    static const std::string kNone;
    const cvar_t* const variable = Cvar_FindVar(name);
    return variable ? variable->string : kNone;
}

void Cvar_Set(cvar_t& variable, std::string_view text) {
    // Texts are compared, not numbers: going from "1" to "1.0" counts as a change, and so does the
    // "1.000000" that Cvar_SetValue writes.
    if (variable.string == text) return;
    variable.string = text;
    variable.value = COM_TextToFloat(variable.string);

    if (variable.flags.has(CvarFlag::Server)) {
        core_hooks.announce(
            COM_TempPrintf("\"%s\" changed to \"%s\"\n", variable.name.c_str(), variable.string.c_str()));
    }
    // The inner call leaves the other variable off, so it passes both of these tests by and the
    // recursion ends there.
    if (variable.on() && variable.name == "deathmatch") Cvar_Set("coop", "0");
    if (variable.on() && variable.name == "coop") Cvar_Set("deathmatch", "0");
}

void Cvar_Set(std::string_view name, std::string_view text) {
    if (cvar_t* const variable = Cvar_FindVar(name)) return Cvar_Set(*variable, text);
    Con_Printf("Cvar_Set: variable %s not found\n", std::string(name).c_str());
}

void Cvar_SetValue(cvar_t& variable, float value) { Cvar_Set(variable, COM_TempPrintf("%f", value)); }

void Cvar_SetValue(std::string_view name, float value) { Cvar_Set(name, COM_TempPrintf("%f", value)); }

cvar_t* Cvar_Store(std::string_view name, std::string_view text) {
    cvar_t* variable = Cvar_FindVar(name);
    if (!variable) {
        // Asking first turns a full zone into a console line and a null, which callers have to
        // check.
        if (!Z_HasRoom(sizeof(cvar_t))) {
            Con_Printf("No room for another variable\n");
            return nullptr;
        }
        variable = new (Z_Malloc(sizeof(cvar_t))) cvar_t(name, "");
        Add(*variable);
    }
    variable->string = text.substr(0, kMaxTokenLength);
    variable->value = ParseFloat(variable->string).value_or(0);
    // A store drops the link; a caller that wants it kept puts it back afterwards.
    variable->link = nullptr;
    return variable;
}

const std::vector<cvar_t*>& Cvar_All() { return variables.in_order; }

void Cvar_WriteVariables(std::string& config) {
    std::for_each(variables.in_order.rbegin(), variables.in_order.rend(), [&](const cvar_t* variable) {
        if (!IsOneWord(variable->name)) return;
        const std::string setting = variable->name + ' ' + Quoted(variable->string) + '\n';
        if (variable->flags.has(CvarFlag::Archive)) config += setting;
        // A variable that "set" made does not exist in a new session until "set" runs again, so
        // the plain line would not do.
        if (variable->flags.has(CvarFlag::User)) config += "set " + setting;
    });
}

std::vector<std::string> Cvar_Matches(std::string_view prefix) {
    std::vector<std::string> names;
    std::for_each(variables.in_order.rbegin(), variables.in_order.rend(), [&](const cvar_t* variable) {
        if (!prefix.empty() && variable->name.starts_with(prefix)) names.push_back(variable->name);
    });
    return names;
}
