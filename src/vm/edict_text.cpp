// The block format of maps and savegames: { "key" "value" ... }
#include "vm/edict_text.h"

#include <algorithm>
#include <utility>

#include "core/cmd.h"
#include "core/console.h"
#include "core/error.h"
#include "core/text.h"
#include "vm/program.h"

namespace {

// Writes entities and globals out as blocks of quoted pairs, and reads such blocks back into
// memory. Writing goes through WritePair and WrittenValue, reading through NextWord, NextValue and
// StoreValue, so a change to how WrittenValue spells a type needs its counterpart in StoreValue.
// Entity blocks are resolved against "progs.dat", but global blocks and ED_ParseKeyValue use
// pr_current, so the wanted program must be selected before they run. Broken block structure ends
// in Sys_Error, a field or function name that cannot be resolved in Host_Error, while an unknown
// key is only reported and passed over.
constexpr std::string_view kEngineMarkerName = "_SelfCall_";
// Counted after escaping, so a newline uses up two of these characters.
constexpr size_t kMaxWrittenString = 4094;
constexpr size_t kMaxGlobalKey = 63;
constexpr size_t kMaxFieldKey = 255;
constexpr size_t kMaxAngleText = 31;
constexpr size_t kMaxPrintedText = 256;

// Entity fields are those of "progs.dat", whichever program is current.
const Program& EntityProgram() { return *pr_progs.program; }

// Whether the field has anything to say. A vector's components are fields too, named "_x" and so on, and would only
// repeat it.
bool IsWorthShowing(const progs_def_t& def, const edict_t& entity) {
    // The comparison with data() leaves out the first definition in the table, whatever its type.
    if (def.type == ValueType::Void || &def == EntityProgram().field_defs.all.data()) return false;
    if (def.name.size() >= 2 && def.name[def.name.size() - 2] == '_') return false;
    const float* words = entity.words + def.word;
    // Bits are compared because a word may hold a string, entity or function number instead of a
    // float. A float of -0 therefore counts as worth showing, although it equals 0.
    return std::any_of(words, words + WordCount(def.type), [](float word) { return WordToBits(word) != 0; });
}

std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char& c : text) {
        std::string_view piece(&c, 1);
        if (c == '\n') piece = "\\n";
        if (c == '\r') piece = "\\r";
        if (c == '\\') piece = "\\\\";
        if (c == '"') piece = "'";  // The format has no way to say it.
        // Tested before appending, so that an escape is never cut in half. With 4093 characters
        // written, a newline would make 4095, and the text ends at 4093.
        if (escaped.size() + piece.size() > kMaxWrittenString) break;
        escaped += piece;
    }
    return escaped;
}

std::string Unescape(std::string_view escaped) {
    std::string text;
    for (size_t i = 0; i < escaped.size(); ++i) {
        char c = escaped[i];
        // The character after a backslash is always consumed: n and r give the control characters,
        // anything else gives one backslash. A lone backslash at the end stays as it is. The
        // apostrophes that Escape puts in place of quotes are not turned back.
        if (c == '\\' && ++i < escaped.size()) c = escaped[i] == 'n' ? '\n' : escaped[i] == 'r' ? '\r' : '\\';
        text += c;
    }
    return text;
}

// None for a value that leads nowhere, which would make the whole text unreadable.
std::optional<std::string> WrittenValue(const Program& program, ValueType type, const float* words) {
    const int32_t bits = WordToBits(*words);
    switch (type) {
        // Six decimals are kept, so 0.0000004 is written as 0.000000 and comes back as zero.
        case ValueType::Float: return COM_TempPrintf("%f", *words);
        case ValueType::Vector: return COM_TempPrintf("%f %f %f", words[0], words[1], words[2]);
        case ValueType::String:
            if (const auto text = PR_FindString(&program, bits)) return Escape(*text);
            return std::nullopt;
        case ValueType::Entity:
            // An entity word is a byte offset into the entity records, and the file holds the
            // entity's number instead. With a pr_edict_size of 600, the word 1800 is written as 3.
            // The size is tested first because it is the divisor.
            if (bits < 0 || !pr_edict_size || bits / pr_edict_size >= kMaxEdicts) return std::nullopt;
            return std::to_string(bits / pr_edict_size);
        case ValueType::Field:
            if (const progs_def_t* field = program.field_defs.AtWord(bits)) return std::string(field->name);
            return std::nullopt;
        case ValueType::Function:
            // The interpreter runs the last function for this marker, so the marker and that
            // function share one written name. StoreValue turns the name back into the marker, not
            // into the function's number.
            if (func_t{bits} == kEngineMarker) return std::string(kEngineMarkerName);
            if (!program.HasFunction({bits})) return std::nullopt;
            // The function that the loader appends bears another's name.
            if (&program.functions[bits] == &program.functions.back()) return std::string(kEngineMarkerName);
            return std::string(program.functions[bits].name);
        default: return PR_DescribeValue(program, type, words);
    }
}

