// Programs written with the kit compute what they say.
#include "tests/vm/vm_test.h"

namespace {

using BuilderTest = VmTest;

TEST_F(BuilderTest, OperatorsComputeOnEveryType) {
    std::vector<float> expected;
    // Works at two times: it writes a Note into the program being built and stores the expected
    // number on the C++ side. Both lists grow in the same order and can be compared whole after
    // the run.
    const auto expect = [&](FloatIn value, float result) {
        Note(value);
        expected.push_back(result);
    };
    // Named before its body exists, because the body compares a callback with Main itself.
    const Procedure Main{"Main"};
    Define(Main, [&] {
        const Float six = 6, four = 4, zero;
        expect((six + four) * six - four / 8, 59.5f);
        expect(-six, -6);
        expect((six & 3) + (six | 9) * 10, 152);
        // Each comparison is weighted with its own power of two, so the sum shows which of them
        // were true. Here > gives 2 and <= gives 4, which makes 6. The lines below use the same
        // scheme.
        expect((six < four) + (six > four) * 2 + (six <= 6) * 4 + (six >= 7) * 8, 6);
        expect((six == 6) + (six != 6) * 2 + (!six) * 4 + (!zero) * 8, 9);
        // No entity has been set as self in this run, so it is the world and counts as false.
        expect((six && zero) + (six || zero) * 2 + (six && self) * 4, 2);

        const Vector v(six, four, 1);
        expect(Dot(v, Vec3{1, 10, 100}), 146);
        expect((v == Vec3{6, 4, 1}) + (v != Vec3{6, 4, 2}) * 2 + (!v) * 4 + (Vector(0, 0, 1) && six) * 8, 11);
        // Works out to (1 + 2 - 0.5) / 0.5 = 5 times v, which is 30, 20, 5.
        NoteVector((v + v * 2 - 0.5f * v) / 0.5f);

        const String pear = "pear";
        expect((pear == "pear") + (!pear) * 2 + (!String("")) * 4, 5);
        // Unlike the other types, unequal strings give the sign of the comparison and not 1.
        // "pear" sorts before "plum", so the result is -1. It counts as true but must not be
        // weighted or added up like the others.
        expect(pear != "plum", -1);

        const Entity thing = builtin::Spawn();
        expect((thing == world) + (thing != self) * 2 + (!thing) * 4 + (!world) * 8, 10);
        const Callback callback = Main;
        expect((callback == Main) + (callback != kNoCallback) * 2 + (!callback) * 4, 3);
    });
    StartServer();
    Call("Main");
    EXPECT_EQ(notes, expected);
    EXPECT_THAT(vectors, ElementsAre(Vec3{30, 20, 5}));
}

TEST_F(BuilderTest, BranchesAndLoopsGoWhereTheySay) {
    Define("Main", [] {
        For(0, 10, [](const Float& i) {
            // Continue skips the Note(100) below as well, so 1 leaves no trace in the list, and
            // Break ends the loop before 4 is noted. That leaves 0, 100, -2, 100, 3, 100.
            If(i == 1, Continue).ElseIf(i == 4, Break).ElseIf(i == 2, [] { Note(-2); }).Else([&] { Note(i); });
            If(i > 2, [&] { If(i > 9, [] { Note(-9); }); });
            Note(100);
        });
        Float n = 40;
        // Halves 40 to 20 and then to 10, where the condition fails. The Return that follows keeps
        // the -1 out of the notes.
        While([&] { return n > 10; }, [&] { n /= 2; });
        If(n == 10, [&] {
            Note(n);
            Return();
        });
        Note(-1);
    });
    StartServer();
    Call("Main");
    EXPECT_THAT(notes, ElementsAre(0, 100, -2, 100, 3, 100, 10));
}

TEST_F(BuilderTest, CallsKeepTheirArgumentsAndLocalsApart) {
    // Declared here and defined after Main, so Main can call a function whose body is still to
    // come.
    const Function<Float(Float)> Fib{"Fib"};
    const auto Mix =
        Define<Vector(Float, Vector, Float)>("Mix", [](Float a, Vector v, Float b) { return v * a + Vector(b, 0, 0); });
    Define("Main", [&] {
        const Float kept = 7;
        // The inner Mix gives (2, 4, 6) + (1, 0, 0) = (3, 4, 6). With Fib(10) = 55 and Fib(7) = 13
        // the outer one gives (165 + 13, 220, 330). Arguments already worked out must outlast the
        // calls that produce the later ones.
        NoteVector(Mix(Fib(10), Mix(2, Vec3{1, 2, 3}, 1), Fib(kept)));
        Note(kept);
        NoteText("a", String("b"), "c");
    });
    Define(Fib, [&](Float n) {
        If(n < 2, [&] { Return(n); });
        // Both n and the result of the first call are needed after another call of the same
        // function, so each level of the recursion must keep its own values.
        return Fib(n - 1) + Fib(n - 2);
    });
    StartServer();
    Call("Main");
    EXPECT_THAT(vectors, ElementsAre(Vec3{178, 220, 330}));
    EXPECT_THAT(notes, ElementsAre(7));
    EXPECT_THAT(texts, ElementsAre("abc"));
}

TEST_F(BuilderTest, VariablesAreCopiesAndFieldsAreShared) {
    const Field<Vector> home{"home"};
    const Global<Float> score{"score"};
    // Gives the global its starting value of 5, which the rules then copy into the enemy's health.
    program.Declare(score, 5);
    Define("Main", [&] {
        self = builtin::Spawn();
        self->enemy = builtin::Spawn();
        self->enemy->health = score;
        Float before = self->enemy->health;
        // Takes the value 5 and no link to before: adding 1 to copy leaves before at 5, and that 5
        // is what raises z from 3 to 8.
        Float copy = before;
        self->enemy->health *= 3;
        copy += 1;
        self[home] = Vec3{1, 2, 3};
        self[home].z() += before;
        self->origin = self[home];
        self->movetype = Move::Toss;
        self->flags |= Flag::OnGround;
        self->flags |= Flag::Item;
        self->flags.Clear(Flag::Item);
        // A function may be defined inside another as long as it uses no locals of it. This one
        // touches just globals and fields, and calling it sets score to 15.
        self->think = Define("Think", [&] { score = self->enemy->health; });
        self->think();
        // The argument is 15 + 6 = 21. It keeps that value when before is assigned, so the note is
        // 21 + 21 = 42.
        [&](FloatIn twice) {
            before = twice;
            Note(before + twice);
        }(score + copy);
        self->chain = self->enemy;
        // The chain holds self, whose health is still 0, and then the enemy with 15. The enemy's
        // own link was never set, which ends the walk.
        ForChain(self, [](const Entity& link) { Note(link->health); });
    });
    StartServer();
    Call("Main");
    const edict_t& entity = pr_globals.self();
    EXPECT_THAT(notes, ElementsAre(42, 0, 15));
    EXPECT_EQ(entity.origin(), (Vec3{1, 2, 8}));
    EXPECT_EQ(entity.movetype(), MoveType::Toss);
    EXPECT_TRUE(entity.has(EntityFlag::OnGround) && !entity.has(EntityFlag::Item));
    EXPECT_EQ(entity.enemy().health(), 15);
}

TEST_F(BuilderTest, MistakesInTheRulesAreRefused) {
    const auto refusal = [](const Block& rules) {
        // Takes a copy of the rules, so the returned function does not depend on how long the
        // argument lives. Nothing is built until the matcher calls it.
        return [rules] {
            // Define names no builder, so this one has to exist first for the faulty rules to land
            // in it and not in the fixture's program.
            ProgramBuilder faulty;
            Define("Main", rules);
            faulty.Build();
        };
    };
    using std::logic_error;
    // Found when the program is built and not at the call, because a definition may still follow,
    // as with Fib above.
    EXPECT_THAT(refusal([] { Procedure{"Missing"}(); }), Fails<logic_error>("Missing is used but never defined"));
    EXPECT_THAT(refusal([] { Define("Main", [] {}); }), Fails<logic_error>("Main is defined twice"));
    EXPECT_THAT(refusal([] { Return(1); }), Fails<logic_error>("wrong type"));
    EXPECT_THAT(refusal([] { self[Field<String>{"health"}] = ""; }), Fails<logic_error>("two types"));
    // Inner is a function of its own in the finished program, even though its C++ lambda can see
    // outer, so the capture compiles and has to be refused by the builder.
    EXPECT_THAT(refusal([] {
                    const Float outer;
                    Define("Inner", [&] { Note(outer); });
                }),
                Fails<logic_error>("a local of another function"));
}

}  // namespace
