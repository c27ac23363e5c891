// The macros' values, and their expansion.
#include "client/macros.h"

#include <algorithm>
#include <vector>

#include "client/locations.h"
#include "client/triggers.h"
#include "client/variables.h"
#include "client/weapons.h"
#include "core/console.h"
#include "core/error.h"
#include "core/host_state.h"
#include "core/text.h"
#include "scene/trace.h"

namespace {

// Expands '%' and '$' codes in a text into values taken from the client's state at that moment.
// CL_ParseMacroString walks the text once and hands what follows a '%' or '$' to TakePercentCode
// or TakeDollarCode, which remove what they used and return the replacement. Percent codes are
// fixed letters; dollar codes are the names in the macros list, then single glyphs. Names are
// added through Cmd_AddMacro during start-up, and the list is only read after that.
constexpr size_t kMaxExpansionLength = 1023;
constexpr double kRecentDeathSeconds = 5;
constexpr float kPointingRange = 2000;

using MacroValue = std::string (*)();

struct macro_t {
    std::string name;
    // Called at each expansion, so the text shows the state of that moment and not of
    // registration.
    MacroValue value;
};

std::vector<macro_t> macros;

template <Stat kStat>
std::string StatText() {
    return std::to_string(cl.stats[kStat]);
}

std::string Something() { return "something"; }

std::string ArmorType() {
    if (cl.items.has(Item::Armor1)) return "ga";
    if (cl.items.has(Item::Armor2)) return "ya";
    return cl.items.has(Item::Armor3) ? "ra" : "";
}

std::string NameOf(const Weapon* weapon) {
    // The searches below return the end of the table when nothing matches, and that must not be
    // dereferenced.
    return weapon != std::end(kWeapons) ? std::string(weapon->name) : Something();
}

std::string ActiveWeaponName() {
    // The stat holds the weapon's item value, not an index into the table, hence the search.
    return NameOf(std::ranges::find(kWeapons, static_cast<Item>(cl.stats[kStatActiveWeapon]), &Weapon::item));
}

// The first usable entry counts as the best, so the order of kWeapons is the order of preference.
std::string BestWeaponName() { return NameOf(std::ranges::find_if(kWeapons, &Weapon::IsUsable)); }

std::string BestWeaponAmmo() {
    const Weapon* const best = std::ranges::find_if(kWeapons, &Weapon::IsUsable);
    return std::to_string(best != std::end(kWeapons) ? best->AmmoLeft() : 0);
}

std::string Powerups() {
    constexpr std::pair<Item, const char*> kNames[] = {
        {Item::Quad, "quad"}, {Item::Invulnerability, "pent"}, {Item::Invisibility, "ring"}};
    std::string text;
    for (const auto& [item, name] : kNames) {
        // The slash goes in only before a second or later name: quad and ring together give
        // "quad/ring", and no powerup gives an empty text.
        if (cl.items.has(item)) text.append(text.empty() ? "" : "/").append(name);
    }
    return text;
}

std::string Location() { return std::string(CL_LocationName()); }

std::string DeathLocation() { return CL_LastDeath() ? CL_LastDeath()->location : std::string(kUnknownLocation); }

std::string LocationOrRecentDeath() {
    // The null test must come first, as there may have been no death yet. A death at 95 seconds
    // still counts at 100.
    const bool just_died = CL_LastDeath() && realtime - CL_LastDeath()->time <= kRecentDeathSeconds;
    return just_died ? DeathLocation() : Location();
}

std::string PointedLocation() {
    const Vec3 eye = CL_ViewEntity().origin + Vec3{0, 0, kDefaultViewHeight};
    const Vec3 end = eye + AnglesToVectors(cl.viewangles).forward * kPointingRange;
    // Names the place nearest to where the line of sight ends, not the one nearest to the player.
    return std::string(CL_LocationAt(Chase_TraceLine(eye, end).impact));
}

// What '%' and this letter stand for; null when they stand for themselves.
MacroValue PercentCode(char letter) {
    switch (letter) {
        case 'A': return ArmorType;
        case 'L': return LocationOrRecentDeath;
        case 'P':
        case 'p': return Powerups;
        case 'W': return StatText<kStatAmmo>;
        case 'a': return StatText<kStatArmor>;
        case 'c': return StatText<kStatCells>;
        case 'd': return DeathLocation;
        case 'h': return StatText<kStatHealth>;
        case 'l': return Location;
        case 'n': return StatText<kStatNails>;
        case 'r': return StatText<kStatRockets>;
        case 's': return StatText<kStatShells>;
        case 'w': return ActiveWeaponName;
        case 'x': return Something;  // The client does not know the class of what the player points at.
        case 'y': return PointedLocation;
        default: return nullptr;
    }
}

// The character of the console font that '$' and this one stand for.
std::optional<char> DollarGlyph(char code) {
    constexpr int kGoldenZero = 18;
    constexpr std::pair<char, uint8_t> kGlyphs[] = {
        {'$', '$'}, {'(', 128}, {')', 130},   {',', 28},  {'-', 30},  {'.', 156}, {':', '\n'}, {'<', 29},
        {'=', 129}, {'>', 31},  {'B', 137},   {'G', 134}, {'R', 135}, {'W', 132}, {'Y', 136},  {'[', 16},
        {']', 17},  {'a', 131}, {'\\', '\r'}, {'b', 139}, {'c', 140}, {'d', 141},
    };
    // Digits map to consecutive glyphs from 18 on, so '7' gives 18 + 7 = 25.
    if (IsDigit(code)) return static_cast<char>(kGoldenZero + code - '0');
    for (const auto& [letter, glyph] : kGlyphs) {
        if (letter == code) return static_cast<char>(glyph);
    }
    return std::nullopt;
}

const macro_t* LongestMacroAt(std::string_view text) {
    const macro_t* longest = nullptr;
    for (const macro_t& macro : macros) {
        // One name may begin another: "$armortype" matches both "armor" and "armortype", and the
        // longer must win or "type" would be left over. Registration order therefore does not
        // matter.
        if (text.starts_with(macro.name) && (!longest || macro.name.size() > longest->name.size())) longest = &macro;
    }
    return longest;
}

// Takes what follows a '$' off the text. Names come first, or "$armor" would be read as "$a" and "rmor".
std::string TakeDollarCode(std::string_view& text) {
    if (const macro_t* const macro = LongestMacroAt(text)) {
        text.remove_prefix(macro->name.size());
        return macro->value();
    }
    // A text that ends in '$' has no next character, so emptiness is tested before front() is
    // read.
    if (const std::optional<char> glyph = text.empty() ? std::nullopt : DollarGlyph(text.front())) {
        text.remove_prefix(1);
        return {*glyph};
    }
    while (!text.empty() && ToLower(text.front()) >= 'a' && ToLower(text.front()) <= 'z') text.remove_prefix(1);
    // An unknown name vanishes together with its '$': "$foo bar" becomes " bar".
    return "";
}

// Takes what follows a '%' off the text.
std::string TakePercentCode(std::string_view& text) {
    const MacroValue value = text.empty() ? nullptr : PercentCode(text.front());
    // The letter stays in the text and is then copied as an ordinary character, so "100%!" comes
    // out unchanged.
    if (!value) return "%";
    text.remove_prefix(1);
    return value();
}

}  // namespace

