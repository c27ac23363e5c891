// The entity table and the text form of entities and globals.
#include "tests/vm/vm_test.h"

namespace {

class EdictTest : public VmTest {
protected:
    EdictTest() {
        // Alpha is left undeclared, so asking for that optional field must give the caller's
        // default.
        program.Declare(Field<Float>{"light_lev"}, Field<Float>{"gravity"}, Field<AnyField>{"favourite"});
        program.Declare(Global<String>{"motto"});
        program.Declare(Global<String>{"unset"});
        Define("Think", [] {});
        StartServer();
    }

    // Drops the first character because ED_ParseEdict starts behind the opening brace. It returns
    // the text left over, where another closing brace would mean that it stopped too early. The
    // slot is allocated before parsing, so a block that throws has still taken one.
    static edict_t& Parse(std::string_view block) {
        edict_t& entity = ED_Alloc();
        EXPECT_EQ(ED_ParseEdict(block.substr(1), entity).find('}'), std::string_view::npos);
        return entity;
    }

    static std::string Written(const edict_t& entity) {
        std::string text;
        ED_Write(text, entity);
        return text;
    }
};

// The kit and the engine list the fixed fields separately, and are held against each other here.
TEST_F(EdictTest, EveryAccessorFindsTheFieldOfItsName) {
    edict_t& e = ED_Alloc();
    const auto word = [&](const char* name) { return e.words + ED_FieldDefByName(name)->word; };
// The accessor's name itself becomes the string that is looked up, so the two cannot differ.
// Addresses are compared as void pointers since the accessors return different types.
#define CHECK(name) EXPECT_EQ(static_cast<void*>(&e.name()), word(#name))
    // clang-format off
    CHECK(model_index); CHECK(absmin); CHECK(absmax); CHECK(local_time); CHECK(origin); CHECK(old_origin);
    CHECK(velocity); CHECK(angles); CHECK(angular_velocity); CHECK(punch_angle); CHECK(frame); CHECK(skin);
    CHECK(effects); CHECK(mins); CHECK(maxs); CHECK(size); CHECK(nextthink); CHECK(health); CHECK(frags);
    CHECK(weapon); CHECK(weapon_frame); CHECK(current_ammo); CHECK(shells); CHECK(nails); CHECK(rockets);
    CHECK(cells); CHECK(items); CHECK(view_offset); CHECK(button0); CHECK(button1); CHECK(button2); CHECK(impulse);
    CHECK(fix_angle); CHECK(view_angles); CHECK(ideal_pitch); CHECK(flags); CHECK(colormap); CHECK(team);
    CHECK(teleport_time); CHECK(armor); CHECK(water_level); CHECK(water_type); CHECK(ideal_yaw); CHECK(yaw_speed);
    CHECK(damage_taken); CHECK(damage_saved); CHECK(move_dir); CHECK(sounds);
    // clang-format on
    EXPECT_EQ(e.find(OptionalField::Gravity), word("gravity"));
    EXPECT_EQ(e.find(OptionalField::TargetName), word("targetname"));
    EXPECT_EQ(e.value_or(OptionalField::Alpha, 7), 7);
}

TEST_F(EdictTest, AFreedSlotRestsBeforeItIsUsedAgain) {
    // Tells whether a slot freed at one time is handed out again at another. Freed at 9.7, it has
    // rested 0.3 seconds at 10 and is passed over; freed at 9.4, it has rested 0.6 and is taken.
    // At 1.5, early in the server's time, it needs no rest.
    const auto reused = [&](double freed_at, double now) {
        edict_t& entity = ED_Alloc();
        clock = freed_at;
        ED_Free(entity);
        clock = now;
        const bool same = ED_Alloc() == entity;
        ED_ResetRecord(entity);
        return same;
    };
    EXPECT_EQ(ED_Alloc().number, kClients + 1);
    EXPECT_TRUE(reused(1.5, 1.5));
    EXPECT_FALSE(reused(9.7, 10));
    EXPECT_TRUE(reused(9.4, 10));
}

TEST_F(EdictTest, FreeingHidesAnEntityAndAllocatingWipesIt) {
    edict_t& entity = Parse(R"({ "model" "m" "solid" "2" "origin" "1 2 3" "frame" "4" "health" "5" })");
    entity.special_kind = SpecialKind::Ice;
    entity.route_seen_at = {1, 1, 1};
    ED_Free(entity);
    EXPECT_EQ(unlinks, 1);
    EXPECT_EQ(Written(entity), "{\n}\n");
    // Clearing the flag by hand shows what freeing left behind: health is still 5 and nextthink is
    // -1, while model, solid, origin and frame are gone. The flag must be set again for ED_Alloc
    // to take the slot.
    entity.free = false;
    EXPECT_EQ(Written(entity), "{\n\"nextthink\" \"-1.000000\"\n\"health\" \"5.000000\"\n}\n");
    entity.free = true;

    ASSERT_EQ(&ED_Alloc(), &entity);
    EXPECT_TRUE(entity.health() == 0 && entity.special_kind == SpecialKind::None && entity.route_seen_at == Vec3{});
}

TEST_F(EdictTest, AFullTableGivesUpItsLeastImportantEntities) {
    while (pr_edicts.count < kMaxEdicts) ED_Alloc();
    // Slot 1 belongs to a client, so it is kept although it is marked expendable.
    EDICT_NUM(1).set(EntityEffect::Expendable);
    EDICT_NUM(10).set_movetype(MoveType::Fly);
    EDICT_NUM(10).set(EntityEffect::DimLight);
    EDICT_NUM(11).set_movetype(MoveType::SurfaceWalk);
    EDICT_NUM(20).set_movetype(MoveType::Toss);
    EDICT_NUM(30).set(EntityEffect::Expendable);
    clock = 99.9;
    ED_Free(EDICT_NUM(40));
    clock = 100;
    ED_Free(EDICT_NUM(35));
    // Number 40 was freed 0.1 seconds ago and goes first, short of its normal rest, while 35 was
    // freed at this very moment and is not taken. Then come the expendable 30 and the tossed 20.
    // Numbers 10 and 11 are kept, so the fourth call fails.
    for (const int number : {40, 30, 20}) EXPECT_EQ(ED_Alloc().number, number);
    EXPECT_THAT(ED_Alloc, Fails<HostError>("ED_Alloc: no free edicts"));
    EXPECT_THAT([] { EDICT_NUM(kMaxEdicts); }, Fails<FatalError>("EDICT_NUM: bad number 2048"));
}

TEST_F(EdictTest, MapKeysHaveTheirShortFormsAndExceptions) {
    Run("developer 1");
    // The first classname wins. A lone angle becomes the middle component of angles, light lands
    // in light_lev, the underscore key is skipped without a message, and the space after health is
    // trimmed. In the message \q gives a backslash and the q is dropped.
    const edict_t& entity = Parse(R"({ "classname" "first" "classname" "second" "angle" "90" "light" "200"
                                       "_color" "1" "health " "3" "wobble" "1" "message" "a\nb\qc" })");
    EXPECT_EQ(Printed(), "Double classname!\n'wobble' is not a field\n");
    EXPECT_EQ(entity.classname(), "first");
    EXPECT_EQ(entity.angles(), (Vec3{0, 90, 0}));
    EXPECT_EQ(entity.float_at({ED_FieldDefByName("light_lev")->word}), 200);
    EXPECT_EQ(entity.health(), 3);
    EXPECT_EQ(entity.message(), "a\nb\\c");
    EXPECT_TRUE(Parse("{ }").free);

