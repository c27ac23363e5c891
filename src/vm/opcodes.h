// The instruction set. A statement's operands a, b and c name words of the globals, except for branch distances.
#pragma once

#include <cstdint>

// The opcodes in the order of their numbers: the name in the code, the name in a trace, and what the three operands
// are. A row without a remark does what the row above it does, for another type.
// clang-format off
#define PR_OPCODES(X) \
    X(Done,      "DONE",       Result, None,   None)   /* as Return */                                 \
    X(MulF,      "MUL_F",      Word,   Word,   Word)   /* c = a * b */                                 \
    X(MulV,      "MUL_V",      Vector, Vector, Word)   /* c = the dot product */                       \
    X(MulFV,     "MUL_FV",     Word,   Vector, Vector) /* c = a * b */                                 \
    X(MulVF,     "MUL_VF",     Vector, Word,   Vector) /* c = a * b */                                 \
    X(Div,       "DIV",        Word,   Word,   Word)   /* c = a / b */                                 \
    X(AddF,      "ADD_F",      Word,   Word,   Word)   /* c = a + b */                                 \
    X(AddV,      "ADD_V",      Vector, Vector, Vector)                                                 \
    X(SubF,      "SUB_F",      Word,   Word,   Word)   /* c = a - b */                                 \
    X(SubV,      "SUB_V",      Vector, Vector, Vector)                                                 \
    X(EqF,       "EQ_F",       Word,   Word,   Word)   /* c = 1 if a equals b, else 0 */               \
    X(EqV,       "EQ_V",       Vector, Vector, Word)                                                   \
    X(EqS,       "EQ_S",       Word,   Word,   Word)   /* compares the texts */                        \
    X(EqE,       "EQ_E",       Word,   Word,   Word)   /* compares the bits */                         \
    X(EqFnc,     "EQ_FNC",     Word,   Word,   Word)                                                   \
    X(NeF,       "NE_F",       Word,   Word,   Word)   /* c = 1 if a differs from b, else 0 */         \
    X(NeV,       "NE_V",       Vector, Vector, Word)                                                   \
    X(NeS,       "NE_S",       Word,   Word,   Word)   /* c = -1, 0 or 1 as the texts sort */          \
    X(NeE,       "NE_E",       Word,   Word,   Word)                                                   \
    X(NeFnc,     "NE_FNC",     Word,   Word,   Word)                                                   \
    X(Le,        "LE",         Word,   Word,   Word)   /* c = a <= b */                                \
    X(Ge,        "GE",         Word,   Word,   Word)                                                   \
    X(Lt,        "LT",         Word,   Word,   Word)                                                   \
    X(Gt,        "GT",         Word,   Word,   Word)                                                   \
    X(LoadF,     "INDIRECT",   Word,   Word,   Word)   /* c = field b of entity a */                   \
    X(LoadV,     "INDIRECT",   Word,   Word,   Vector)                                                 \
    X(LoadS,     "INDIRECT",   Word,   Word,   Word)                                                   \
    X(LoadEnt,   "INDIRECT",   Word,   Word,   Word)                                                   \
    X(LoadFld,   "INDIRECT",   Word,   Word,   Word)                                                   \
    X(LoadFnc,   "INDIRECT",   Word,   Word,   Word)                                                   \
    X(Address,   "ADDRESS",    Word,   Word,   Word)   /* c = a pointer to field b of entity a */      \
    X(StoreF,    "STORE_F",    Word,   Word,   None)   /* b = a */                                     \
    X(StoreV,    "STORE_V",    Vector, Vector, None)                                                   \
    X(StoreS,    "STORE_S",    Word,   Word,   None)                                                   \
    X(StoreEnt,  "STORE_ENT",  Word,   Word,   None)                                                   \
    X(StoreFld,  "STORE_FLD",  Word,   Word,   None)                                                   \
    X(StoreFnc,  "STORE_FNC",  Word,   Word,   None)                                                   \
    X(StorePF,   "STOREP_F",   Word,   Word,   None)   /* what b points to = a */                      \
    X(StorePV,   "STOREP_V",   Vector, Word,   None)                                                   \
    X(StorePS,   "STOREP_S",   Word,   Word,   None)                                                   \
    X(StorePEnt, "STOREP_ENT", Word,   Word,   None)                                                   \
    X(StorePFld, "STOREP_FLD", Word,   Word,   None)                                                   \
    X(StorePFnc, "STOREP_FNC", Word,   Word,   None)                                                   \
    X(Return,    "RETURN",     Result, None,   None)   /* leaves the function with a as its result */  \
    X(NotF,      "NOT_F",      Word,   None,   Word)   /* c = 1 if a is 0, else 0 */                   \
    X(NotV,      "NOT_V",      Vector, None,   Word)                                                   \
    X(NotS,      "NOT_S",      Word,   None,   Word)   /* the null string or an empty text */          \
    X(NotEnt,    "NOT_ENT",    Word,   None,   Word)   /* the world */                                 \
    X(NotFnc,    "NOT_FNC",    Word,   None,   Word)                                                   \
    X(If,        "IF",         Word,   Branch, None)   /* goes b statements on if a has any bit set */ \
    X(IfNot,     "IFNOT",      Word,   Branch, None)                                                   \
    X(Call0,     "CALL0",      Word,   None,   None)   /* calls a with this many arguments */          \
    X(Call1,     "CALL1",      Word,   None,   None)                                                   \
    X(Call2,     "CALL2",      Word,   None,   None)                                                   \
    X(Call3,     "CALL3",      Word,   None,   None)                                                   \
    X(Call4,     "CALL4",      Word,   None,   None)                                                   \
    X(Call5,     "CALL5",      Word,   None,   None)                                                   \
    X(Call6,     "CALL6",      Word,   None,   None)                                                   \
    X(Call7,     "CALL7",      Word,   None,   None)                                                   \
    X(Call8,     "CALL8",      Word,   None,   None)                                                   \
    X(State,     "STATE",      Word,   Word,   None)   /* self shows frame a and thinks b soon */      \
    X(Goto,      "GOTO",       Branch, None,   None)   /* goes a statements on */                      \
    X(And,       "AND",        Word,   Word,   Word)   /* c = a && b */                                \
    X(Or,        "OR",         Word,   Word,   Word)   /* c = a || b */                                \
    X(BitAnd,    "BITAND",     Word,   Word,   Word)   /* c = a & b, of the whole parts */             \
    X(BitOr,     "BITOR",      Word,   Word,   Word)   /* c = a | b */
// clang-format on

enum class Op : uint16_t {
#define PR_OPCODE_NAME(name, text, a, b, c) name,
    PR_OPCODES(PR_OPCODE_NAME)
#undef PR_OPCODE_NAME
    // No file holds this one: the loader puts it in the place of a statement that is unsafe to run.
    Invalid,
};

enum class Operand : uint8_t {
    None,
    Word,
    Vector,
    Result,  // A word or a vector; three words are read either way.
    Branch,
};

struct OpcodeInfo {
    const char* name;
    Operand a, b, c;
};

inline constexpr OpcodeInfo kOpcodes[] = {
#define PR_OPCODE_INFO(name, text, a, b, c) {text, Operand::a, Operand::b, Operand::c},
    PR_OPCODES(PR_OPCODE_INFO)
#undef PR_OPCODE_INFO
};

// Null for a number that is no opcode.
constexpr const OpcodeInfo* FindOpcode(Op op) { return op < Op::Invalid ? &kOpcodes[static_cast<int>(op)] : nullptr; }

struct progs_statement_t {
    Op op = Op::Invalid;
    int16_t a = 0, b = 0, c = 0;
};
