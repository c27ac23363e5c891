// Reads a program file, and checks once whatever does not depend on the values that it will compute.
#include "core/error.h"
#include "vm/program.h"

namespace {

// Turns the bytes of a program file into a Program, field by field through a bounds-checked
// reader. ProgramReader takes the header first and then each table through its own slice, in an
// order where later tables are checked against earlier ones. Damage to the header, a table's
// range, a function or a definition is fatal, while a statement with a bad opcode or operand is
// only replaced in the copy that runs. The lookups at the end use the name indexes built during
// reading, in which the first of several equal names wins.
constexpr int kVersion = 6;
constexpr int kStatementBytes = 8;
constexpr int kDefinitionBytes = 8;
constexpr int kFunctionBytes = 36;
constexpr uint16_t kSaveFlag = 0x8000;
// As far as a field definition can reach. It also keeps the value of the last entity within 31 bits.
constexpr int kMaxFieldWords = 0x10000;

// The offset is in bytes from the start of the file. The count is in records, which for the string
// table means bytes.
struct Table {
    int32_t offset = 0;
    int32_t count = 0;
};

// Mirrors the order in the file, but is filled integer by integer and not copied over as a block,
// so padding and byte order of the host don't matter.
struct progs_header_t {
    int32_t version = 0;
    int32_t definitions_crc = 0;
    Table statements, global_defs, field_defs, functions, strings, globals;
    int32_t field_words = 0;
};

class ProgramReader {
public:
    ProgramReader(const std::string& path, ByteSpan file, Program& program)
        : path_(path), file_(file), program_(program) {}

    // The order matters: Name() needs the strings, the operand checks need global_words, and a
    // function's first statement is checked against the code.
    void Read() {
        const progs_header_t header = ReadHeader();
        program_.definitions_crc = header.definitions_crc;
        program_.field_words = header.field_words;
        Require(header.field_words >= kFixedFieldWords && header.field_words <= kMaxFieldWords, "entity size");

        ReadStrings(header.strings);
        ReadGlobals(header.globals);
        ReadStatements(header.statements);
        ReadFunctions(header.functions);
        program_.global_defs = ReadDefinitions(header.global_defs, program_.global_words);
        program_.field_defs = ReadDefinitions(header.field_defs, program_.field_words);
        // The save flag is accepted on globals only; on a field it ends the load.
        for (const progs_def_t& field : program_.field_defs.all) {
            if (field.saved) Sys_Error("PR_LoadProgset: pr_fielddefs[i].type & DEF_SAVEGLOBAL");
        }
    }

private:
    // The callers go on as if the condition held, so they rely on Sys_Error not returning.
    void Require(bool condition, const char* what) const {
        if (!condition) Sys_Error("PR_LoadProgset: %s has a bad %s", path_.c_str(), what);
    }

    // The 64-bit record size makes the product 64 bits wide, so a huge count from the file can't
    // wrap round to a small length. The slice has its own position and leaves file_ where it was.
    ByteReader Open(Table table, int64_t record_bytes, const char* what) const {
        const ByteReader in = file_.Slice(table.offset, table.count * record_bytes);
        Require(in.ok(), what);
        return in;
    }

    progs_header_t ReadHeader() {
        progs_header_t header;
        header.version = file_.I32();
        header.definitions_crc = file_.I32();
        // This list is the order of the tables in the file. The braces guarantee that the offset
        // is read before the count.
        for (Table* table : {&header.statements, &header.global_defs, &header.field_defs, &header.functions,
                             &header.strings, &header.globals}) {
            *table = {file_.I32(), file_.I32()};
        }
        header.field_words = file_.I32();
        // Comes before the version check, so that a file cut short is reported as such and not by
        // whatever version was read.
        Require(file_.ok(), "header");
        if (header.version != kVersion) {
            Sys_Error("%s has wrong version number (%i should be %i)", path_.c_str(), header.version, kVersion);
        }
        return header;
    }

