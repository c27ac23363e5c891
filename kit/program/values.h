// Game logic's values as C++ values. Using one adds statements to the function that is being defined.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "kit/program/assembler.h"
#include "kit/program/layout.h"

namespace kit::program {

template <Type T>
class Ref;
template <Type T>
class Value;
template <typename V>
struct Field;
struct FixedFields;

// Variables. Each is a local of the function being defined, and starts as zero unless it is given a value.
using Float = Value<Type::Float>;
using Vector = Value<Type::Vector>;
using String = Value<Type::String>;
using Entity = Value<Type::Entity>;
using AnyField = Value<Type::Field>;
using Callback = Value<Type::Function>;

template <Type T>
struct In;

// An == here would have the compiler weigh the operators below, whose parameters depend on these very concepts.
template <Type A, Type B>
concept Same = std::same_as<In<A>, In<B>>;

// C++ constants, and the declarations of fields and functions, that can stand for a value of type T.
template <typename S, Type T>
concept Literal =
    (Same<T, Type::Float> && (std::is_arithmetic_v<S> || std::is_enum_v<S>)) ||
    (Same<T, Type::Vector> && std::same_as<S, Vec3>) ||
    (Same<T, Type::String> && std::convertible_to<const S&, std::string_view>) || Same<T, S::kConstantType>;

template <typename S, Type T>
concept Readable = Literal<std::remove_cvref_t<S>, T> || std::same_as<std::remove_cvref_t<S>, In<T>> ||
                   Same<T, std::remove_cvref_t<S>::kType>;

// A parameter that is only read. It takes a variable, a global, a field or a C++ constant of the right kind.
template <Type T>
struct In {
    explicit In(Slot value) : slot(std::move(value)) {}
    // One that has a name may be read again.
    In(const In& named) : slot(named.slot) { slot.expiring = false; }
    In(In&&) = default;
    In(const Ref<T>& ref) : slot(Assembler::Current().Read(ref.place())) {}
    template <std::same_as<Value<T>> Temporary>
    In(Temporary&& value) : slot(Assembler::Current().Read(value.place())) {
        slot.expiring = true;
    }

    template <Literal<T> S>
    In(const S& literal) {
        if constexpr (T == Type::Float) {
            slot = Assembler::Current().Constant(static_cast<float>(literal));
        } else if constexpr (T == Type::Vector || T == Type::String) {
            slot = Assembler::Current().Constant(literal);
        } else {
            slot = literal.Constant();
        }
    }

    Slot slot;
};

using FloatIn = In<Type::Float>;
using VectorIn = In<Type::Vector>;
using StringIn = In<Type::String>;
using EntityIn = In<Type::Entity>;
using CallbackIn = In<Type::Function>;

// A global, a field or a vector's component. Like a C++ reference, a copy of it names the same place, and assigning
// to it stores there. So `auto h = self->health` follows the field, while `Float h = self->health` takes its value.
template <Type T>
class Ref {
public:
    static constexpr Type kType = T;

    explicit Ref(Place place) : place_(std::move(place)) {}
    Ref(const Ref&) = default;

    void operator=(const Ref& value) const { Assign(value); }
    template <Readable<T> Source>
    void operator=(Source&& value) const {
        Assign(std::forward<Source>(value));
    }

    void operator+=(In<T> value) const { Assign(*this + value); }
    void operator-=(In<T> value) const { Assign(*this - value); }
    void operator*=(FloatIn factor) const { Assign(*this * factor); }
    void operator/=(FloatIn divisor) const { Assign(*this / divisor); }

    // Of a Float that holds bits.
    void operator|=(FloatIn bits) const { Assign(*this | bits); }
    void operator&=(In<T> bits) const { Assign(*this & bits); }
    void Clear(In<T> bits) const { *this -= *this & bits; }

    // Of a Vector.
    Ref<Type::Float> x() const { return Component(0); }
    Ref<Type::Float> y() const { return Component(1); }
    Ref<Type::Float> z() const { return Component(2); }

    // Of an Entity: `self->health` for the engine's fields, `self[armed]` for the program's own.
    FixedFields operator->() const;
    template <typename V>
    Ref<V::kType> operator[](const Field<V>& field) const {
        static_assert(T == Type::Entity);
        return Ref<V::kType>({.type = V::kType, .slot = In<T>(*this).slot, .field = field.symbol});
    }

    // Of a Callback.
    void operator()() const {
        static_assert(T == Type::Function);
        Assembler::Current().Call(In<T>(*this).slot, Type::Void, {});
    }

    const Place& place() const { return place_; }

protected:
    void Assign(In<T> value) const { Assembler::Current().Write(place_, value.slot); }

private:
    Ref<Type::Float> Component(int axis) const {
        static_assert(T == Type::Vector);
        Place component = place_;
        component.type = Type::Float;
        component.component = axis;
        return Ref<Type::Float>(std::move(component));
    }