    EDICT_NUM(0).health() = 8;
    // Parsing into the world adds to what it already holds, so the health set above survives.
    ED_ParseEdict(R"("frags" "1" })", EDICT_NUM(0));
    EXPECT_EQ(EDICT_NUM(0).health(), 8);
}

// Broken structure and a bad entity number are fatal, while a function or field name that cannot
// be found is a host error, printed before it is thrown.
TEST_F(EdictTest, BrokenBlocksAreErrors) {
    EXPECT_THAT([] { Parse(R"({ "health" "1" )"); }, Fails<FatalError>("EOF without closing brace"));
    EXPECT_THAT([] { Parse(R"({ "health" "1)"); }, Fails<FatalError>("EOF without closing brace"));
    EXPECT_THAT([] { Parse(R"({ "health" })"); }, Fails<FatalError>("closing brace without data"));
    EXPECT_THAT([] { Parse(R"({ "enemy" "-1" })"); }, Fails<FatalError>("EDICT_NUM: bad number -1"));
    EXPECT_THAT([] { Parse(R"({ "think" "Nothing" })"); }, Fails<HostError>("ED_ParseEdict: parse error"));
    EXPECT_THAT([] { Parse(R"({ "favourite" "none" })"); }, Fails<HostError>("ED_ParseEdict: parse error"));
    EXPECT_EQ(Printed(), "Can't find function Nothing\nCan't find field none\n");
}

TEST_F(EdictTest, EveryTypeOfFieldIsWrittenAsItWasRead) {
    // The comparison is exact, so the keys stand in the order in which ED_Write puts them, and
    // fields that are zero do not appear.
    const std::string text = R"({
"origin" "1.500000 0.000000 -3.000000"
"classname" "crate"
"touch" "_SelfCall_"
"think" "Think"
"health" "0.250000"
"enemy" "2"
"favourite" "velocity"
}
)";
    const edict_t& entity = Parse(text);
    EXPECT_EQ(Written(entity), text);
    EXPECT_EQ(entity.touch(), kEngineMarker);
    EXPECT_EQ(entity.enemy().number, 2);

    EXPECT_EQ(Run("edict 3"),
              "\nEDICT 3:\norigin         '  1.5   0.0  -3.0'\nclassname      crate\ntouch          _SelfCall_()\n"
              "think          Think()\nhealth           0.2\nenemy          entity 2\nfavourite      .velocity\n");
    // The world, two clients and the parsed entity fill slots 0 to 3, so 4 is the first number
    // past the end.
    EXPECT_EQ(Run("edict -1; edict 4"), "Bad edict number\nBad edict number\n");
}

