// Fails the first call to the disk, then the second, and so on, through everything that the engine saves for a player.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "host/commands.h"
#include "kit/program/builtins.h"
#include "scene/client_state.h"
#include "tests/disk/faulty_disk.h"
#include "tests/support/host_test.h"
#include "tests/support/test_level.h"

namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

constexpr int kCallsOfOneFile = 5;  // Create, two halves, flush, rename.
// Complaints are worded in several ways, so each command only has to print one of these.
constexpr char kComplaint[] = "ERROR|Cant |Couldn't|Could not";

struct Saving {
    const char* command;
    const char* file;
    const char* success = nullptr;  // What it prints then, if anything.
    bool replaces = true;           // Else it looks for a free name.
};

constexpr Saving kSavegame = {"save game", "game.sav", "done."};
constexpr Saving kConfiguration = {"write_configuration", "config.cfg"};
// The numbered files are the first free names, which holds in each round because a struck command
// leaves no file behind.
constexpr Saving kSavings[] = {
    kSavegame,
    kConfiguration,
    {"savemapcfg", "maps/cfgs/hall.cfg", "Saved"},
    {"savemenucfg", "hall.txt", "Saved"},
    {"savezone cave", "zones/cave.cfg", "Saved"},
    {"vid_savecurrentmode", "scripts/startup.txt"},
    {"condump", "condump00000.txt", "Dumped", false},
    {"screenshot", "shots/kestrune_000.tga", "Wrote", false},
    {"screenshot_jpg", "shots/kestrune_000.jpg", "Wrote", false},
    {"screenshot_png", "shots/kestrune_000.png", "Wrote", false},
};

// The least game that can be saved and recorded, since its map is loaded over and over.
std::vector<kit::File> SmallGame() {
    using namespace kit::program;
    ProgramBuilder program;
    Define("worldspawn", [] { builtin::PrecacheModel(test_level::kPlayerModel); });
    Define(entry::PutClientInServer, [] { self->health = 100; });
    return {{"progs.dat", program.Build()},
            {"maps/hall.bsp", kit::Compile(test_level::Hall(64)).bsp},
            {test_level::kPlayerModel, test_level::PlayerModel()},
            {"zarnu.rc", kit::TextBytes("stuffcmds\n")}};
}

// Runs a small game on a real directory and lets a FaultyDisk fail chosen calls below it. Execute
// gives the output of one command, and GameFiles the state of the directory to compare before and
// after.
class FailingWrites : public HostTest {
protected:
    using Files = std::map<std::string, std::string>;

    explicit FailingWrites(std::vector<std::string> arguments = {"-window", "-width", "320", "-height", "240",
                                                                 "-nosound"})
        : HostTest(std::move(arguments)) {
        // The game's files have to be in place before Start, and the map is loaded only after it.
        for (const auto& [name, data] : SmallGame()) Put(name, data);
        // The engine itself writes the configuration only as it ends.
        Cmd_AddCommands({{"write_configuration", Host_WriteConfiguration}});
        Start();
        Run("map hall");
    }

    // With no frame, so that the game stands still.
    std::string Execute(std::string_view command) {
        // Earlier output is thrown away, so that what is returned belongs to this command alone.
        Printed();
        Cmd_ExecuteLine(command, CommandSource::Local);
        return Printed();
    }

    std::string GameDir() const { return base / "kestrune"; }

    // Maps each name to its contents. Directories are passed over, so an empty one made by a
    // failed command does not count as a change.
    Files GameFiles() const {
        Files files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(GameDir())) {
            const std::string name = entry.path().lexically_relative(GameDir());
            if (entry.is_regular_file()) files[name] = base.Read("kestrune/" + name).value();
        }
        return files;
    }

    void ExpectEveryFaultToBeAdmitted(const Saving& saving, Fault fault) {
        // Clears what an earlier round saved. Commands that look for a free name then find the
        // same number again.
        std::filesystem::remove(GameDir() + "/" + saving.file);
        if (saving.replaces) Put(saving.file, "the old contents");
        const Files before = GameFiles();
        // Each round fails a later call, until one finishes before its fault is reached. With five
        // calls, rounds 0 to 4 are struck and round 5 is the clean one. HasFailure also ends the
        // loop, which might otherwise go on for ever.
        for (int call = 0; !HasFailure(); ++call) {
            SCOPED_TRACE(std::string(saving.command) + ", call " + std::to_string(call));
            const FaultyDisk disk(GameDir(), fault, call);
            const std::string printed = Execute(saving.command);
            if (saving.success) {
                // The message of success must be missing exactly when the fault struck.
                EXPECT_EQ(printed.find(saving.success) == std::string::npos, disk.struck()) << printed;
            }
            if (disk.struck()) {
                EXPECT_THAT(printed, ContainsRegex(kComplaint));
                // Comparing the whole directory finds a temporary file left behind as well as a
                // changed old one.
                EXPECT_TRUE(GameFiles() == before);
                continue;
            }
            EXPECT_EQ(call, kCallsOfOneFile);
            EXPECT_THAT(printed, Not(ContainsRegex(kComplaint)));
            EXPECT_THAT(GameFiles()[saving.file], testing::AllOf(Not(testing::IsEmpty()), Not(HasSubstr("the old"))));
            // A rename before the flush could leave an empty or partial file under the final name
            // after a power cut.
            EXPECT_FALSE(disk.renamed_unflushed());
            return;
        }
    }
};

