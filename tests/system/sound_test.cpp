// What the real executable sounds like, measured on recordings of its audio device.
#include <gmock/gmock.h>

#include <csignal>

#include "core/paths.h"
#include "kit/map.h"
#include "kit/mesh.h"
#include "kit/program/builtins.h"
#include "tests/support/engine_process.h"
#include "tests/support/recording.h"

namespace {

// Records what the executable plays and measures the pitch, the amplitude and the silences.
// Start() sets up a recording and launches the engine on it, then Hear() looks at the latest
// stretch again and again until it meets a condition, and leaves that stretch in heard for closer
// checks. Order() changes what a running client does, but only in tests that start it with
// poll.cfg.
constexpr double kToneAmplitude = 16384 * 0.7 * 255 / 256;  // Half scale, at the default volume.

class Hearing : public testing::Test {
protected:
    Hearing() {
        base.LinkSample();
        // A client has no standard input, so it runs the same file in every frame, and the test rewrites that.
        base.Write("kestrune/poll.cfg", "alias poll \"exec orders.cfg; wait; poll\"\npoll\n");
        // The loop executes this file from its first frame, so it is there, empty, before any
        // client starts.
        Order("");
    }

    // Every test must have called Start(), since the engine is used here without a check. This
    // also makes a proper exit on SIGTERM part of each test, whatever is still playing.
    void TearDown() override {
        engine->Signal(SIGTERM);
        EXPECT_EQ(engine->Wait(), 0) << engine->errors();
    }

    void Start(int interval_ms, std::vector<std::string> arguments, const std::string& disc = "") {
        arguments.insert(arguments.begin(), {"-nolan", "-width", "320"});
        // The recording comes before the engine, which needs its environment to play into it.
        std::vector<std::string> environment = recording.emplace(interval_ms).Environment();
        environment.push_back("KESTRUNE_CD=" + disc);
        engine.emplace(base, std::move(arguments), ProcessOptions{.environment = environment});
    }

    void Order(std::string_view commands) {
        ASSERT_TRUE(COM_WriteFileFullPath(base / "kestrune/orders.cfg", AsBytes(commands)));
    }

    // Waits for the latest sound to meet the condition.
    bool Hear(double seconds, const std::function<bool(FrameSpan)>& condition) {
        const auto met = [&] {
            // The stretch is kept in the member, so that a test can go on to measure the very
            // frames that met the condition.
            heard = recording->Last(seconds);
            return !heard.empty() && condition(heard);
        };
        // An engine that has ended stops the wait early, and the second look at Running() turns
        // that into a failure.
        return Eventually([&] { return met() || !engine->Running(); }) && engine->Running();
    }

    // A gap or a jump of the phase would take from the amplitude, and from the likeness of each cycle to the last.
    void ExpectAnUnbrokenTone(double seconds) {
        ASSERT_TRUE(Hear(seconds + 0.1, [](FrameSpan) { return true; })) << engine->errors();
        // The 4410 frames dropped are the extra tenth of a second asked for above, at 44100 frames
        // a second.
        const FrameSpan tone = FrameSpan(heard).subspan(4410);
        EXPECT_NEAR(Pitch(tone), 441, 3);
        EXPECT_NEAR(Amplitude(tone, 441), kToneAmplitude, kToneAmplitude / 100);
        // At 441 Hz a cycle is exactly 100 frames long, so each frame is compared with the one at
        // the same point of the cycle before.
        for (size_t i = 100; i < tone.size(); ++i) ASSERT_NEAR(tone[i].left, tone[i - 100].left, 4) << i;
    }

