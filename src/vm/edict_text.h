// Entities and globals as text: maps, savegames and the console.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vm/edict.h"

// Each appends one block, braces included.
void ED_Write(std::string& out, const edict_t& entity);
void ED_WriteGlobals(std::string& out);

// Each takes the text that follows a block's opening brace, and returns what follows its closing brace.
std::string_view ED_ParseEdict(std::string_view text, edict_t& entity);
std::string_view ED_ParseGlobals(std::string_view text);

// Only finds the end of a block. None unless the block is whole pairs up to a closing brace.
std::optional<std::string_view> ED_SkipBlock(std::string_view text);

// Three numbers, each of which ends at a blank. Any of the `padding` characters may stand before one.
Vec3 ED_ParseVector(std::string_view text, std::string_view padding = " ");

// Stores a value among an entity's `words` or among `pr_globals.words`, whichever the definition belongs to.
// Fails on the name of a field or function that does not exist.
bool ED_ParseKeyValue(float* base, const progs_def_t& def, std::string_view text);

void ED_PrintEntity(const edict_t& entity);
void ED_PrintEntityNumber(int number);
void ED_PrintEntities();