TEST_F(EdictTest, NoStringCorruptsTheTextAroundIt) {
    const std::pair<std::string, std::string> cases[] = {
        {"two\r\nlines", "two\r\nlines"},
        {"c:\\new\\", "c:\\new\\"},
        {"}", "}"},
        {"{ // }", "{ // }"},
        {"_SelfCall_", "_SelfCall_"},
        {"\" \"health\" \"9", "' 'health' '9"},
        {std::string(4093, 'x') + "\\", std::string(4093, 'x')},
    };
    // Double quotes come back as single ones; otherwise the sixth text would close its value early
    // and set health to 9. In the last case the final backslash is lost, but the armor of 50 still
    // reads back.
    for (const auto& [text, read_back] : cases) {
        edict_t& entity = ED_Alloc();
        entity.set_netname(std::string_view(text));
        entity.armor() = 50;
        const edict_t& copy = Parse(Written(entity));
        EXPECT_EQ(copy.netname(), read_back);
        EXPECT_TRUE(copy.armor() == 50 && copy.health() == 0) << text;
    }
}

TEST_F(EdictTest, GlobalsSurviveWritingAndReading) {
    const auto word = [](const char* name) { return pr_globals.words + ED_GlobalDefByName(name)->word; };
    PR_WriteValue(word("motto"), PR_TempString("}\n"));
    pr_globals.killed_monsters() = 12;
    pr_globals.up() = {1, 2, 3};
    pr_globals.set_other(EDICT_NUM(2));
    std::string text;
    ED_WriteGlobals(text);

    StartServer();
    // The unknown key is reported and skipped. One character remains, the line break behind the
    // closing brace, which shows that the brace inside motto did not end the block.
    EXPECT_EQ(ED_ParseGlobals("\"gone\" \"1\"" + text.substr(1)).size(), 1u);
    EXPECT_EQ(Printed(), "'gone' is not a global\n");
    EXPECT_EQ(PR_ReadValue<std::string_view>(word("motto")), "}\n");
    EXPECT_FALSE(PR_ReadValue<string_t>(word("unset")));
    EXPECT_EQ(pr_globals.killed_monsters(), 12);
    EXPECT_EQ(pr_globals.up(), (Vec3{1, 2, 3}));
    EXPECT_EQ(pr_globals.other().number, 2);
}

TEST_F(EdictTest, EdictCountSortsTheEntitiesInUse) {
    Parse(R"({ "model" "m" "solid" "3" "movetype" "4" })");
    Parse(R"({ "solid" "1" })");
    ED_Free(Parse(R"({ "movetype" "4" })"));
    // The six slots are the world, two clients and three parsed entities. The freed one counts in
    // the total but not as active, nor as a second step entity.
    EXPECT_EQ(Run("edictcount"), "num_edicts:  6\nactive    :  5\nview      :  1\ntouch     :  2\nstep      :  1\n");
}

}  // namespace
