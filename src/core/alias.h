// Aliases: names for command texts. Only the command module includes this.
#pragma once

#include <cstdint>
#include <string_view>

// Inserts the text of the alias that has this name in any case; false when there is none.
bool Cmd_RunAlias(std::string_view name);

// Changes whenever an alias is defined, given another text or deleted.
uint64_t Cmd_AliasesVersion();

void Cmd_Alias_f();
void Cmd_Unalias_f();
void Cmd_UnaliasAll_f();
