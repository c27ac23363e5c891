// Console variables: named settings, each a text and its reading as a number.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/flags.h"
#include "core/math.h"

enum class CvarFlag {
    Archive = 1,  // Kept in config.cfg.
    Server = 2,   // Changes are announced to the clients.
    User = 4,     // Made by "set", and made again by config.cfg.
};

// cvar_t sv_gravity{"sv_gravity", "800", CvarFlag::Server};
// It holds its default from construction, registered or not.
struct cvar_t {
    cvar_t(std::string_view name, std::string_view text, Flags<CvarFlag> flags = {});
    cvar_t(const cvar_t&) = delete;
    cvar_t& operator=(const cvar_t&) = delete;

    bool on() const { return value != 0; }
    int integer() const { return ToInt(value); }

    std::string name;
    std::string string;
    float value;
    Flags<CvarFlag> flags;
    cvar_t* link = nullptr;  // The variable that "link" copies this one to.
};

// Reads a variable that the other side of the server/client divide defines; 0 while nobody has registered it.
class CvarHandle {
public:
    explicit constexpr CvarHandle(std::string_view name) : name_(name) {}

    float value() const;
    bool on() const { return value() != 0; }

private:
    std::string_view name_;
    mutable const cvar_t* variable_ = nullptr;
};

void Cvar_RegisterVariable(cvar_t& variable);
void Cvar_RegisterVariables(std::initializer_list<cvar_t*> variables);

cvar_t* Cvar_FindVar(std::string_view name);
float Cvar_VariableValue(std::string_view name);                // 0 when there is none.
const std::string& Cvar_VariableString(std::string_view name);  // Empty when there is none.

// Sets with every side effect: the announcement, and deathmatch and coop switching each other off.
void Cvar_Set(cvar_t& variable, std::string_view text);
void Cvar_Set(std::string_view name, std::string_view text);
void Cvar_SetValue(cvar_t& variable, float value);
void Cvar_SetValue(std::string_view name, float value);

// Writes a variable with no side effect, as the scripting commands do, making it when there is none. Null, and a
// console line, when it cannot be made.
cvar_t* Cvar_Store(std::string_view name, std::string_view text);

// Every variable, oldest first.
const std::vector<cvar_t*>& Cvar_All();

// Appends the lines of config.cfg that restore the archived and the user's variables.
void Cvar_WriteVariables(std::string& config);

// For completion: the names that begin with the prefix, newest first; none for an empty prefix.
std::vector<std::string> Cvar_Matches(std::string_view prefix);