    Place place_;
};

template <Type T>
class Value : public Ref<T> {
public:
    Value()
        : Value(
              In<T>(T == Type::Vector ? Assembler::Current().Constant(Vec3{}) : Assembler::Current().Constant(T, 0))) {}
    Value(const Value& other) : Value(In<T>(other)) {}
    Value(Value&& other) noexcept : Ref<T>(other) {}
    template <Readable<T> Source>
    Value(Source&& source) : Value(Assembler::Current().NewLocal(T)) {
        this->Assign(std::forward<Source>(source));
    }
    Value(FloatIn x, FloatIn y, FloatIn z) : Value(Assembler::Current().NewLocal(T)) {
        this->x() = x;
        this->y() = y;
        this->z() = z;
    }
    // Takes over a local.
    explicit Value(Slot local) : Ref<T>({.type = T, .slot = std::move(local)}) {}

    using Ref<T>::operator=;
    void operator=(const Value& value) const { this->Assign(value); }
};

// Declarations are only names, so they can be constants that several files and programs share.

// A global starts as zero, or as ProgramBuilder::Declare says, and is kept in savegames.
template <typename V>
struct Global : Ref<V::kType> {
    explicit Global(std::string name)
        : Ref<V::kType>({.type = V::kType, .global = Symbol{std::move(name), V::kType}}) {}
    Global(const Global&) = default;

    using Ref<V::kType>::operator=;
    void operator=(const Global& value) const { this->Assign(value); }
};

template <typename V>
struct Field {
    static constexpr Type kConstantType = Type::Field;

    explicit Field(std::string name) : symbol{std::move(name), V::kType} {}
    Slot Constant() const { return Assembler::Current().FieldConstant(symbol); }

    Symbol symbol;
};

// What `entity->` leads to.
struct FixedFields {
    explicit FixedFields(const Slot& entity);
    ~FixedFields();
    const FixedFields* operator->() const { return this; }

    const Slot entity;
#define KIT_MEMBER(type, name, word) const Ref<Type::type> name{FieldOf(Type::type, #name)};
    KIT_FIXED_FIELDS(KIT_MEMBER)
#undef KIT_MEMBER

private:
    Place FieldOf(Type type, const char* name) const;
};

template <Type T>
FixedFields Ref<T>::operator->() const {
    static_assert(T == Type::Entity);
    return FixedFields(In<T>(*this).slot);
}

// Anything that can be tested. False are 0, the zero vector, an empty text, the world and no function.
struct Condition {
    template <Type T>
    Condition(const Ref<T>& value) : Condition(In<T>(value).slot) {}
    template <Type T>
    Condition(const In<T>& value) : Condition(value.slot) {}
    template <std::same_as<bool> Bool>
    Condition(Bool value) : Condition(FloatIn(value).slot) {}
    explicit Condition(const Slot& value);

    Slot slot;
};

// Both sides are always worked out. Where the right one must wait for the left, nest two Ifs.
Float operator&&(const Condition& a, const Condition& b);
Float operator||(const Condition& a, const Condition& b);
Float operator!(FloatIn a);
Float operator!(VectorIn a);
Float operator!(StringIn a);
Float operator!(EntityIn a);
Float operator!(CallbackIn a);

Float operator+(FloatIn a, FloatIn b);
Float operator-(FloatIn a, FloatIn b);
Float operator*(FloatIn a, FloatIn b);
Float operator/(FloatIn a, FloatIn b);
Float operator&(FloatIn a, FloatIn b);
Float operator|(FloatIn a, FloatIn b);
Float operator-(FloatIn a);

Vector operator+(VectorIn a, VectorIn b);
Vector operator-(VectorIn a, VectorIn b);
Vector operator*(VectorIn a, FloatIn b);
Vector operator*(FloatIn a, VectorIn b);
Vector operator/(VectorIn a, FloatIn b);
Vector operator-(VectorIn a);
Float Dot(VectorIn a, VectorIn b);

Float operator<(FloatIn a, FloatIn b);
Float operator>(FloatIn a, FloatIn b);
Float operator<=(FloatIn a, FloatIn b);
Float operator>=(FloatIn a, FloatIn b);
Float operator==(FloatIn a, FloatIn b);
Float operator!=(FloatIn a, FloatIn b);
Float operator==(VectorIn a, VectorIn b);
Float operator!=(VectorIn a, VectorIn b);
Float operator==(StringIn a, StringIn b);
Float operator!=(StringIn a, StringIn b);  // -1, 0 or 1, as the texts sort.
Float operator==(EntityIn a, EntityIn b);
Float operator!=(EntityIn a, EntityIn b);
Float operator==(CallbackIn a, CallbackIn b);
Float operator!=(CallbackIn a, CallbackIn b);

}  // namespace kit::program
