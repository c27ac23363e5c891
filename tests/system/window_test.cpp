// The real executable in a real window, on an X server of the test's own, under real key and mouse events.
#include <csignal>

#include "tests/system/player_fixture.h"
#include "video/image.h"

namespace {

class Window : public PlayerFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(x_server_.WaitFor("\n")) << x_server_.errors();
        display_ = "DISPLAY=:" + std::to_string(std::stoi(x_server_.output()));
        base.Write("kestrune/probe.cfg", "vid_describemodes; bind F7 viewpos; bind F8 \"echo heard\"; map hall\n");
        client.emplace(base, Client({"+exec", "probe.cfg"}),
                       ProcessOptions{.environment = {display_, "SDL_VIDEODRIVER=x11"}});
        ASSERT_TRUE(client->WaitFor("Video mode")) << client->errors();
        ASSERT_TRUE(Reaches([](Pose pose) { return pose.x == kStartX; })) << client->output() << client->errors();
    }

    void TearDown() override {
        if (client) {
            client->Signal(SIGTERM);
            EXPECT_EQ(client->Wait(), 0) << client->errors();
        }
        // Killed outright, it would leave its socket behind.
        x_server_.Signal(SIGTERM);
        x_server_.Wait();
    }

    ProcessOptions Tool(const char* name) const { return {.environment = {display_}, .program = name}; }

    void Act(std::vector<std::string> actions) const {
        EngineProcess tool(base, std::move(actions), Tool("xdotool"));
        EXPECT_EQ(tool.Wait(), 0) << tool.errors();
    }

    bool Reaches(bool (*condition)(Pose)) {
        const auto probe = [&] {
            Act({"key", "F7"});
            return !client->Running() || condition(LastPose(client->output()));
        };
        return Eventually(probe) && client->Running();
    }

    // A key's command runs after the frame's events, so a key that changes where keys go must be waited for.
    void PressAndWait(const char* key) {
        Act({"key", key, "F8"});
        ASSERT_TRUE(client->WaitFor("heard"));
    }

    Image Shoot() {
        Act({"key", "F12"});
        const std::string name = "kestrune_00" + std::to_string(shots_++) + ".png";
        EXPECT_TRUE(client->WaitFor("Wrote " + name));
        return Image_LoadPNG(AsBytes(base.Read("kestrune/shots/" + name).value()), name).value();
    }

    std::optional<EngineProcess> client;

private:
    EngineProcess x_server_{
        base, {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "640x480x24"}, {.program = "Xvfb"}};
    std::string display_;
    int shots_ = 0;
};

TEST_F(Window, KeysAndTheMouseMoveThePlayer) {
    Act({"keydown", "w"});
    ASSERT_TRUE(Reaches(IsAtTheWall));
    Act({"keyup", "w", "keydown", "a"});
    ASSERT_TRUE(Reaches([](Pose pose) { return pose.y >= kWallX; }));
    Act({"keyup", "a"});

    // Each pixel is 0.066 degrees.
    Act({"mousemove_relative", "--", "-100", "50"});
    EXPECT_TRUE(Reaches([](Pose pose) { return pose.yaw == 6 && pose.pitch == 3; })) << LastPose(client->output());

    Act({"mousedown", "3"});
    EXPECT_TRUE(Reaches([](Pose pose) { return pose.z > 30; })) << "the right button jumps";
}

// The X server has one mode, so the small ones that are asked about after the display's own are not offered.
TEST_F(Window, OnlyTheModesThatTheDisplayHasAreOffered) {
    EXPECT_THAT(client->output(), testing::HasSubstr("\n 1: 640x480x32 fullscreen\n"));
    EXPECT_THAT(client->output(), testing::Not(testing::ContainsRegex("\n 2: [0-9]+x")));
}

// The number of cells with bright ink in a row of the console's text.
int Glyphs(const Image& image, int y) {
    int glyphs = 0;
    for (int cell = 0; cell < image.width; cell += 8) {
        bool ink = false;
        for (int i = 0; i < 64; ++i) ink |= image.at(cell + i % 8, y + i / 8).b > 200;
        glyphs += ink;
    }
    return glyphs;
}

TEST_F(Window, TheConsoleDropsCompletesPastesAndScrolls) {
    PressAndWait("grave");
    Act({"type", "con_notif"});
    Act({"key", "Tab", "0", "Return"});
    ASSERT_TRUE(client->WaitFor("]con_notifytime 0\n")) << client->output();

    EngineProcess clipboard(base, {"-selection", "clipboard", "-quiet"}, Tool("xclip"));
    clipboard.Type("Pasted\ntext!\n");
    clipboard.EndInput();
    ASSERT_TRUE(Eventually([&] { return clipboard.errors().find("Waiting") != std::string::npos; }));
    Act({"type", "echo "});
    Act({"key", "ctrl+v", "Return"});
    ASSERT_TRUE(client->WaitFor("\nPasted text! \n")) << client->output();

    // The console covers the upper half, and this is its last row of text: the echo, and then ten arrows.
    constexpr int kLastRowY = 96;
    EXPECT_EQ(Glyphs(Shoot(), kLastRowY), 11);
    Act({"click", "4"});
    EXPECT_EQ(Glyphs(Shoot(), kLastRowY), 10);

    PressAndWait("grave");
    Act({"keydown", "w"});
    EXPECT_TRUE(Reaches(IsAtTheWall));
}

}  // namespace
