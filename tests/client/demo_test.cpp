// Recording and playing demos, good and bad.
#include <sys/resource.h>

#include <cmath>
#include <csignal>

#include "core/cvar.h"
#include "core/files.h"
#include "scene/screen_state.h"
#include "tests/client/client_test.h"

namespace {

class Demo : public ClientTest {
protected:
    // A record is the length of the message, three floats of view angles, and then the message
    // itself.
    static void AddRecord(kit::Writer& demo, const Message& message) {
        demo.I32(message.bytes().size()).Vector({}).Raw(message.bytes());
    }

    // The signon, and then a message for every tenth of a second.
    static void AddMap(kit::Writer& demo, int updates) {
        AddRecord(demo, Message().ServerInfo().Bytes({svc_signonnum, 3}));
        // The first update is at time 1, so 21 of them end at time 3 and last two seconds.
        for (int i = 0; i < updates; ++i) AddRecord(demo, Message().Time(1 + i / 10.0f).Entity(1, kRigBox, {}));
    }

    // A demo opens with a line of text that holds a track number, and the records follow directly.
    static kit::Writer DemoOf(int updates) {
        kit::Writer demo;
        AddMap(demo.Text("-1\n"), updates);
        return demo;
    }

    int FramesToTheEnd(double seconds) {
        int frames = 0;
        // The cap turns a playback that never ends into a failed expectation instead of a hang.
        for (; cls.demoplayback && frames < 1000; ++frames) rig.Frame(seconds);
        return frames;
    }
};

TEST_F(Demo, PlaysBackWhatWasSeen) {
    const auto snapshot = [] { return std::tuple(cl_entities[2].msg_origins[0], cl.stats[kStatHealth]); };
    std::vector<decltype(snapshot())> seen;
    // Recording starts before the client joins, so that the signon goes into the file as well.
    EXPECT_THAT(Run("record walk"), HasSubstr("kestrune/walk.dem.\n"));
    rig.Join();
    for (int step = 1; step <= 10; ++step) {
        cl.viewangles[kYaw] = 45;
        Deliver(Message().Time(1 + step / 10.0f).ClientData(100 - step).Entity(2, kRigBox, {step * 9.125f, 0, 24}));
        seen.push_back(snapshot());
    }
    EXPECT_EQ(Run("stop; stop"), "Completed demo\nNot recording a demo.\n");

    Run("timedemo walk");
    // This single frame has to carry playback through the signon and Join's own update, up to the
    // first recorded step.
    rig.Frame();
    for (const auto& expected : seen) {
        EXPECT_EQ(snapshot(), expected);
        EXPECT_THAT(cl.viewangles, IsAbout(Vec3{0, 45, 0}));
        // No frame follows the last snapshot, so the one expected to throw is the first beyond the
        // recording.
        if (&expected != &seen.back()) rig.Frame();
    }
    EXPECT_THROW(rig.Frame(), GameEnded);
}

TEST_F(Demo, PlaysAtTheSpeedOfItsClockAndCanBeHeld) {
    Put("a.dem", DemoOf(21).bytes());
    Run("playdemo a; demopause 1");
    // Unpaused, these ten frames would cover a whole second; held, the clock must stay at the
    // first update.
    for (int frame = 0; frame < 10; ++frame) rig.Frame(0.1);
    EXPECT_EQ(cl.mtime[0], 1);
    Run("demopause 0");
    // Two seconds of demo at 0.02 seconds a frame make about 100 frames.
    EXPECT_NEAR(FramesToTheEnd(0.02), 100, 3);
    EXPECT_FALSE(cls.connected() || cls.signed_on());
}

TEST_F(Demo, TimingReadsOneMessageAFrameAndStoresTheRate) {
    Put("a.dem", DemoOf(12).bytes());
    Run("alias OnTimedemoEnd \"echo done\"; timedemo a quick");
    FramesToTheEnd(0.5);
    // Ten counted frames of half a second are 5 seconds, which gives 2 a second. The report leaves
    // out two of the twelve updates. "quick" becomes the end of the name of the variable that
    // stores the rate.
    EXPECT_THAT(Printed(), HasSubstr("10 frames 5.0000000 seconds 2.0000000 fps\n"));
    // The alias is only queued when the demo ends, so an empty command is run to flush it.
    EXPECT_EQ(Run(""), "done \n");
    EXPECT_EQ(Cvar_VariableValue("fps_quick"), 2);

    EXPECT_THAT(Run("timedemo lost"), HasSubstr("ERROR: couldn't open.\n"));
    EXPECT_FALSE(cls.timedemo);
}

TEST_F(Demo, ADamagedRecordEndsThePlayback) {
    // In turn: a negative length, a length that is too large although all its bytes are present, a
    // message one byte short, an angle that is not a number, and a file that stops inside the
    // length itself.
    const kit::Writer tails[] = {
        kit::Writer().I32(-1).Vector({}).Zeros(64),
        kit::Writer().I32(64001).Vector({}).Zeros(64001),
        kit::Writer().I32(8).Vector({}).Zeros(7),
        kit::Writer().I32(1).Vector({NAN, 0, 0}).Zeros(1),
        kit::Writer().I16(1),
    };
    for (const kit::Writer& tail : tails) {
        Put("a.dem", DemoOf(2).Raw(tail.bytes()).bytes());
        Run("playdemo a");
        EXPECT_LT(FramesToTheEnd(0.1), 5);
        EXPECT_THAT(Printed(), Not(HasSubstr("Illegible")));
    }
}

TEST_F(Demo, OneInAPackEndsWithItsEntry) {
    kit::Writer neighbour;
    // Lies right behind the demo in the pack and has the form of a valid record, so reading past
    // the entry's end would print its text.
    AddRecord(neighbour, Message().Byte(svc_print).String("overrun"));
    base.Write("extra/pak0.pak", kit::PackFile({{"a.dem", DemoOf(3).bytes()}, {"b.bin", neighbour.bytes()}}));
    COM_AddGameDirectory(base.path() + "/extra");
    Run("timedemo a");
    EXPECT_EQ(FramesToTheEnd(0.1), 3);
    EXPECT_THAT(Printed(), Not(HasSubstr("overrun")));
}

TEST_F(Demo, GoesOnAcrossAChangeOfMap) {
    kit::Writer demo = DemoOf(2);
    AddRecord(demo, Message().Byte(svc_stufftext).String("reconnect\n"));
    AddMap(demo, 20);
    Put("a.dem", demo.bytes());
    Run("playdemo a");
    for (int frame = 0; frame < 10; ++frame) {
        rig.Frame(0.1);
        // The stuffed reconnect waits in the command buffer until something executes it. The
        // second map lasts about two seconds, so playback is still going after these ten frames.
        Run("");
    }
    EXPECT_TRUE(cls.demoplayback && cls.signed_on());
}

TEST_F(Demo, OneThatStartsItselfDoesNotHangTheFrame) {
    kit::Writer demo;
    // The command runs during parsing and restarts the same file, so the frame must return instead
    // of following the restarts forever. The track number shows that the header was read.
    AddRecord(demo.Text("3\n"), Message().Byte(svc_rexec).String("playdemo a"));
    Put("a.dem", demo.bytes());
    Run("playdemo a");
    rig.Frame();
    EXPECT_EQ(cls.forcetrack, 3);
}

TEST_F(Demo, RecordingStaysInTheGameDirectoryAndSparesOtherFiles) {
    // Begins with a number on its own line, just as a demo does, so that line alone cannot tell
    // the two apart.
    const std::string savegame = "5\nThe Hall, with a long comment\n";
    Put("s0.sav", savegame);
    Put("old.rec", DemoOf(1).bytes());
    EXPECT_EQ(Run("record ../out"), "Relative pathnames are not allowed.\n");
    EXPECT_EQ(Run("record " + base / "out"), "ERROR: couldn't open.\n");
    EXPECT_THAT(Run("record s0.sav"), HasSubstr("is not a demo"));
    EXPECT_EQ(base.Read("kestrune/s0.sav"), savegame);
    EXPECT_FALSE(cls.demorecording);

    EXPECT_THAT(Run("record old.rec"), HasSubstr("recording to"));
    // Starting another recording, or a playback, first completes the one that is running.
    EXPECT_THAT(Run("record next"), testing::StartsWith("Completed demo\n"));
    EXPECT_THAT(Run("playdemo next"), testing::StartsWith("Completed demo\n"));
    EXPECT_THAT(Run("record late"), HasSubstr("already connected"));
}

TEST_F(Demo, AFailedWriteIsNotReportedAsSuccess) {
    Run("record a");
    rig.Join();
    // About 8000 bytes of messages, well above the limit of 4096 set below.
    for (int i = 0; i < 4; ++i) Deliver(Message().Byte(svc_centerprint).String(std::string(2000, 'x')));
    // By default this signal kills a process that writes past its file size limit; when ignored,
    // the write fails with an error that the client can report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small_files{4096, RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small_files), 0);
    EXPECT_THAT(Run("stop"), AllOf(HasSubstr("couldn't write"), Not(HasSubstr("Completed"))));
    EXPECT_FALSE(cls.demorecording);
}

TEST_F(Demo, TheLoopTakesTurnsAndStopsAtAMissingDemo) {
    Put("a.dem", DemoOf(2).bytes());
    Put("b.dem", DemoOf(2).bytes());
    const auto next = [&] {
        rig.Frame();
        // Only queues the command that plays the next demo; the empty Run executes it.
        CL_NextDemo();
        return Run("");
    };
    EXPECT_EQ(Run("startdemos a b"), "\n2 demo(s) in loop\nPlaying demo from a.dem.\n");
    EXPECT_EQ(next(), "Playing demo from b.dem.\n");
    EXPECT_EQ(next(), "Playing demo from a.dem.\n");
    // Swaps the entry whose turn is next. A demo that cannot be opened must end the loop and lift
    // the loading state, or the screen would stay disabled.
    cls.demos[1] = "lost";
    EXPECT_THAT(next(), HasSubstr("couldn't open"));
    EXPECT_EQ(cls.demonum, kDemoLoopOff);
    EXPECT_FALSE(scr.disabled_for_loading);
}

TEST_F(Demo, WithoutALoopTheEndOfADemoLeavesTheConsole) {
    Put("a.dem", DemoOf(2).bytes());
    Run("playdemo a");
    rig.Frame();
    // No loop was started, so there is no demo to go on to and the playback is simply closed.
    CL_NextDemo();
    EXPECT_FALSE(cls.connected() || scr.disabled_for_loading);
}

}  // namespace
