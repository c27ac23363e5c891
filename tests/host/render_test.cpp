// The 3D view in the whole engine, on the sample's first level.
#include <GL/gl.h>

#include "core/paths.h"
#include "sample/levels/landmarks.h"
#include "scene/client_state.h"
#include "scene/screen_state.h"
#include "server/server.h"
#include "server/world.h"
#include "tests/support/host_test.h"

using testing::HasSubstr;

// Draws the first level from a fixed list of viewpoints and checks each picture for holes and
// OpenGL errors. SetUp enters the level and frees the player from walls and monsters, then Visit
// moves player and view to each place. OneUnitLevelViewTest repeats this without multitexturing,
// and the last test tries console commands that depend on the current map's name.
class LevelViewTest : public HostTest {
protected:
    explicit LevelViewTest(std::vector<std::string> arguments = {}) : HostTest(WithSmallWindow(std::move(arguments))) {}

    void SetUp() override {
        Start();
        Run("map start");
        // The console must have rolled up too, or it would cover part of the picture.
        ASSERT_TRUE(FramesUntil([] { return cls.signed_on() && scr.console_height == 0; }));
        Run("noclip; notarget; viewsize 120");
    }

    static void Visit(const sample::Viewpoint& viewpoint) {
        edict_t& player = EDICT_NUM(1);
        // A viewpoint gives the eye, which is above the origin: for an eye at z = 100 and a view
        // height of 22, the origin is at 78.
        player.origin() = viewpoint.eye - Vec3{0, 0, cl.viewheight};
        // The origin was set by hand, so the server has to be told where the player now is; false
        // leaves triggers untouched.
        SV_LinkEdict(player, false);
        cl.viewangles = viewpoint.angles;
        Frames(4);
    }

    // With the sky switched on, the clear colour is black, and shows only through holes and in the deepest shadow.
    static void ExpectEveryViewpointIsDrawn(const std::string& picture_prefix) {
        for (const sample::Viewpoint& viewpoint : sample::start::kViewpoints) {
            Visit(viewpoint);
            const Image picture = Screen(picture_prefix + viewpoint.name);
            // At 480 by 360 fewer than 172800 / 20 = 8640 pixels may be black.
            EXPECT_LT(std::ranges::count(picture.pixels, kBlack), std::ssize(picture.pixels) / 20) << viewpoint.name;
            EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR}) << viewpoint.name;
        }
    }

private:
    // Static, as it runs before the base class is built.
    static std::vector<std::string> WithSmallWindow(std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"-width", "480", "-height", "360"});
        return arguments;
    }
};

class OneUnitLevelViewTest : public LevelViewTest {
protected:
    OneUnitLevelViewTest() : LevelViewTest({"-nomtex"}) {}
};

TEST_F(LevelViewTest, DrawsEveryViewpoint) { ExpectEveryViewpointIsDrawn("view_"); }

TEST_F(OneUnitLevelViewTest, DrawsEveryViewpoint) { ExpectEveryViewpointIsDrawn("one_unit_view_"); }

TEST_F(LevelViewTest, KnowsTheLocalServersMap) {
    EXPECT_THAT(Run("pointfile"), HasSubstr("couldn't open maps/start.pts"));
    EXPECT_THAT(Run("savezone here"), HasSubstr("Saved zonefile"));
    // Starts out empty, so the loadsky line found below can only come from savemapcfg.
    Put("maps/cfgs/start.cfg", "");
    Run("loadsky dusk; savemapcfg");
    const Bytes settings = COM_ReadGameFile("maps/cfgs/start.cfg").value();
    EXPECT_THAT(std::string(settings.begin(), settings.end()), HasSubstr("\nloadsky dusk\n"));
    Run("disconnect");
    EXPECT_EQ(Run("pointfile"), "");
}
