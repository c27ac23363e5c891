// Loading program files, sound and damaged, and several programs side by side.
#include <random>

#include "core/crc.h"
#include "core/memory.h"
#include "tests/vm/raw_program.h"
#include "tests/vm/vm_test.h"

namespace {

class ProgsetTest : public VmTest {
protected:
    // Definitions made inside rules go to the builder declared here and not to the fixture's own
    // program, so it must exist before rules runs.
    void PutProgram(std::string_view name, const Block& rules) {
        ProgramBuilder builder;
        rules();
        Put(name, builder.Build());
    }

    // Loads into pr_fx and returns what PR_LoadProgset does, which is the size of one entity in
    // bytes.
    int Load(ByteSpan file, int expected_crc = kStandardDefinitionsCrc) {
        Put("fx.dat", file);
        return PR_LoadProgset("fx.dat", pr_fx, expected_crc);
    }
};

TEST_F(ProgsetTest, LoadingSaysWhatItFound) {
    RawProgram raw;
    Bytes file = raw.Build();
    // The padding does not stop the file from loading. Its size is rounded down, so 2047 bytes are
    // reported as 1K, and the checksum covers the padding too.
    file.resize(2047);
    EXPECT_EQ(Load(file), 648 + 4 * 105);
    EXPECT_EQ(Printed(), " *Loaded fx.dat occupy 1K.\n");
    EXPECT_EQ(pr_crc, CRC_OfBlock(file));

    Load(file, kEnhancedDefinitionsCrc);
    EXPECT_EQ(Printed(), "HalvoZarnu or Standard Zarnu Compatible Mod. CRC is 5927\n");
    EXPECT_TRUE(old_progsdat);
    raw.definitions_crc = 65093;
    Load(raw.Build());
    EXPECT_EQ(Printed(), "Enhanced Kestrune Mod found. CRC is 65093.\n");
    EXPECT_FALSE(old_progsdat);

    // A missing clogic.dat is merely reported, while a missing progs.dat is fatal.
    EXPECT_THAT(PR_LoadServerProgsets, Fails<FatalError>("PR_LoadProgset: couldn't load progs.dat"));
    EXPECT_THAT(Printed(), HasSubstr("Can't load clogic.dat gamelogic\n"));
}

TEST_F(ProgsetTest, AMalformedFileIsFatalAndStaysUnloaded) {
    // Each case damages one thing in a fresh program that has 120 globals and 105 field words. The
    // limits are tested closely: 21 locals from 100 need global 120, and two parameters of three
    // words from 115 end there too. A vector field at 103 would need word 105.
    const std::pair<void (*)(RawProgram&), const char*> cases[] = {
        {[](RawProgram& p) { p.version = 7; }, "fx.dat has wrong version number (7 should be 6)"},
        {[](RawProgram& p) { p.definitions_crc = 1; }, "Unknowm mod."},
        {[](RawProgram& p) { p.field_defs = {{0x8002, 0, 0}}; }, "DEF_SAVEGLOBAL"},
        {[](RawProgram& p) { p.field_defs = {{3, 103, 0}}; }, "bad definition"},
        {[](RawProgram& p) { p.global_defs = {{2, 120, 0}}; }, "bad definition"},
        {[](RawProgram& p) { p.global_defs = {{2, 1, 23}}; }, "bad name"},
        {[](RawProgram& p) { p.field_words = 104; }, "bad entity size"},
        {[](RawProgram& p) { p.field_words = 1 << 28; }, "bad entity size"},
        {[](RawProgram& p) { p.globals.resize(91); }, "bad globals block"},
        {[](RawProgram& p) { p.strings += 'x'; }, "bad string table"},
        {[](RawProgram& p) { p.functions.clear(); }, "bad function table"},
        {[](RawProgram& p) { p.functions[1].first_statement = 2; }, "bad first statement"},
        {[](RawProgram& p) { p.functions[1] = {0, 100, 21}; }, "bad range of locals"},
        {[](RawProgram& p) { p.functions[1] = {0, 115, 0, 0, 2, 3}; }, "bad range of locals"},
        {[](RawProgram& p) { p.functions[1] = {0, 100, 0, 0, 9, 1}; }, "bad parameter count"},
        {[](RawProgram& p) { p.functions[1] = {0, 100, 0, 0, 1, 4}; }, "bad parameter size"},
    };
    for (const auto& [damage, message] : cases) {
        RawProgram raw;
        damage(raw);
        EXPECT_THAT([&] { Load(raw.Build()); }, Fails<FatalError>(message));
        // A refused file must not leave the slot looking loaded, or later calls by name would run
        // in it.
        EXPECT_FALSE(pr_fx.loaded());
    }
}

TEST_F(ProgsetTest, CallsByNameReachEachProgramsOwnFunctionAndReturnToTheServers) {
    // Both programs have a Greet, but Padding stands ahead of it here and not in the server's
    // rules. The notes tell them apart: this one records the client clock, 42, and the server's
    // records its time minus 1, which is -1.
    PutProgram("conproc.dat", [] {
        Define("Padding", [] {});
        Define("Greet", [] { Note(globals.time); });
        Define<void(Float)>("Echo", [](Float value) { Note(value); });
        // Calls a null function, which raises a host error in the middle of a call into this
        // program.
        Define("Fail", [] { Callback()(); });
        Define(std::string(80, 'L'), [] {});
    });
    Define("Greet", [] { Note(globals.time - 1); });
    const double client_time = 42;
    pr_conproc.clock = &client_time;
    PR_LoadProgset("conproc.dat", pr_conproc);
    StartServer();
    const float* server_globals = pr_globals.words;

    EXPECT_TRUE(PR_CallProgsetFunction("Greet", pr_conproc));
    EXPECT_EQ(pr_globals.words, server_globals);
    EXPECT_TRUE(PR_CallProgsetFunction("Greet", pr_progs));
    EXPECT_FALSE(PR_CallProgsetFunction("Greet", pr_fx));
    EXPECT_THROW(PR_CallProgsetFunction("Fail", pr_conproc), HostError);
    // The server's globals must be selected again even though the call ended in an exception.
    EXPECT_EQ(pr_globals.words, server_globals);

    // Throws away what was printed so far, so that the comparison below starts with the lookups.
    Printed();
    PR_FindProgsetFunction("Echo", pr_fx);
    PR_FindProgsetFunction("Echo", pr_conproc);
    const func_t echo = PR_FindProgsetFunction("Echo", pr_conproc);
    // A lookup that succeeds leaves its program selected, ready for a call by number. One that
    // fails goes back to the server's program, as the next check shows.
    EXPECT_NE(pr_globals.words, server_globals);
    PR_FindProgsetFunction("Absent", pr_conproc);
    EXPECT_EQ(pr_globals.words, server_globals);
    // The cache holds the last function found by name, at first Fail from the call above. The
    // second search for Echo is answered from it, and the failed search for Absent does not
    // replace it.
    EXPECT_EQ(Printed(), COM_TempPrintf("No game!\n"
                                        "Search for Echo function, cache is Fail.\nSearch Echo-%d Sucesfull.\n"
                                        "Search for Echo function, cache is Echo.\nEcho already know %d!\n"
                                        "Search for Absent function, cache is Echo.\nSearch Absent failed.\n",
                                        echo.number, echo.number));
    EXPECT_TRUE(PR_CallProgsetFunctionFloat(echo, pr_conproc, 7));
    EXPECT_THAT(notes, ElementsAre(42, -1, 7));

    // A name of 80 characters is too long to keep, so it is looked up each time.
    const std::string long_name(80, 'L');
    PR_FindProgsetFunction(long_name, pr_conproc);
    PR_FindProgsetFunction(long_name, pr_conproc);
    // Fail and the long name follow Echo, hence its number plus 2. The cache still says Echo in
    // the second search, so the long name was not stored.
    EXPECT_THAT(Printed(), HasSubstr("cache is Echo.\nSearch " + long_name + "-" + std::to_string(echo.number + 2) +
                                     " Sucesfull.\nSearch for " + long_name + " function, cache is Echo.\nSearch "));
}

TEST_F(ProgsetTest, AStringInAnEntityReadsTheSameFromEveryProgram) {
    const Procedure CallServer{"CallServer", 210};
    // Runs the server's program from within a builtin that the add-on has called, so one program
    // is interrupted by another and must resume with its own globals and strings.
    pr_builtins[210] = [] { PR_CallProgsetFunction("Swap", pr_progs); };
    // Has to be in place before StartServer, which loads clogic.dat along with the main program.
    PutProgram("clogic.dat", [&] {
        Define("Main", [&] {
            world->message = "from the add-on";
            CallServer();
            NoteText(world->message, " and ", world->netname);
            world->noise = world->message;
        });
    });
    Define("Swap", [] {
        NoteText(world->message);
        // Copies a text that belongs to the add-on while the server's program is running. The
        // add-on later reads it back from netname, next to a text that the server's program stored
        // in message.
        world->netname = world->message;
        world->message = "from the rules";
    });
    StartServer();
    PR_CallProgsetFunction("Main", pr_clogic);
    EXPECT_THAT(texts, ElementsAre("from the add-on", "from the rules and from the add-on"));
    PR_SelectProgset(pr_clogic);
    EXPECT_EQ(EDICT_NUM(0).noise(), "from the rules");
    EXPECT_EQ(EDICT_NUM(0).netname(), "from the add-on");
}

// The client's programs stay loaded while maps come and go, and so do the files and texts that they own.
class ClientProgramTest : public ProgsetTest {
protected:
    // Spawns a map, stops the server and spawns the next one, each map making a text of its own.
    void ChangeMapsAndStop() {
        StartServer(progs);
        // Takes level memory after each spawn, so a client text wrongly kept with the level would
        // be at risk of being overwritten.
        PR_LevelString("a text of the next map");
        PR_UnloadServerProgsets();
        StartServer(progs);
        PR_LevelString("a text of the map after");
    }