    void ReadStrings(Table table) {
        // A compiler need not fill in the size. Without a usable one, any byte up to the file's end may be text.
        const int64_t rest = static_cast<int64_t>(file_.size()) - table.offset;
        const bool sized = table.count > 0 && table.count <= rest;
        // With an offset of 600 in a file of 1000 bytes, a count of 300 is used as it is, while 0
        // or 500 gives the remaining 400 bytes.
        ByteReader in = file_.Slice(table.offset, sized ? table.count : rest);
        // The limit keeps every offset below the bits of a handle that say whose string it is.
        Require(in.ok() && in.size() > 0 && in.size() < (1u << kStringOffsetBits), "string table");
        program_.strings = AsText(in.Take(in.size()));
        // A sized table must end its last text itself. In an unsized one, the terminator that
        // std::string adds after the data does so.
        Require(!sized || program_.strings.back() == '\0', "string table");
    }

    // A negative offset becomes a huge size_t and fails the same test. The view runs to the next
    // zero byte and points into program_.strings, which must therefore not change or move
    // afterwards.
    std::string_view Name(int32_t offset) const {
        Require(static_cast<size_t>(offset) < program_.strings.size(), "name");
        return program_.strings.c_str() + offset;
    }

    void ReadGlobals(Table table) {
        ByteReader in = Open(table, kWordBytes, "globals block");
        // Engine code reaches the fixed globals without asking how many there are, so a smaller
        // block can't be accepted.
        Require(table.count >= kFixedGlobalWords, "globals block");
        program_.global_words = table.count;
        // With 100 words, a Result operand at word 99 reads words 99 to 101; the two extra ones
        // are zero.
        program_.globals.resize(table.count + 2);
        for (int word = 0; word < table.count; ++word) program_.globals[word] = in.F32();
    }

    // The statements are kept twice: as the file has them, and as they run. One unsafe statement
    // thus doesn't stop the load.
    void ReadStatements(Table table) {
        ByteReader in = Open(table, kStatementBytes, "statement table");
        program_.statements.resize(table.count);
        for (progs_statement_t& statement : program_.statements)
            statement = {Op{in.U16()}, in.I16(), in.I16(), in.I16()};

        program_.code = program_.statements;
        for (int index = 0; index < table.count; ++index) {
            if (!IsSafe(program_.code[index], index)) program_.code[index].op = Op::Invalid;
        }
        // A default statement is Op::Invalid. Branches are checked against the table without it,
        // so it is only reached by running past the last statement.
        program_.code.emplace_back();
    }

    bool IsSafe(const progs_statement_t& statement, int index) const {
        const OpcodeInfo* info = FindOpcode(statement.op);
        return info && IsSafe(info->a, statement.a, index) && IsSafe(info->b, statement.b, index) &&
               IsSafe(info->c, statement.c, index);
    }

    // Operands are signed 16-bit numbers, so a negative word is possible and fails in HasGlobals.
    // A branch counts from its own statement: at index 10, a distance of -3 leads to 7, and -11 is
    // unsafe.
    bool IsSafe(Operand kind, int value, int index) const {
        switch (kind) {
            case Operand::None: return true;
            case Operand::Word:
            case Operand::Result: return program_.HasGlobals(value, 1);
            case Operand::Vector: return program_.HasGlobals(value, 3);
            case Operand::Branch: {
                const int64_t target = int64_t{index} + value;
                return target >= 0 && static_cast<size_t>(target) < program_.statements.size();
            }
        }
        return false;
    }

    void ReadFunctions(Table table) {
        ByteReader in = Open(table, kFunctionBytes, "function table");
        // An empty table would leave nothing for back() to return below.
        Require(table.count > 0, "function table");
        for (int number = 0; number < table.count; ++number) {
            program_.functions.push_back(ReadFunction(in));
            // emplace keeps the entry that is already there, so the first of several equal names
            // is the one found.
            program_.functions_by_name.emplace(program_.functions.back().name, number);
        }

        // Gives the engine-coded behaviours a function number too.
        const progs_function_t last = program_.functions.back();
        // Its number is the file's function count. It isn't added to functions_by_name, so a
        // search for its name never leads to it.
        program_.functions.push_back({.first_statement = kEngineMarker.number,
                                      .parm_start = last.parm_start,
                                      .name = last.name,
                                      .file = last.file});
    }

