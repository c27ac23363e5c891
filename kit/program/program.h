// Game-logic programs, written in C++. The C++ runs once, and what it does to these values becomes the bytecode:
//
//     using namespace kit::program;
//     const Field<Float> charges{"charges"};
//     const Function<void(Entity, Float)> Heal{"Heal"};
//
//     ProgramBuilder program;
//     Define(Heal, [](Entity patient, Float amount) {
//         patient->health += amount;
//         If(patient->health > 100, [&] { patient->health = 100; });
//     });
//     Define("item_tonic", [] {
//         builtin::SetOrigin(self, self->origin + Vec3{0, 0, 8});
//         self[charges] = 3;
//         self->solid = Solidity::Trigger;
//         self->touch = Define("TouchTonic", [] {
//             Heal(other, 25);
//             self[charges] -= 1;
//             If(!self[charges], [] { builtin::Remove(self); });
//         });
//     });
//     kit::Save("progs.dat", program.Build());
//
// The builtins are declared in kit/program/builtins.h.
// A plain C++ function over these values is expanded wherever it is called, and a C++ `if` or `for` chooses what goes
// into the program. As in C++, the order in which the operands of one expression are worked out is not fixed.
#pragma once

#include <array>
#include <functional>
#include <utility>

#include "kit/program/values.h"

namespace kit::program {

// While one exists, functions are defined into it. The entry points that it is not given do nothing.
class ProgramBuilder {
public:
    // A field or global enters the program when it is first used. These are for the ones that only a map or the engine
    // touches, and for programs that must agree on the order of their fields.
    template <typename... V>
    void Declare(const Field<V>&... fields) {
        (assembler_.FieldWord(fields.symbol), ...);
    }
    template <typename V>
    void Declare(const Global<V>& global) {
        assembler_.GlobalWord(*global.place().global);
    }
    template <typename V>
    void Declare(const Global<V>& global, In<V::kType> initial_constant) {
        assembler_.SetInitialValue(*global.place().global, initial_constant.slot);
    }

    Bytes Build(int definitions_crc = 5927) { return assembler_.Build(definitions_crc); }

private:
    Assembler assembler_;
};

template <typename V>
inline constexpr Type kTypeOf = V::kType;
template <>
inline constexpr Type kTypeOf<void> = Type::Void;

template <typename Signature>
struct Function;

// Function<Float(Vector)> is one that the program defines, before or after its first use;
// with a number as well, it is the engine's builtin of that number.
template <typename Result, typename... Parms>
struct Function<Result(Parms...)> {
    static constexpr Type kConstantType = Type::Function;

    Slot Constant() const { return Assembler::Current().FunctionConstant(name, builtin); }

    // The builtins that join texts take further strings after their last parameter.
    template <Readable<Type::String>... More>
    Result operator()(In<Parms::kType>... arguments, const More&... more) const {
        const std::array<Slot, sizeof...(Parms) + sizeof...(More)> slots{arguments.slot..., StringIn(more).slot...};
        return static_cast<Result>(Assembler::Current().Call(Constant(), kTypeOf<Result>, slots));
    }

    std::string name;
    int builtin = 0;
};

using Procedure = Function<void()>;

// The body takes the parameters, and gives its result to Return or simply returns it.
template <typename Result, typename... Parms, typename Body>
void Define(const Function<Result(Parms...)>& function, Body body, const char* file = __builtin_FILE()) {
    Assembler& assembler = Assembler::Current();
    const std::array<Type, sizeof...(Parms)> types{Parms::kType...};
    const std::vector<Slot> parms = assembler.BeginFunction(function.name, file, kTypeOf<Result>, types);
    [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
        if constexpr (std::is_void_v<std::invoke_result_t<Body, Parms...>>) {
            body(Parms(parms[kIndex])...);
        } else {
            assembler.Return(In<Result::kType>(body(Parms(parms[kIndex])...)).slot);
        }
    }(std::index_sequence_for<Parms...>{});
    assembler.EndFunction();
}

template <typename Signature = void(), typename Body>
Function<Signature> Define(std::string name, Body body, const char* file = __builtin_FILE()) {
    const Function<Signature> function{std::move(name)};
    Define(function, body, file);
    return function;
}

// Function values that are no function of the program.
struct SpecialCallback {
    static constexpr Type kConstantType = Type::Function;
    Slot Constant() const { return Assembler::Current().Constant(Type::Function, number); }

    int number;
};
inline constexpr SpecialCallback kNoCallback{0};
inline constexpr SpecialCallback kEngineCallback{-120};

using Block = std::function<void()>;

// The branches of one If, which close when the statement ends.
class Branches {
public:
    Branches(const Condition& condition, const Block& then) { ElseIf(condition, then); }
    Branches(const Branches&) = delete;
    Branches& operator=(const Branches&) = delete;
    ~Branches();

    Branches& ElseIf(const Condition& condition, const Block& then);
    void Else(const Block& otherwise) { otherwise(); }

private:
    int last_test_ = 0;
    std::vector<int> exits_;
};

// If(a, [&] { ... }).ElseIf(b, [&] { ... }).Else([&] { ... });
inline Branches If(const Condition& condition, const Block& then) { return {condition, then}; }

// While([&] { return i < 10; }, [&] { ... });
void While(const std::function<Condition()>& condition, const Block& body);
// Counts from `first` up to, and without, `end`.
void For(FloatIn first, FloatIn end, const std::function<void(const Float&)>& body);
// Walks a list that the find builtins have linked through `chain`.
void ForChain(EntityIn first, const std::function<void(const Entity&)>& body);
void Break();
void Continue();

void Return();
void Return(FloatIn value);
void Return(VectorIn value);
void Return(StringIn value);
void Return(EntityIn value);
void Return(CallbackIn value);

// Self shows the frame, and thinks `next` a tenth of a second from now.
void Animate(FloatIn frame, CallbackIn next);

// The globals that the engine reads and writes.
struct FixedGlobals {
#define KIT_MEMBER(type, name, word) const Global<Value<Type::type>> name{#name};
    KIT_FIXED_GLOBALS(KIT_MEMBER)
#undef KIT_MEMBER

    Global<Float> spawn_parm(int index) const { return Global<Float>("spawn_parm" + std::to_string(index)); }
};
inline const FixedGlobals globals;
inline const Global<Entity> self{"self"}, other{"other"}, world{"world"};

// The engine's fields, for the builtins that search by one: `fields.classname`.
struct FixedFieldNames {
#define KIT_MEMBER(type, name, word) const Field<Value<Type::type>> name{#name};
    KIT_FIXED_FIELDS(KIT_MEMBER)
#undef KIT_MEMBER
};
inline const FixedFieldNames fields;

// What the server runs: `Define(entry::StartFrame, [] { ... })`.
namespace entry {
inline const Procedure StartFrame{"StartFrame"}, PlayerPreThink{"PlayerPreThink"}, PlayerPostThink{"PlayerPostThink"},
    ClientKill{"ClientKill"}, ClientConnect{"ClientConnect"}, PutClientInServer{"PutClientInServer"},
    ClientDisconnect{"ClientDisconnect"}, SetNewParms{"SetNewParms"}, SetChangeParms{"SetChangeParms"};
}  // namespace entry

}  // namespace kit::program
