// Builtins that make, measure and read texts. A text that they make is the temporary string, and is cut to fit it.
#include "core/text.h"

#include <algorithm>

#include "vm/builtins.h"
#include "vm/builtins/groups.h"
#include "vm/edict_text.h"

namespace {

// Whole numbers print without a point, so 3 gives "3". Others get the six decimals of %f and then
// lose the trailing zeros: 2.5 goes from "2.500000" to "2.5". One digit stays after the point, so
// a tiny fraction gives "0.0".
string_t PF_FloatToString(float value) {
    const int whole = ToInt(value);
    // The comparison is in double because that holds every int exactly, while float would round
    // whole numbers above 2^24.
    if (static_cast<double>(value) == whole) return PR_TempString(COM_TempPrintf("%d", whole));
    std::string text = COM_TempPrintf("%1f", value);
    while (text.ends_with('0') && !text.ends_with(".0")) text.pop_back();
    return PR_TempString(text);
}

// Each number is padded to five characters, so 1, 2.5 and -3 give "'  1.0   2.5  -3.0'".
string_t PF_VectorToString(Vec3 v) { return PR_TempString(COM_TempPrintf("'%5.1f %5.1f %5.1f'", v.x, v.y, v.z)); }

float PF_StringToFloat(std::string_view text) { return ParseFloat(text).value_or(0); }

Vec3 PF_StringToVector(std::string_view text) { return ED_ParseVector(text, " '"); }

string_t PF_ZoneString(std::string_view text) { return PR_ZoneString(text); }

// The parameter is cleared after the release, so that its global no longer holds the handle of a
// freed string.
void PF_FreeZoneString(string_t string) {
    PR_FreeZoneString(string);
    PR_SetParm(0, string_t{});
}

size_t PF_StringLength(std::string_view text) { return text.size(); }
string_t PF_Concatenate(JoinedText joined) { return PR_TempString(joined.text); }

// A start beyond the end stands for the last character.
string_t PF_Substring(std::string_view text, int start, int length) {
    // For "hello", a start of 9 becomes 4 and gives "o", while a start of 5 stays and gives an
    // empty text. With an empty text the start becomes -1, which the clamp below raises to 0;
    // substr would throw on it otherwise. A negative length gives an empty text.
    const int size = static_cast<int>(text.size());
    if (start > size) start = size - 1;
    return PR_TempString(text.substr(std::max(start, 0), std::max(length, 0)));
}

// Skips spaces and tabs before the text, but not those before the prefix. In a blank text the
// search finds nothing and returns npos, which min brings down to the size so that substr does not
// throw.
bool PF_StringBeginsWith(std::string_view text, std::string_view prefix) {
    return text.substr(std::min(text.find_first_not_of(" \t"), text.size())).starts_with(prefix);
}

string_t PF_VerticalString(std::string_view text) {
    std::string column;
    // "ab" becomes "a", newline, "b", newline. Cutting the input first bounds the work.
    for (const char c : text.substr(0, kMaxTempString)) column += {c, '\n'};
    return PR_TempString(column);
}

// Stands in for arrays: "saved" and 7 name the global "saved07".
bool PF_SetNumberedGlobal(std::string_view name, float number, std::string_view value) {
    // Only the last two digits count, without a sign: 123 gives "23" and -7 gives "07". The floor
    // comes first, so -0.5 gives "01".
    const int digits = std::abs(ToInt(std::floor(number)) % 100);
    const progs_def_t* const global = ED_GlobalDefByName(std::string(name) + COM_TempPrintf("%02d", digits));
    if (global) ED_ParseKeyValue(pr_globals.words, *global, value);
    // Tells whether the global exists, not whether the value could be read.
    return global != nullptr;
}

constexpr BuiltinRow kRows[] = {
    {26, Builtin<PF_FloatToString>},    {27, Builtin<PF_VectorToString>}, {79, Builtin<PF_ZoneString>},
    {80, Builtin<PF_FreeZoneString>},   {81, Builtin<PF_StringLength>},   {82, Builtin<PF_Concatenate>},
    {83, Builtin<PF_Substring>},        {84, Builtin<PF_StringToFloat>},  {85, Builtin<PF_StringToVector>},
    {92, Builtin<PF_StringBeginsWith>}, {94, Builtin<PF_VerticalString>}, {95, Builtin<PF_SetNumberedGlobal>},
};

}  // namespace

void PR_RegisterTextBuiltins() { PR_RegisterBuiltins(kRows); }
