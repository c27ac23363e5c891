// The automap over a small level: what each cell's probe found, as the points in the screen's corner show it.
#include "ui/hud/automap.h"

#include "core/cmd.h"
#include "core/cvar.h"
#include "kit/map.h"
#include "model/model.h"
#include "scene/client_state.h"
#include "scene/entity.h"
#include "tests/support/gl_test.h"

namespace {

constexpr Color kBackground = {200, 0, 0, 255};

// A hall whose floor lies at height 0, and beside it a shaft that goes deeper than any probe.
class Automap : public GlTest {
protected:
    Automap() {
        kit::Map map;
        map.Add(kit::Room({-512, -512, 0}, {512, 512, 256}));
        map.Add(kit::Room({500, -64, -5000}, {640, 64, 256}));
        Put("maps/hall.bsp", kit::Compile(map).bsp);
        Mod_Init();
        cl.worldmodel = Mod_LoadWorld("maps/hall.bsp", true);
        AutoMap_Init();
        Cvar_Set("minimap", "1");
    }

    ~Automap() override { cl.worldmodel = nullptr; }

    // The map filled from that height, with the player at the world's origin.
    static Image FilledFrom(float height) {
        CL_ViewEntity().origin = {0, 0, height};
        Cbuf_AddText("runautomap\n");
        Cbuf_Execute();
        Begin2D(kBackground);
        AutoMap_Draw();
        return GL_ReadScreen();
    }
};

// Cells 40 units apart: rows along x run leftwards from 200, columns along y downwards from 0.
constexpr int kHallX = 200 - 105, kHallY = 105;      // (200, 200) in the hall
constexpr int kShaftX = 200 - 114, kShaftY = 100;    // (560, 0) in the shaft
constexpr int kGroundX = 200 - 150, kGroundY = 150;  // (2000, 2000), far inside the solid around the level

TEST_F(Automap, ACellProbedFromInsideSolidIsBlackAndOneWithoutFloorIsNotDrawn) {
    const Image from_the_hall = FilledFrom(128);
    EXPECT_THAT(from_the_hall.at(kHallX, kHallY), IsColor(MakeColor(Splat(128.0f / (128 + 4096))), 1));
    EXPECT_THAT(from_the_hall.at(kShaftX, kShaftY), IsColor(kBackground, 0));
    EXPECT_THAT(from_the_hall.at(kGroundX, kGroundY), IsColor(kBlack, 0));

    const Image from_under_the_floor = FilledFrom(-64);
    EXPECT_THAT(from_under_the_floor.at(kHallX, kHallY), IsColor(kBlack, 0));
    EXPECT_THAT(from_under_the_floor.at(kShaftX, kShaftY), IsColor(kBackground, 0));
    EXPECT_THAT(from_under_the_floor.at(kGroundX, kGroundY), IsColor(kBlack, 0));
}

}  // namespace
