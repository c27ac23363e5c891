// The operators of game logic's values.
#include "kit/program/values.h"

namespace kit::program {
namespace {

// The operators below name an opcode and pass their operands' slots here. Result gives the type of
// the value produced, which can differ from that of the operands, as when two vectors are
// compared. A unary operator leaves `b` an empty slot.
template <typename Result>
Result Compute(Opcode op, const Slot& a, const Slot& b = {}) {
    // The Value takes over the slot that Compute returns as its local, so no further assignment is
    // needed.
    return Result(Assembler::Current().Compute(op, Result::kType, a, b));
}

}  // namespace

// Out of line, because they make and unmake a great many members.
FixedFields::FixedFields(const Slot& entity) : entity(entity) {}
FixedFields::~FixedFields() = default;

// Runs while the members of FixedFields are being initialized and reads `entity`, which must
// therefore stay declared ahead of them. It only describes the place; reading or assigning the Ref
// is what asks the assembler for a load or store.
Place FixedFields::FieldOf(Type type, const char* name) const {
    return {.type = type, .slot = entity, .field = Symbol{name, type}};
}

// A branch looks at the bits of one word, which is not enough for a vector or a text.
Condition::Condition(const Slot& value) : slot(value) {
    // The first `!` tests all three components and gives a Float, and the second turns the answer
    // round. {0, 0, 8} becomes 0 and then 1, although its first word alone would read as false.
    if (value.type == Type::Vector) slot = FloatIn(!!VectorIn(value)).slot;
    // A string's word says where the text is, not whether it has any characters, so the text
    // itself has to be tested.
    if (value.type == Type::String) slot = FloatIn(!!StringIn(value)).slot;
}

// Taking Conditions lets the two sides differ in type, such as an entity and a Float, since each
// has already been reduced to one testable word.
Float operator&&(const Condition& a, const Condition& b) { return Compute<Float>(Opcode::And, a.slot, b.slot); }
Float operator||(const Condition& a, const Condition& b) { return Compute<Float>(Opcode::Or, a.slot, b.slot); }
Float operator+(FloatIn a, FloatIn b) { return Compute<Float>(Opcode::AddF, a.slot, b.slot); }
Float operator-(FloatIn a, FloatIn b) { return Compute<Float>(Opcode::SubF, a.slot, b.slot); }
Float operator*(FloatIn a, FloatIn b) { return Compute<Float>(Opcode::MulF, a.slot, b.slot); }
Float operator/(FloatIn a, FloatIn b) { return Compute<Float>(Opcode::Div, a.slot, b.slot); }
// Works on the whole-number parts and gives the shared bits, not 1: 520 & 512 is 512. Test the
// result for zero rather than comparing it with 1.
Float operator&(FloatIn a, FloatIn b) { return Compute<Float>(Opcode::BitAnd, a.slot, b.slot); }
Float operator|(FloatIn a, FloatIn b) { return Compute<Float>(Opcode::BitOr, a.slot, b.slot); }
Float operator<(FloatIn a, FloatIn b) { return Compute<Float>(Opcode::Lt, a.slot, b.slot); }
Float operator>(FloatIn a, FloatIn b) { return Compute<Float>(Opcode::Gt, a.slot, b.slot); }
Float operator<=(FloatIn a, FloatIn b) { return Compute<Float>(Opcode::Le, a.slot, b.slot); }
Float operator>=(FloatIn a, FloatIn b) { return Compute<Float>(Opcode::Ge, a.slot, b.slot); }
Vector operator+(VectorIn a, VectorIn b) { return Compute<Vector>(Opcode::AddV, a.slot, b.slot); }
Vector operator-(VectorIn a, VectorIn b) { return Compute<Vector>(Opcode::SubV, a.slot, b.slot); }
// The opcode fixes which side is the vector, so this and the next operator keep their operands in
// written order.
Vector operator*(VectorIn a, FloatIn b) { return Compute<Vector>(Opcode::MulVF, a.slot, b.slot); }
Vector operator*(FloatIn a, VectorIn b) { return Compute<Vector>(Opcode::MulFV, a.slot, b.slot); }
Float operator==(FloatIn a, FloatIn b) { return Compute<Float>(Opcode::EqF, a.slot, b.slot); }
Float operator!=(FloatIn a, FloatIn b) { return Compute<Float>(Opcode::NeF, a.slot, b.slot); }
Float operator==(VectorIn a, VectorIn b) { return Compute<Float>(Opcode::EqV, a.slot, b.slot); }
Float operator!=(VectorIn a, VectorIn b) { return Compute<Float>(Opcode::NeV, a.slot, b.slot); }
Float operator==(StringIn a, StringIn b) { return Compute<Float>(Opcode::EqS, a.slot, b.slot); }
// Only zero means equal, so `(a != b) == 1` would miss texts that sort the other way.
Float operator!=(StringIn a, StringIn b) { return Compute<Float>(Opcode::NeS, a.slot, b.slot); }
Float operator==(EntityIn a, EntityIn b) { return Compute<Float>(Opcode::EqE, a.slot, b.slot); }
Float operator!=(EntityIn a, EntityIn b) { return Compute<Float>(Opcode::NeE, a.slot, b.slot); }
Float operator==(CallbackIn a, CallbackIn b) { return Compute<Float>(Opcode::EqFunction, a.slot, b.slot); }
Float operator!=(CallbackIn a, CallbackIn b) { return Compute<Float>(Opcode::NeFunction, a.slot, b.slot); }

Float operator!(FloatIn a) { return Compute<Float>(Opcode::NotF, a.slot); }
Float operator!(VectorIn a) { return Compute<Float>(Opcode::NotV, a.slot); }
Float operator!(StringIn a) { return Compute<Float>(Opcode::NotS, a.slot); }
Float operator!(EntityIn a) { return Compute<Float>(Opcode::NotE, a.slot); }
Float operator!(CallbackIn a) { return Compute<Float>(Opcode::NotFunction, a.slot); }

// Subtracting from 0 turns 0 into plain 0. Flipping the sign would give -0, whose bits are not all
// zero and would pass a branch as true.
Float operator-(FloatIn a) { return 0 - a; }
Vector operator-(VectorIn a) { return Vec3{} - a; }
// Divides once and then scales: {8, 0, 4} / 4 becomes {8, 0, 4} * 0.25, or {2, 0, 1}. The
// reciprocal is rounded first, so dividing by 3 can differ in the last digit from dividing each
// component.
Vector operator/(VectorIn a, FloatIn b) { return a * (1 / b); }
// Multiplies two vectors into one Float: {1, 2, 3} and {4, 5, 6} give 4 + 10 + 18 = 32.
Float Dot(VectorIn a, VectorIn b) { return Compute<Float>(Opcode::MulV, a.slot, b.slot); }

}  // namespace kit::program