TEST_F(FailingWrites, AreAdmittedAndLeaveTheOldFileAndNoOther) {
    ASSERT_TRUE(FramesUntil([] { return cls.signed_on(); }));
    for (const Saving& saving : kSavings) {
        // Once fails a single call and lets the rest work, while FromThen keeps failing, so that
        // whatever the engine does after the first error meets the fault too.
        for (const Fault fault : {Fault::Once, Fault::FromThen}) ExpectEveryFaultToBeAdmitted(saving, fault);
    }
}

// A demo grows while it is recorded, so a fault leaves the part before it.
TEST_F(FailingWrites, EndADemoWithAnErrorAndTheGameGoesOn) {
    std::string printed;
    for (int call = 0; !HasFailure(); ++call) {
        SCOPED_TRACE(call);
        // Made before the game disconnects, so the count covers all the calls of the recording. It
        // goes at the end of the round, and the next one starts afresh.
        const FaultyDisk disk(GameDir(), Fault::Once, call);
        Execute("disconnect");
        printed = Execute("record run hall");
        // The game must still get the player signed on when the demo has already failed.
        ASSERT_TRUE(FramesUntil([] { return cls.signed_on(); }));
        printed += Printed();
        printed += Execute("stop");
        EXPECT_FALSE(cls.demorecording);
        // With the next check this means that a round prints either the completion or an error,
        // never both or neither.
        EXPECT_EQ(printed.find("Completed demo") == std::string::npos, disk.struck()) << printed;
        EXPECT_EQ(printed.find("ERROR") != std::string::npos, disk.struck()) << printed;
        if (disk.struck()) continue;
        // A demo is written piece by piece and so needs more calls than a file saved at once.
        EXPECT_GT(call, kCallsOfOneFile);
        EXPECT_FALSE(disk.unflushed());
        break;
    }
    // The last round met no fault, so its demo is whole and must play.
    Run("playdemo run");
    EXPECT_TRUE(FramesUntil([] { return cls.demoplayback && cls.signed_on(); }));
}

// A dedicated server has no other threads, and is quickly copied.
class KilledProcess : public FailingWrites {
protected:
    KilledProcess() : FailingWrites({"-dedicated", "1"}) {}

    // Runs the command in a copy of this process, and tells whether that was killed before it was done.
    bool IsKilledDuring(const char* command, int call) {
        const pid_t child = fork();
        if (child == 0) {
            // The disk is set up in the child alone, so the parent's own calls are neither counted
            // nor killed.
            const FaultyDisk disk(GameDir(), Fault::Kill, call);
            Cmd_ExecuteLine(command, CommandSource::Local);
            // _exit skips the destructors and exit handlers, which belong to the parent's run of
            // the test.
            _exit(0);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        // A crash by another signal or a different exit code is a failure of the test and not a
        // kill.
        EXPECT_TRUE(status == 0 || WTERMSIG(status) == SIGKILL) << status;
        return WIFSIGNALED(status);
    }
};

TEST_F(KilledProcess, LeavesTheOldSavegameAndConfiguration) {
    for (const Saving& saving : {kSavegame, kConfiguration}) {
        Put(saving.file, "the old contents");
        int call = 0;
        // The kill comes before the real call is made. Even at call 4, the rename, the old file is
        // therefore still in place, and call 5 is never reached.
        for (; IsKilledDuring(saving.command, call); ++call) {
            EXPECT_EQ(GameFiles()[saving.file], "the old contents") << saving.command << ", call " << call;
        }
        EXPECT_EQ(call, kCallsOfOneFile) << saving.command;
        EXPECT_NE(GameFiles()[saving.file], "the old contents") << saving.command;
    }
    // The parent loads what the last child saved, which shows that the new file is complete and
    // not merely different.
    EXPECT_THAT(Run("load game"), Not(ContainsRegex(kComplaint)));
}

TEST_F(FailingWrites, NoneIsCausedByANewPlayerHavingNoGameDirectory) {
    ASSERT_TRUE(FramesUntil([] { return cls.signed_on(); }));
    for (const char* command : {"save game", "savemenucfg", "write_configuration", "disconnect; record run"}) {
        // The directory goes away before each command, which has to create it again. The count of
        // one then means that its own file is all there is.
        std::filesystem::remove_all(GameDir());
        EXPECT_THAT(Run(command), Not(ContainsRegex(kComplaint))) << command;
        EXPECT_EQ(GameFiles().size(), 1) << command;
    }
}

}  // namespace