    TempDir base;
    std::optional<Recording> recording;
    std::optional<EngineProcess> engine;
    Frames heard;
};

TEST_F(Hearing, TheRingPlaysAToneWithoutGaps) {
    base.Write("kestrune/sound/tone.wav", LoopingTone(441));
    Start(80, {"+_snd_mixahead", "1", "+wait", "+wait", "+play", "tone"});
    ExpectAnUnbrokenTone(1.6);  // More than once round.
}

TEST_F(Hearing, TheBlockQueuePlaysAToneWithoutGaps) {
    base.Write("kestrune/sound/tone.wav", LoopingTone(441));
    Start(250, {"-wavonly", "-sndspeed", "22050", "+wait", "+wait", "+play", "tone"});
    ExpectAnUnbrokenTone(0.8);
}

TEST_F(Hearing, ASourceOnTheLeftIsHeardThereAndAWallMufflesOne) {
    // The player faces east. Each source is 375 units away, and has a pitch of its own.
    constexpr int kOnTheLeft = 300, kAhead = 500, kBehindAWall = 700;
    kit::Map map;
    map.Add(kit::Room(Splat(-512), Splat(512)));
    // The box spans x from -116 to -100, which puts it between the player and the source at x =
    // -375 and leaves the other two in the open.
    map.Add(kit::Box({-116, -64, -64}, {-100, 64, 64}));
    base.Write("kestrune/maps/hall.bsp", kit::Compile(map).bsp);

    using namespace kit::program;
    ProgramBuilder program;
    Define("worldspawn", [&] {
        builtin::PrecacheModel("progs/player.mdl");
        for (const auto& [hertz, place] :
             {std::pair{kOnTheLeft, Vec3{0, 375, 0}}, {kAhead, {375, 0, 0}}, {kBehindAWall, {-375, 0, 0}}}) {
            // The pitch names the file and also picks the source out of the mixture later, as all
            // three play at once.
            const std::string name = std::to_string(hertz) + ".wav";
            base.Write("kestrune/sound/" + name, LoopingTone(hertz));
            builtin::PrecacheSound(name.c_str());
            builtin::AmbientSound(place, name.c_str(), 0.5f, 1);
        }
    });
    Define(entry::PutClientInServer, [] { self->health = 100; });
    base.Write("kestrune/progs.dat", program.Build());
    base.Write("kestrune/progs/player.mdl", kit::MdlFile(kit::BoxMesh(Splat(-8), Splat(8))));

    Start(40, {"+_snd_mixahead", "0.5", "+map", "hall"});
    // This comes to about 4284. The source on the left is expected at twice that in the left ear,
    // about 8568, and at nothing in the right, while the one behind the wall should reach about
    // 2856 in both.
    const double unhindered = kToneAmplitude * 0.5 * 0.75;
    const auto near = [](double level, double expected) { return std::abs(level - expected) < 150; };
    ASSERT_TRUE(Hear(0.2, [&](FrameSpan sound) {
        return near(Amplitude(sound, kOnTheLeft, kLeftEar), 2 * unhindered) &&
               near(Amplitude(sound, kOnTheLeft, kRightEar), 0);
    })) << engine->errors();
    // These levels are taken from the same 0.2 seconds in which the source on the left was found
    // to be right.
    for (const Ear ear : {kLeftEar, kRightEar}) {
        EXPECT_NEAR(Amplitude(heard, kAhead, ear), unhindered, 150);
        EXPECT_NEAR(Amplitude(heard, kBehindAWall, ear), kToneAmplitude * 0.5 * 0.5, 150);
    }
}

TEST_F(Hearing, AModulePlaysAndRepeats) {
    base.Write("kestrune/soundtrack/beep.mod", BeepModule("Beep", 500));
    Start(40, {"+playmod", "beep.mod", "+exec", "poll.cfg"});
    ASSERT_TRUE(Eventually([&] {
        // The whole recording is taken, not its latest part, because the checks count frames from
        // its beginning.
        heard = recording->Heard();
        constexpr size_t kEndOfFirstBeep = 44100;
        return heard.size() > kEndOfFirstBeep && !IsSilent(FrameSpan(heard).subspan(kEndOfFirstBeep));
    }));
    EXPECT_NEAR(Pitch(FrameSpan(heard).first(6000)), 500, 15);
    // Frames 33000 to 44000 end just before the point after which sound was awaited, so the beep
    // must have stopped and then come again.
    EXPECT_TRUE(IsSilent(FrameSpan(heard).subspan(33000, 11000)));
}

TEST_F(Hearing, ACdTrackPlaysPausesAndResumesEvenWithoutEffects) {
    // Track 2 is the one of 630 Hz.
    Start(23, {"-nosound", "+cd", "loop", "2", "+exec", "poll.cfg"}, WriteDisc(base, {300, 630}));
    const auto is_the_track = [](FrameSpan sound) {
        // The right ear is expected at about half the level of the left, so exchanged channels
        // would not pass.
        return Amplitude(sound, 630, kLeftEar) > 15800 && std::abs(Amplitude(sound, 630, kRightEar) - 8000) < 100;
    };
    ASSERT_TRUE(Hear(0.2, is_the_track)) << engine->errors();
    // The file is executed in every frame, so the pause is repeated until the next order replaces
    // it.
    Order("cd pause\n");
    ASSERT_TRUE(Hear(0.2, IsSilent));
    Order("cd resume\n");
    ASSERT_TRUE(Hear(0.2, is_the_track));
}

}  // namespace
