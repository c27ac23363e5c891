// Branches, loops and returns.
#include "kit/program/program.h"

#include <stdexcept>

namespace kit::program {
namespace {

Assembler& Out() { return Assembler::Current(); }

void AimHere(const std::vector<int>& jumps) {
    for (const int jump : jumps) Out().Aim(jump, Out().Label());
}

void Repeat(const std::function<Condition()>& condition, const Block& body, const Block& step) {
    const int top = Out().Label();
    const int test = Out().JumpUnless(condition().slot);
    Out().loops().push_back({.breaks = {test}});
    body();
    AimHere(Out().loops().back().continues);
    step();
    Out().Aim(Out().Jump(), top);
    AimHere(Out().loops().back().breaks);
    Out().loops().pop_back();
}

Assembler::Loop& InnermostLoop() {
    if (Out().loops().empty()) throw std::logic_error("game logic: Break or Continue stands outside any loop");
    return Out().loops().back();
}

}  // namespace

// The next condition is worked out before its ElseIf is called, so each branch has to end in a jump over the rest
// before it is known whether there is any.
Branches& Branches::ElseIf(const Condition& condition, const Block& then) {
    last_test_ = Out().JumpUnless(condition.slot);
    then();
    exits_.push_back(Out().Jump());
    AimHere({last_test_});
    return *this;
}

Branches::~Branches() {
    if (std::uncaught_exceptions() > 0) return;
    if (Out().TakeBackIfLast(exits_.back())) exits_.back() = last_test_;
    AimHere(exits_);
}

void While(const std::function<Condition()>& condition, const Block& body) {
    Repeat(condition, body, [] {});
}

void For(FloatIn first, FloatIn end, const std::function<void(const Float&)>& body) {
    const Float counter = first;
    Repeat([&] { return counter < end; }, [&] { body(counter); }, [&] { counter += 1; });
}

void ForChain(EntityIn first, const std::function<void(const Entity&)>& body) {
    const Entity link = first;
    const Entity next;
    // The body may search again, which would relink the entity at hand.
    Repeat([&] { return Condition(link); },
           [&] {
               next = link->chain;
               body(link);
           },
           [&] { link = next; });
}

void Break() { InnermostLoop().breaks.push_back(Out().Jump()); }
void Continue() { InnermostLoop().continues.push_back(Out().Jump()); }

void Return() { Out().Return({}); }
void Return(FloatIn value) { Out().Return(value.slot); }
void Return(VectorIn value) { Out().Return(value.slot); }
void Return(StringIn value) { Out().Return(value.slot); }
void Return(EntityIn value) { Out().Return(value.slot); }
void Return(CallbackIn value) { Out().Return(value.slot); }

void Animate(FloatIn frame, CallbackIn next) { Out().State(frame.slot, next.slot); }

}  // namespace kit::program