    // The initializers run in the order written, which is the order in the file. All 36 bytes are
    // consumed before the early return for builtins, or the next record would start in the wrong
    // place.
    progs_function_t ReadFunction(ByteReader& in) const {
        progs_function_t function{.first_statement = in.I32(),
                                  .parm_start = in.I32(),
                                  .locals = in.I32(),
                                  .profile = in.I32(),
                                  .name = Name(in.I32()),
                                  .file = Name(in.I32())};
        const int parm_count = in.I32();
        const ByteSpan parm_sizes = in.Take(kMaxParms);
        if (function.is_builtin()) return function;  // It gets no frame, so the rest is never used.

        Require(static_cast<size_t>(function.first_statement) < program_.code.size(), "first statement");
        Require(parm_count >= 0 && parm_count <= kMaxParms, "parameter count");
        // Flattens the parameters into a list of words to copy. Sizes of 1 and 3 give four
        // entries: the first word of slot 0, then the three words of slot 1.
        for (int parm = 0; parm < parm_count; ++parm) {
            Require(parm_sizes[parm] <= 3, "parameter size");
            for (int word = 0; word < parm_sizes[parm]; ++word) {
                function.parm_words[function.parm_word_count++] = static_cast<uint8_t>(ParmWord(parm) + word);
            }
        }
        // Both ranges are checked, since nothing in the file makes the parameters fit within the
        // stated number of locals.
        Require(program_.HasGlobals(function.parm_start, function.locals) &&
                    program_.HasGlobals(function.parm_start, function.parm_word_count),
                "range of locals");
        return function;
    }

    Definitions ReadDefinitions(Table table, int word_count) const {
        ByteReader in = Open(table, kDefinitionBytes, "definition table");
        Definitions definitions;
        for (int index = 0; index < table.count; ++index) {
            const uint16_t type = in.U16();
            const progs_def_t def{.type = static_cast<ValueType>(type & ~kSaveFlag),
                                  .saved = (type & kSaveFlag) != 0,
                                  .word = in.U16(),
                                  .name = Name(in.I32())};
            // Compilers mark the end of a group with a void definition, which may lie just past the last word.
            const int size = def.type == ValueType::Void ? 0 : WordCount(def.type);
            // With 100 words, a vector may start at word 97 but not at 98, and a void definition
            // may stand at 100.
            Require(def.word + size <= word_count, "definition");
            definitions.all.push_back(def);
            // Stores an index and not a pointer, which the growth of the vector would leave
            // dangling.
            definitions.by_name.emplace(def.name, index);
        }
        return definitions;
    }

    const std::string& path_;
    ByteReader file_;
    Program& program_;
};

}  // namespace

// The program is built where it will stay, since its names point into its own string table.
std::shared_ptr<Program> PR_ReadProgram(const std::string& path, ByteSpan file) {
    auto program = std::make_shared<Program>();
    ProgramReader(path, file, *program).Read();
    return program;
}

const progs_def_t* Definitions::Find(std::string_view name) const {
    const auto found = by_name.find(name);
    return found == by_name.end() ? nullptr : &all[found->second];
}

// Matches only the word where a definition starts, so the middle of a vector is found only if it
// has a definition of its own. Where several start at one word, the first in the file wins.
const progs_def_t* Definitions::AtWord(int word) const {
    for (const progs_def_t& def : all) {
        if (def.word == word) return &def;
    }
    return nullptr;
}

// Returns number 0 for an unknown name, so a function that stands at 0 can't be told from a
// missing one.
func_t Program::FindFunction(std::string_view name) const {
    const auto found = functions_by_name.find(name);
    return {found == functions_by_name.end() ? 0 : found->second};
}