void WritePair(std::string& out, const Program& program, const progs_def_t& def, const float* base) {
    const std::optional<std::string> value = WrittenValue(program, def.type, base + def.word);
    if (value) out.append("\"").append(def.name).append("\" \"").append(*value).append("\"\n");
}

bool IsQuoted(std::string_view token, std::string_view source) {
    // The source must begin where the parser stood before this token. The closing quote of the
    // previous word then lies outside it and is not mistaken for an opening one, and the look one
    // character back stays inside the view.
    return token.data() > source.data() && token.data()[-1] == '"';
}

// None for the closing brace. A brace between quotes is only text, and a quoted text may be longer than a token.
std::optional<std::string_view> NextWord(std::string_view& text) {
    const std::string_view before = text;
    const std::optional<std::string_view> token = COM_ParseToken(text);
    if (!token) Sys_Error("ED_ParseEntity: EOF without closing brace");

    const size_t start = token->data() - before.data();
    // The explicit length of 2 makes the zero character part of the search set; a plain literal
    // would end before it. If neither character is found, the count is still larger than what
    // remains, and substr stops at the end.
    if (IsQuoted(*token, before)) return before.substr(start, before.find_first_of({"\"\0", 2}, start) - start);
    return *token == "}" ? std::nullopt : token;
}

std::string_view NextValue(std::string_view& text) {
    const std::optional<std::string_view> value = NextWord(text);
    if (!value) Sys_Error("ED_ParseEntity: closing brace without data");
    return *value;
}

bool StoreValue(const Program& program, float* base, const progs_def_t& def, std::string_view text) {
    // The base has to be the array that the definition indexes: an entity's words for a field, the
    // program's globals for a global.
    float* words = base + def.word;
    switch (def.type) {
        case ValueType::String: *words = BitsToWord(PR_LevelString(Unescape(text)).handle); return true;
        // A number that cannot be parsed is stored as 0 and still counts as success, here and for
        // vectors and entities. Only unknown field and function names fail.
        case ValueType::Float: *words = ParseFloat(text).value_or(0); return true;
        case ValueType::Vector: VectorAt(words) = ED_ParseVector(text); return true;
        case ValueType::Entity: *words = PR_EntityToWord(EDICT_NUM(ParseInt(text).value_or(0))); return true;
        case ValueType::Field:
            if (const progs_def_t* field = program.field_defs.Find(text)) {
                *words = BitsToWord(field->word);
                return true;
            }
            Con_Printf("Can't find field %s\n", std::string(text).c_str());
            return false;
        case ValueType::Function: {
            const func_t function = text == kEngineMarkerName ? kEngineMarker : program.FindFunction(text);
            // The null function has a name too, as a rule the empty one.
            if (function || text == program.functions.front().name) {
                *words = BitsToWord(function.number);
                return true;
            }
            Con_Printf("Can't find function %s\n", std::string(text).c_str());
            return false;
        }
        // Types without a text form are accepted and leave the word untouched.
        default: return true;
    }
}

struct FieldPair {
    std::string key;
    std::string value;
};

// Map editors have short forms of their own.
FieldPair ToFieldPair(std::string_view key, std::string_view value) {
    // An editor's single angle becomes the middle of three: "90" turns into "0 90 0".
    if (key == "angle") return {"angles", "0 " + std::string(value.substr(0, kMaxAngleText)) + " 0"};
    if (key == "light") key = "light_lev";
    key = key.substr(0, kMaxFieldKey);
    // Trailing blanks are dropped from the key. For a key of blanks only, the search gives npos,
    // and adding 1 wraps to 0, which leaves an empty key.
    return {std::string(key.substr(0, key.find_last_not_of(' ') + 1)), std::string(value)};
}

std::string Abridged(std::string_view text) {
    if (text.size() <= kMaxPrintedText) return std::string(text);
    // The dots count towards the limit: a text of 300 characters is printed as its first 253 and
    // three dots.
    return std::string(text.substr(0, kMaxPrintedText - 3)) + "...";
}

void ED_PrintEntity_f() { ED_PrintEntityNumber(COM_TextToInt(Cmd_Argv(1))); }

void ED_Count_f() {
    const EntityCensus census = ED_Census();
    Con_Printf("num_edicts:%3i\n", census.slots);
    Con_Printf("active    :%3i\n", census.active);
    Con_Printf("view      :%3i\n", census.with_model);
    Con_Printf("touch     :%3i\n", census.solid);
    Con_Printf("step      :%3i\n", census.stepping);
}

}  // namespace

void ED_Write(std::string& out, const edict_t& entity) {
    out += "{\n";
    for (const progs_def_t& def : EntityProgram().field_defs.all) {
        // A free entity still gets its braces, and ED_ParseEdict turns such an empty block back
        // into a free entity.
        if (!entity.free && IsWorthShowing(def, entity)) WritePair(out, EntityProgram(), def, entity.words);
    }
    out += "}\n";
}

