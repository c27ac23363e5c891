// The client's messages and commands that reach into the sound and the renderer.
#include "client/parse.h"
#include "core/cvar.h"
#include "kit/map.h"
#include "render/variables.h"
#include "scene/client_state.h"
#include "sound/channels.h"
#include "tests/support/host_test.h"

namespace {

using testing::HasSubstr;

// Runs a real client in a one-room map and feeds it either raw server messages or console
// commands. The effects are read where they arrive, in the sound channels, the fog variables and
// the console output. Tests that need a world call EnterHall first, which waits until the client
// has signed on.
class ClientWiring : public HostTest {
protected:
    ClientWiring() : HostTest({"-width", "320"}) {
        kit::Map hall;
        hall.Add(kit::Room({-256, -256, 0}, {256, 256, 128}));
        hall.AddEntity("info_player_start", {0, 0, 24});
        Put("maps/hall.bsp", kit::Compile(hall).bsp);
        Start();
    }

    void EnterHall() {
        Run("map hall");
        EXPECT_TRUE(FramesUntil([] { return cls.signed_on(); }));
    }

    static void Parse(const Bytes& message) { CL_ParseServerMessage(message); }

    // Finds a playing channel by its exact position. The pointer refers to the live channel, so a
    // later stop can be seen through it; null means nothing plays there.
    static const channel_t* ChannelAt(Vec3 origin) {
        for (const channel_t& channel : S_Channels()) {
            if (channel.sound && channel.origin == origin) return &channel;
        }
        return nullptr;
    }
};

TEST_F(ClientWiring, NoNameIsTakenTwiceAndTheSamplesScriptsUseNoneThatIsMissing) {
    // The host has already started in the constructor, so this output covers the start-up scripts.
    EXPECT_THAT(Printed(), testing::Not(testing::ContainsRegex("already defined|Unknown command")));
}

TEST_F(ClientWiring, SoundsStartAndStopAsTheServerSays) {
    EnterHall();
    // Entity 9 on its channel 2, at half volume and without attenuation, 1 unit along x.
    constexpr uint8_t kSource = 9 * 8 + 2;
    // After the two flags come volume and attenuation, then the source as 74, 0, low byte first,
    // and the sound's number 1. Coordinates are in eighths of a unit, so 8, 0 is 1 along x.
    Parse({svc_sound, kSoundVolume | kSoundAttenuation, 128, 0, kSource, 0, 1, 8, 0, 0, 0, 0, 0});
    const channel_t* const channel = ChannelAt({1, 0, 0});
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(std::tie(channel->sound, channel->entity, channel->entity_channel),
              std::tuple(cl.sound_precache[1], 9, 2));
    EXPECT_NEAR(channel->base_volume, 128, 1);
    EXPECT_EQ(channel->distance_factor, 0);

    // The same packed number names entity and channel again, so only that sound stops.
    Parse({svc_stopsound, kSource, 0});
    EXPECT_EQ(channel->sound, nullptr);
}

TEST_F(ClientWiring, FogChangesTheValuesAndLeavesTheSavedTexts) {
    const std::string red = Cvar_VariableString("gl_fogred");
    EXPECT_THAT(Run("fog 0.25 0.5 1; fog"), HasSubstr("\"fog\" is \"0.250000 0.500000 1.000000\"\n"));
    EXPECT_TRUE(gl_fogenable.on());
    EXPECT_EQ(Cvar_VariableString("gl_fogred"), red);
}

TEST_F(ClientWiring, SetcronoHasTheRendererRepeatACommand) {
    EnterHall();
    // Asks for two runs 0.1 seconds apart; the command itself only reports the request, and the
    // echoes come from later frames.
    EXPECT_THAT(Run("alias tick \"echo tock\"; setcrono 0.1 tick 2"), HasSubstr("cmd:tick,times 2.000000, step 0.1"));
    Frames(30);
    EXPECT_THAT(Printed(), HasSubstr("tock \ntock \n"));
}

}  // namespace
