// A loaded program, and what the files of the machine share about it. Other layers go through vm/progs.h.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/bytes.h"
#include "vm/opcodes.h"
#include "vm/progs.h"

// Entity values and pointers count in bytes, as though each entity's fields followed a header of this size.
inline constexpr int kEntityHeaderBytes = 648;
inline constexpr int kWordBytes = 4;

// A positive string handle is an offset into a string table. Above these bits it says whose, or holds 0 for the
// program that it is found in; entity fields count as part of "progs.dat".
inline constexpr int kStringOffsetBits = 28;

struct progs_function_t {
    int first_statement = 0;  // Negative for the builtin of that number.
    int parm_start = 0;       // The first of its locals, which begin with its parameters.
    int locals = 0;
    int64_t profile = 0;  // Statements run.
    std::string_view name;
    std::string_view file;

    // The words of the parameter slots that a call copies to parm_start and onward.
    int parm_word_count = 0;
    std::array<uint8_t, 3 * kMaxParms> parm_words{};

    bool is_builtin() const { return first_statement < 0; }
};

using NameIndex = std::unordered_map<std::string_view, int>;

struct Definitions {
    std::vector<progs_def_t> all;
    NameIndex by_name;

    const progs_def_t* Find(std::string_view name) const;
    const progs_def_t* AtWord(int word) const;
};

// Everything here has been checked against everything else, so the interpreter trusts it.
struct Program {
    progset_t* owner = nullptr;
    int definitions_crc = 0;
    int field_words = 0;
    int global_words = 0;

    std::string strings;                        // The names below point into it.
    std::vector<progs_statement_t> statements;  // As the file has them.
    // What runs: the same with the unsafe ones made Op::Invalid, and one more of those to stop a run off the end.
    std::vector<progs_statement_t> code;
    std::vector<progs_function_t> functions;
    NameIndex functions_by_name;
    Definitions global_defs;
    Definitions field_defs;
    std::vector<float> globals;  // Two words longer than global_words, so that any word can be read as a result.

    int stride() const { return kEntityHeaderBytes + kWordBytes * field_words; }
    bool HasGlobals(int64_t first, int64_t count) const {
        return first >= 0 && count >= 0 && first + count <= global_words;
    }
    bool HasFunction(func_t function) const { return static_cast<size_t>(function.number) < functions.size(); }
    func_t FindFunction(std::string_view name) const;
};

// Null while none is loaded.
extern Program* pr_current;

inline constexpr std::array kProgsets = {&pr_progs, &pr_clogic, &pr_svhud, &pr_fx, &pr_clhud, &pr_conproc};

// The client's programs stay loaded for the life of the process, and so do the files and texts that they own, while
// the server's are let go at every map spawn and server stop.
inline bool PR_IsClientProgset(const progset_t* progset) {
    return progset == &pr_fx || progset == &pr_clhud || progset == &pr_conproc;
}

// A malformed file is a fatal error.
std::shared_ptr<Program> PR_ReadProgram(const std::string& path, ByteSpan file);

// The text of a handle found in this program, if it leads to one.
std::optional<std::string_view> PR_FindString(const Program* program, int32_t handle);
void PR_FreeLevelStrings();
void PR_FreeZoneStringsOf(const progset_t& owner);

void ED_DropTable();
void ED_RegisterCommands();

// For people to read. Neither fails, whatever the words hold.
std::string PR_DescribeValue(const Program& program, ValueType type, const float* words);
void PR_PrintStatement(const Program& program, const progs_statement_t& statement);

void PR_Profile_f();