void ED_WriteGlobals(std::string& out) {
    out += "{\n";
    for (const progs_def_t& def : pr_current->global_defs.all) {
        const bool savable =
            def.type == ValueType::String || def.type == ValueType::Float || def.type == ValueType::Entity;
        // Other types are left out even when marked as saved.
        if (def.saved && savable) WritePair(out, *pr_current, def, pr_globals.words);
    }
    out += "}\n";
}

Vec3 ED_ParseVector(std::string_view text, std::string_view padding) {
    Vec3 vector;
    for (int axis = 0; axis < 3; ++axis) {
        // The padding has to include the blank, because the blank that ended the previous number
        // is still at the front. If only padding is left, the whole text is removed and the number
        // is empty.
        text.remove_prefix(std::min(text.find_first_not_of(padding), text.size()));
        const std::string_view number = text.substr(0, text.find(' '));
        vector[axis] = ParseFloat(number).value_or(0);
        text.remove_prefix(number.size());
    }
    return vector;
}

bool ED_ParseKeyValue(float* base, const progs_def_t& def, std::string_view text) {
    return StoreValue(*pr_current, base, def, text);
}

std::string_view ED_ParseGlobals(std::string_view text) {
    // The loop ends at the closing brace, where NextWord gives none. Text that runs out earlier
    // does not return from NextWord.
    while (const std::optional<std::string_view> word = NextWord(text)) {
        const std::string key(word->substr(0, kMaxGlobalKey));
        const std::string_view value = NextValue(text);
        const progs_def_t* def = ED_GlobalDefByName(key);
        if (!def) {
            Con_Printf("'%s' is not a global\n", key.c_str());
        } else if (def->type == ValueType::String && value.empty()) {
            // An unset global is written like this, and must still test as false when it comes back.
            pr_globals.words[def->word] = 0;
        } else if (!ED_ParseKeyValue(pr_globals.words, *def, value)) {
            Host_Error("ED_ParseGlobals: parse error");
        }
    }
    return text;
}

std::string_view ED_ParseEdict(std::string_view text, edict_t& entity) {
    // Fields that the block does not mention are cleared, except on the world, which keeps what it
    // already holds.
    if (!entity.is_world()) ED_ClearFields(entity);

    bool has_keys = false;
    bool has_classname = false;
    while (const std::optional<std::string_view> word = NextWord(text)) {
        const auto [key, value] = ToFieldPair(*word, NextValue(text));
        // Set before any key is skipped, so a block holding nothing but underscore keys does not
        // free the entity.
        has_keys = true;
        if (key.starts_with('_')) continue;  // Meant for the map tools.
        // The flag changes only when the key is "classname", as the left test comes first. The
        // first classname wins and later ones are dropped.
        if (key == "classname" && std::exchange(has_classname, true)) {
            Con_Printf("Double classname!\n");
            continue;
        }

        const progs_def_t* def = ED_FieldDefByName(key);
        if (!def) {
            Con_DevPrintf("'%s' is not a field\n", key.c_str());
        } else if (!StoreValue(EntityProgram(), entity.words, *def, value)) {
            Host_Error("ED_ParseEdict: parse error");
        }
    }
    if (!has_keys) entity.free = true;
    return text;
}

std::optional<std::string_view> ED_SkipBlock(std::string_view text) {
    // Keys and values alternate, so a closing brace is accepted only where a key could stand:
    // after "a" "b" the block is whole, after "a" alone it is not. COM_ParseToken is called
    // directly because NextWord would stop with an error at the end of the text, where this
    // function returns none.
    for (bool at_key = true;; at_key = !at_key) {
        const std::string_view before = text;
        const std::optional<std::string_view> token = COM_ParseToken(text);
        if (!token) return std::nullopt;
        if (*token == "}" && !IsQuoted(*token, before)) return at_key ? std::optional(text) : std::nullopt;
    }
}

void ED_PrintEntity(const edict_t& entity) {
    if (entity.free) {
        Con_Printf("FREE\n");
        return;
    }
    Con_Printf("\nEDICT %i:\n", entity.number);
    for (const progs_def_t& def : EntityProgram().field_defs.all) {
        if (!IsWorthShowing(def, entity)) continue;
        const std::string value = PR_DescribeValue(EntityProgram(), def.type, entity.words + def.word);
        Con_Printf("%-14s %s\n", Abridged(def.name).c_str(), Abridged(value).c_str());
    }
}

void ED_PrintEntityNumber(int number) {
    // Valid numbers run from 0 to count - 1. The number may come straight from the console, so it
    // is checked before the lookup.
    if (number < 0 || number >= pr_edicts.count) {
        Con_Printf("Bad edict number\n");
        return;
    }
    ED_PrintEntity(EDICT_NUM(number));
}

void ED_PrintEntities() {
    Con_Printf("%i entities\n", pr_edicts.count);
    for (const edict_t& entity : pr_edicts.in_use()) ED_PrintEntity(entity);
}

void ED_RegisterCommands() {
    Cmd_AddCommands({{"edict", ED_PrintEntity_f}, {"edicts", ED_PrintEntities}, {"edictcount", ED_Count_f}});
}