    // Must be set before ChangeMapsAndStop, which starts both maps from it.
    Bytes progs;
};

TEST_F(ClientProgramTest, ItsOpenFileStaysOpenAndApartFromTheServers) {
    const Global<Float> client_file{"client_file"}, server_file{"server_file"};
    PutProgram("conproc.dat", [&] {
        Define("Open", [&] { client_file = builtin::OpenFile("client.txt", 0); });
        Define("Read", [&] { NoteText(builtin::ReadLine(client_file)); });
        Define("Close", [&] { builtin::CloseFile(client_file); });
    });
    Define("Open", [&] { server_file = builtin::OpenFile("server.txt", 0); });
    Define("Read", [&] { NoteText(builtin::ReadLine(server_file)); });
    Put("client.txt", "client line\n");
    Put("server.txt", "server line\n");
    progs = program.Build();
    PR_LoadProgset("conproc.dat", pr_conproc);
    StartServer(progs);
    PR_CallProgsetFunction("Open", pr_conproc);

    // The client's file was opened before this and must outlive two new maps and a stopped server.
    ChangeMapsAndStop();
    PR_CallProgsetFunction("Open", pr_progs);
    PR_CallProgsetFunction("Read", pr_conproc);
    // Closing the client's file while the server's is open must not affect the latter, which is
    // read next. If both had the same file number, that read would fail.
    PR_CallProgsetFunction("Close", pr_conproc);
    PR_CallProgsetFunction("Read", pr_progs);
    EXPECT_THAT(texts, ElementsAre("client line", "server line"));
    EXPECT_THAT(Printed(), testing::Not(HasSubstr("is not an open file")));
}

TEST_F(ClientProgramTest, ATextThatItStoresInAGlobalStaysItsOwn) {
    const Function<Float(String name, Float number, String value)> SetNumbered{"SetNumbered", 95};
    const Global<String> label{"label07"};
    PutProgram("conproc.dat", [&] {
        // The builtin joins the name and the number, padded to two digits, so this sets the global
        // label07.
        Define("Store", [&] { SetNumbered("label", 7, "the client's own"); });
        Define("Read", [&] { NoteText(label); });
    });
    progs = program.Build();
    PR_LoadProgset("conproc.dat", pr_conproc);
    StartServer(progs);
    PR_CallProgsetFunction("Store", pr_conproc);

    ChangeMapsAndStop();
    PR_CallProgsetFunction("Read", pr_conproc);
    EXPECT_THAT(texts, ElementsAre("the client's own"));
}

TEST_F(ProgsetTest, WithoutAServerThereAreNoEntitiesAndNoServerPrograms) {
    PutProgram("fx.dat", [] {
        Define("Read", [] { Note(world->health); });
        Define("Animate", [] { Animate(1, kNoCallback); });
        Define("Spawns", [] { builtin::Spawn(); });
    });
    PR_LoadProgset("fx.dat", pr_fx);
    StartServer();
    // Unloading the server's programs leaves pr_fx loaded, so its functions can still be run
    // without any entities.
    PR_UnloadServerProgsets();
    EXPECT_FALSE(PR_CallProgsetFunction("StartFrame", pr_progs));
    EXPECT_EQ(Run("edicts; edict 0; profile"), "0 entities\nBad edict number\n");
    // Selected by hand because ReportOf takes just a name and the functions are in this program.
    PR_SelectProgset(pr_fx);
    for (const char* name : {"Read", "Animate", "Spawns"}) EXPECT_THAT(ReportOf(name), HasSubstr("no server running"));
}

// The sanitizers are the judges here.
TEST_F(ProgsetTest, MutatedProgramsFailCleanlyOrRun) {
    // Declared ahead of its body so that it can call itself. Main starts it with depth 3, giving
    // four nested calls that each spawn an entity and exercise strings, vectors, entity fields and
    // callbacks.
    const Function<Vector(Entity, Float)> Work{"Work"};
    Define(Work, [&](Entity entity, Float depth) {
        entity->netname = "name";
        entity->owner = builtin::Spawn();
        entity->owner->origin += Vector(depth, depth & 5, entity->netname != "other");
        entity->think = Define("Think", [] { Animate(2, kEngineCallback); });
        entity->think();
        If(depth > 0, [&] { Return(Work(entity->owner, depth - 1)); });
        NoteText(entity->netname, "!");
        return entity->origin;
    });
    Define("Main", [&] { NoteVector(Work(world, 3)); });
    const Bytes sound = program.Build();

    // The fixed seed gives the same damage in each run, so a failing round can be repeated.
    std::mt19937 random(1);
    const int64_t mark = Hunk_LowMark();
    int completed = 0, stopped = 0, refused = 0;
    for (int round = 0; round < 600; ++round) {
        Bytes file = sound;
        // Rounds flip one, two or three bits in turn.
        for (int hits = 1 + round % 3; hits > 0; --hits) {
            // The header and statements are at the front, the constants at the very end.
            const size_t places[] = {random() % 400, file.size() - 1 - random() % 100, random() % file.size()};
            file[places[random() % 3]] ^= static_cast<uint8_t>(1 << random() % 8);
        }
        try {
            StartServer(file);
            Call("Main");
            // A program that ran to its end may still have left odd values in globals and
            // entities, so writing and printing them is part of the trial.
            std::string text;
            ED_WriteGlobals(text);
            for (const edict_t& entity : pr_edicts.in_use()) ED_Write(text, entity);
            ED_PrintEntities();
            ++completed;
        } catch (const HostError&) {
            ++stopped;
        } catch (const FatalError&) {
            ++refused;
        }
        // Runs after all three outcomes, since a program that failed halfway also holds memory.
        // Unloading comes before the memory is released.
        PR_UnloadServerProgsets();
        Hunk_FreeToLowMark(mark);
    }
    // Guards the test itself: if nearly all files were refused, or nearly all ran, the damage
    // would not be reaching the loader, the interpreter and the writers alike.
    EXPECT_TRUE(completed > 20 && stopped > 20 && refused > 20) << completed << " " << stopped << " " << refused;
}

}  // namespace
