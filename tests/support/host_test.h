// The whole engine on the sample game, in the test's own process and on the test's own clock.
// Header-only, because only the tests that link `host` can use it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <span>
#include <utility>

#include "core/cmd.h"
#include "core/math.h"
#include "host/host.h"
#include "scene/client_state.h"
#include "scene/keys.h"
#include "tests/support/core_test.h"
#include "tests/support/gl_test.h"
#include "ui/screen.h"
#include "vm/edict.h"

class HostTest : public GameDirTest {
protected:
    static constexpr float kFrameSeconds = 0.02f;

    // Nothing starts before Start, so a test can Put its own files first.
    explicit HostTest(std::vector<std::string> arguments = {}) : GameDirTest(WithoutNetwork(std::move(arguments))) {
        setenv("SDL_VIDEODRIVER", "offscreen", true);
        setenv("SDL_AUDIODRIVER", "dummy", true);
        base.LinkSample();
    }

    void TearDown() override { Stop(); }

    // Starts the host and runs its first frame, and with it the start-up script.
    void Start() {
        running_ = true;
        Host_Init({.basedir = base.path(), .heap_size = kTestHeapSize});
        Frames(1);
    }

    void Stop() {
        if (std::exchange(running_, false)) Host_Shutdown();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Host_Frame(kFrameSeconds);
    }

    // Runs frames until the condition holds; false when that many seconds of game time were not enough.
    static bool FramesUntil(auto condition, float seconds = 10) {
        for (; !condition(); seconds -= kFrameSeconds) {
            if (seconds <= 0) return false;
            Frames(1);
        }
        return true;
    }

    // The local player, as the server has him.
    static edict_t& Player() { return pr_edicts.records[1]; }

    // Turns the view of a player who is moving forward straight at each point in turn, until he reaches it or
    // `elsewhere` holds. The condition is also asked after every frame.
    static void Follow(std::span<const Vec3> route, const std::function<bool()>& elsewhere = {}) {
        for (const Vec3 goal : route) {
            ASSERT_TRUE(FramesUntil([&] {
                const Vec3 way = goal - Player().origin();
                cl.viewangles = {0, std::atan2(way.y, way.x) / kDegreesToRadians, 0};
                return VectorLength(way) < 24 || (elsewhere && elsewhere());
            })) << "bound for "
                << goal.x << " " << goal.y << ", stuck at " << Player().origin().x << " " << Player().origin().y << " "
                << Player().origin().z;
        }
    }
    static void Follow(std::initializer_list<Vec3> route, const std::function<bool()>& elsewhere = {}) {
        Follow(std::span(route.begin(), route.size()), elsewhere);
    }

    // Runs command text and one frame, and returns what was printed.
    std::string Run(std::string_view commands) {
        Printed();
        Cbuf_AddLine(commands);
        Frames(1);
        return Printed();
    }

    // Presses and releases each key in turn, and runs one frame. The answer to a yes/no question must be among the keys
    // of the call that raises it, since the question waits inside the frame.
    static void Press(std::initializer_list<int> keys) {
        for (const int key : keys) Tap(key);
        Frames(1);
    }
    static void Press(int key) { Press({key}); }

    // The same for the characters of a text, where '\n' is Enter.
    static void Type(std::string_view text) {
        for (const char c : text) Tap(c == '\n' ? int{kKeyEnter} : c);
        Frames(1);
    }

    static void Hold(int key, bool down = true) {
        Key_PostEvent(key, down);
        Frames(1);
    }

    // The window as it looks now. With a name, the picture is also offered to SaveScreen.
    static Image Screen(std::string_view name = {}) {
        Image image = SCR_CaptureFrame();
        if (!name.empty()) SaveScreen(name);
        return image;
    }

private:
    static void Tap(int key) {
        Key_PostEvent(key, true);
        Key_PostEvent(key, false);
    }

    // A test that wants real sockets names its own port.
    static std::vector<std::string> WithoutNetwork(std::vector<std::string> arguments) {
        if (std::count(arguments.begin(), arguments.end(), "-port") == 0) arguments.insert(arguments.begin(), "-nolan");
        return arguments;
    }

    bool running_ = false;
};