void CL_InitMacros() {
    Cmd_AddMacro("health", StatText<kStatHealth>);
    Cmd_AddMacro("armortype", ArmorType);
    Cmd_AddMacro("armor", StatText<kStatArmor>);
    Cmd_AddMacro("shells", StatText<kStatShells>);
    Cmd_AddMacro("nails", StatText<kStatNails>);
    Cmd_AddMacro("rockets", StatText<kStatRockets>);
    Cmd_AddMacro("cells", StatText<kStatCells>);
    Cmd_AddMacro("weapon", ActiveWeaponName);
    Cmd_AddMacro("ammo", StatText<kStatAmmo>);
    Cmd_AddMacro("bestweapon", BestWeaponName);
    Cmd_AddMacro("bestammo", BestWeaponAmmo);
    Cmd_AddMacro("powerups", Powerups);
    Cmd_AddMacro("location", Location);
}

void Cmd_AddMacro(std::string_view name, std::string (*value)()) {
    // A late call ends the program and is not just refused, unlike a name that is already taken.
    if (host_initialized) Sys_Error("Cmd_AddMacro after host_initialized");
    macro_t macro{std::string(name), value};
    // Macros and variables may not share a name; the macro gives way to a variable that is already
    // registered.
    if (Cvar_FindVar(name)) return Con_Printf("Cmd_AddMacro: %s already defined as a var\n", macro.name.c_str());
    if (std::ranges::count(macros, name, &macro_t::name) > 0)
        return Con_Printf("Cmd_AddMacro: %s already defined\n", macro.name.c_str());
    macros.push_back(std::move(macro));
}

std::string CL_ParseMacroString(std::string_view text) {
    // The text is returned whole here, without the length limit.
    if (!cl_parsesay.on()) return std::string(text);
    std::string expanded;
    // Replacements go straight to the output and are not scanned again, so a '%' inside a
    // location's name stays as it is.
    while (!text.empty() && expanded.size() < kMaxExpansionLength) {
        const char first = text.front();
        text.remove_prefix(1);
        switch (first) {
            case '%': expanded += TakePercentCode(text); break;
            case '$': expanded += TakeDollarCode(text); break;
            default: expanded += first;
        }
    }
    // The loop tests the length before it adds, so the last replacement can overshoot: 1022
    // characters and "something" make 1031, which is cut to 1023.
    return expanded.substr(0, kMaxExpansionLength);
}
