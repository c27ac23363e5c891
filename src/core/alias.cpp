#include "core/alias.h"

#include <new>
#include <utility>

#include "core/cmd.h"
#include "core/console.h"
#include "core/memory.h"
#include "core/text.h"

namespace {

// One zone block holds the record and, behind it, the zero-terminated command text.
struct alias_t {
    alias_t* next;
    char name[32];

    char* value() { return reinterpret_cast<char*>(this + 1); }
};

alias_t* aliases = nullptr;  // Newest first.
uint64_t version = 0;

// The pointer that leads to the alias of exactly this name, or the null one at the end of the list.
alias_t*& LinkTo(std::string_view name) {
    alias_t** link = &aliases;
    while (*link && (*link)->name != name) link = &(*link)->next;
    return *link;
}

void Remove(alias_t*& link) {
    Z_Free(std::exchange(link, link->next));
    ++version;
}

void Define(std::string_view name, std::string_view value) {
    // The same text again changes nothing, so an alias that keeps setting it still repeats itself.
    if (alias_t* const same = LinkTo(name); same && std::string_view(same->value()) == value) return;
    const int64_t size = sizeof(alias_t) + value.size() + 1;
    if (!Z_HasRoom(size)) return Con_Printf("No room for another alias\n");
    alias_t* const alias = new (Z_Malloc(size)) alias_t{};
    name.copy(alias->name, name.size());
    value.copy(alias->value(), value.size());

    // A redefined alias keeps its place in the list.
    alias_t*& old = LinkTo(name);
    alias_t*& place = old ? old : aliases;
    if (old) Remove(old);
    alias->next = std::exchange(place, alias);
    ++version;
}

}  // namespace

bool Cmd_RunAlias(std::string_view name) {
    for (alias_t* alias = aliases; alias; alias = alias->next) {
        if (!EqualsNoCase(alias->name, name)) continue;
        Cbuf_Expand(alias->name, alias->value());
        return true;
    }
    return false;
}

uint64_t Cmd_AliasesVersion() { return version; }

std::vector<std::string> Cmd_AliasMatches(std::string_view prefix) {
    std::vector<std::string> names;
    for (alias_t* alias = aliases; alias && !prefix.empty(); alias = alias->next) {
        if (std::string_view(alias->name).starts_with(prefix)) names.emplace_back(alias->name);
    }
    return names;
}

void Cmd_Alias_f() {
    if (Cmd_Argc() == 1) {
        Con_Printf("Current alias commands:\n");
        for (alias_t* alias = aliases; alias; alias = alias->next) Con_Printf("%s : %s\n", alias->name, alias->value());
        return;
    }
    if (Cmd_Argv(1).size() >= sizeof(alias_t::name)) return Con_Printf("Alias name is too long\n");

    std::string value;
    for (int i = 2; i < Cmd_Argc(); ++i) value += Cmd_Argv(i) + ' ';
    Define(Cmd_Argv(1), value + '\n');
}

void Cmd_Unalias_f() {
    if (Cmd_Argc() != 2) return Con_Printf("unalias <name> : delete alias\n");
    if (alias_t*& link = LinkTo(Cmd_Argv(1))) Remove(link);
}

void Cmd_UnaliasAll_f() {
    while (aliases) Remove(aliases);
}
