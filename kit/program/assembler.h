// The untyped half of the program builder: words, symbols and statements, and the file that they make.
// Rules are written with kit/program/program.h and need nothing from here.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/bytes.h"

namespace kit::program {

// Numbered as in the file.
enum class Type { Void, String, Float, Vector, Entity, Field, Function };

// Load, Store and StorePointer each head a run of six: float, vector, string, entity, field, function.
// clang-format off
enum class Opcode : uint16_t {
    Done, MulF, MulV, MulFV, MulVF, Div, AddF, AddV, SubF, SubV,
    EqF, EqV, EqS, EqE, EqFunction, NeF, NeV, NeS, NeE, NeFunction, Le, Ge, Lt, Gt,
    Load = 24,
    Address = 30,
    Store = 31,
    StorePointer = 37,
    Return = 43, NotF, NotV, NotS, NotE, NotFunction, If, IfNot,
    Call = 51,  // Plus the number of arguments.
    State = 60, Goto, And, Or, BitAnd, BitOr,
};
// clang-format on

// Something that is known by name, and enters the program when it is first used.
struct Symbol {
    std::string name;
    Type type = Type::Void;
};

struct LocalWords;

// A value that a statement can name.
struct Slot {
    Type type = Type::Void;
    int word = 0;
    std::shared_ptr<LocalWords> lease;  // A local's words are free for other uses once the last lease is gone.
    bool expiring = false;              // Nothing will read it after the use at hand.
};

// Somewhere to read and write: the slot, or the named global, or a field of the entity that either of them holds.
struct Place {
    Type type = Type::Void;
    Slot slot;
    std::optional<Symbol> global;
    std::optional<Symbol> field;
    int component = 0;  // Of a vector.
};

// Mistakes in the rules throw std::logic_error.
class Assembler {
public:
    // The newest one that exists is the one that values and statements go into.
    Assembler();
    Assembler(const Assembler&) = delete;
    Assembler& operator=(const Assembler&) = delete;
    ~Assembler();
    static Assembler& Current();

    Slot Constant(float value);
    Slot Constant(Vec3 value);
    Slot Constant(std::string_view text);
    Slot Constant(Type type, int32_t bits);
    Slot FieldConstant(const Symbol& field, int component = 0);
    // A builtin's number is its whole definition; any other function is defined sooner or later.
    Slot FunctionConstant(const std::string& name, int builtin = 0);

    int GlobalWord(const Symbol& global);
    int FieldWord(const Symbol& field);
    void SetInitialValue(const Symbol& global, const Slot& constant);

    // Functions may be defined in the middle of one another. Returns the parameters.
    std::vector<Slot> BeginFunction(const std::string& name, std::string_view file, Type result,
                                    std::span<const Type> parms);
    void EndFunction();

    Slot NewLocal(Type type);
    Slot Read(const Place& place);
    void Write(const Place& place, const Slot& value);
    Slot Compute(Opcode op, Type result, const Slot& a, const Slot& b = {});
    Slot Call(const Slot& function, Type result, std::span<const Slot> arguments);
    void Return(const Slot& value);
    void State(const Slot& frame, const Slot& think);

    // Positions count from the start of the function. A jump goes nowhere until it is aimed.
    int Label();
    int Jump();
    int JumpUnless(const Slot& condition);
    void Aim(int jump, int label);
    bool TakeBackIfLast(int jump);

    struct Loop {
        std::vector<int> breaks, continues;
    };
    std::vector<Loop>& loops();

    Bytes Build(int definitions_crc);

private:
    struct Statement {
        Opcode op;
        int a = 0, b = 0, c = 0;
    };
    struct Definition {
        Symbol symbol;
        int word = 0;
        bool saved = false;
    };
    struct FunctionRecord {
        std::string name;
        std::string file;
        int word = 0;  // The global that holds its number.
        int builtin = 0;
        bool defined = false;
        int first_statement = 0;
        int locals = 0;
        std::vector<Type> parms;
    };
    struct Body {
        int function = 0;
        Type result = Type::Void;
        std::vector<Statement> statements;
        std::shared_ptr<std::vector<bool>> locals_taken = std::make_shared<std::vector<bool>>();
        std::vector<Loop> loops;
        Slot last_result;  // What the last statement computed, unless something may jump to just after it.
    };

    Body& body();
    int Emit(Opcode op, int a = 0, int b = 0, int c = 0);
    int WordOf(const Slot& slot);
    Slot Base(const Place& place);
    bool Redirect(const Slot& value, int word);
    int NewGlobal(const Symbol& symbol, bool saved);
    int FunctionNumber(const std::string& name);
    int StringOffset(std::string_view text);
    void DeclareFixed();
    static void Define(std::vector<Definition>& table, const Symbol& symbol, int word, bool saved);
    static const Definition* Find(const std::vector<Definition>& table, const Symbol& symbol);

    Assembler* outer_;
    std::vector<Body> bodies_;
    std::vector<Statement> statements_{{Opcode::Done}};
    std::vector<FunctionRecord> functions_{{.defined = true}};
    std::vector<Definition> global_defs_{{}};
    std::vector<Definition> field_defs_{{}};
    std::vector<int32_t> globals_;
    int field_words_ = 0;
    std::string strings_{'\0'};
    std::map<std::string, int, std::less<>> string_offsets_;
    std::map<std::vector<int32_t>, int> constants_;  // By type and bits.
};

}  // namespace kit::program
