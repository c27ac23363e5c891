// The status bar, HUD elements, text-defined menus and the automap, over a level in the whole engine.
#include "scene/hud.h"

#include "client/parse.h"
#include "model/model.h"
#include "render/hud_placement.h"
#include "scene/client_state.h"
#include "sound/builtin_sounds.h"
#include "sound/channels.h"
#include "sound/sound.h"
#include "tests/support/host_test.h"
#include "tests/support/invoke.h"
#include "tests/support/test_level.h"
#include "ui/hud/automap.h"
#include "ui/hud/status_bar.h"
#include "ui/hud/waypoints.h"
#include "video/vid.h"

namespace {

using testing::HasSubstr;

// The colour that fills pics/red.tga.
constexpr Color kRed{255, 0, 0};

// In pixels of the 640 by 480 screen, from its top left corner.
struct Area {
    int x, y, width, height;
};

// Collects the pixels row by row, so two crops of one area are equal exactly when that part of the
// screen looks the same.
std::vector<Color> Crop(const Image& image, Area area) {
    std::vector<Color> pixels;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) pixels.push_back(image.at(x, y));
    }
    return pixels;
}

class Hud : public HostTest {
protected:
    // The bar is 320 wide and centred, so it begins at (640 - 320) / 2 = 160, and its main row is
    // the lowest 24 lines, from 456. Health takes three digits of 24 pixels.
    static constexpr Area kHealth{160 + 136, 456, 72, 24};
    static constexpr Area kFace{160 + 112, 456, 24, 24};

    // Puts the files in place but does not start the engine, so that a test can still replace one
    // of them before Play().
    explicit Hud(std::vector<std::string> arguments = {}) : HostTest(Sized(std::move(arguments))) {
        kit::program::ProgramBuilder program;
        test_level::DefineRules();
        Put("progs.dat", program.Build());
        Put("maps/hall.bsp", kit::Compile(test_level::Hall()).bsp);
        Put(test_level::kPlayerModel, test_level::PlayerModel());
        Put("pics/red.tga", kit::TgaFile(kit::Image(32, 32, {255, 0, 0})));
        Put("pics/faint.tga", kit::TgaFile(kit::Image(32, 32, {255, 0, 0, 64})));
        // No notify lines and a console that closes at once leave the HUD alone over the view,
        // which the comparisons of pixels rely on.
        Put("zarnu.rc", "con_notifytime 0\nscr_conspeed 100000\nstuffcmds\n");
    }

    // The settings run before the map does, since some, such as maxplayers, have to be known when
    // the server starts.
    void Play(std::string_view settings = "") {
        Start();
        Run(std::string(settings) + "\nmap hall");
        ASSERT_TRUE(FramesUntil([] { return cls.signed_on() && scr.console_height == 0; }));
        // A new item flashes on the bar for a moment. Pick-up times of -10 are long past, so the
        // bar holds still.
        cl.item_gettime.fill(-10);
    }

    // The client's state is changed behind the server's back, and drawn before the next message puts it right.
    static std::vector<Color> ShownWithHealth(int health, Area area) {
        cl.stats[kStatHealth] = health;
        return Crop(Screen(), area);
    }

    // Parsed at once, with no connection and no frame in between.
    static void Receive(const kit::Writer& message) { CL_ParseServerMessage(message.bytes()); }

private:
    // Static because it makes the argument for the base class, before this object exists. The
    // fixed size is what every coordinate in these tests counts on.
    static std::vector<std::string> Sized(std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"-window", "-width", "640", "-height", "480"});
        return arguments;
    }
};

TEST_F(Hud, TheBarShowsHealthAndMakesWayForTheStatisticsInDeath) {
    Play();
    // The last three digits are shown, so 1234 looks like 234. The next line shows that a change
    // in the last digit would be noticed.
    EXPECT_EQ(ShownWithHealth(1234, kHealth), ShownWithHealth(234, kHealth));
    EXPECT_NE(ShownWithHealth(235, kHealth), ShownWithHealth(234, kHealth));

    // Numbers are set to the right: with one digit, the first two places of 24 pixels stay blank.
    constexpr Area kFirstTwoPlaces{kHealth.x, kHealth.y, 48, 24};
    EXPECT_EQ(ShownWithHealth(7, kFirstTwoPlaces), ShownWithHealth(9, kFirstTwoPlaces));

    // All health from 80 up shares one face, even above 100, and 79 has the next.
    EXPECT_EQ(ShownWithHealth(80, kFace), ShownWithHealth(250, kFace));
    EXPECT_NE(ShownWithHealth(80, kFace), ShownWithHealth(79, kFace));
    EXPECT_EQ(ShownWithHealth(0, kHealth), ShownWithHealth(-50, kHealth));

    // A clock that ran backwards chooses no picture that does not exist.
    cl.items = Flags<Item>::FromBits(~0u);
    // The time since each pick-up is now far below zero, and any picture number worked out from it
    // would be negative too. Drawing has to cope with that.
    cl.item_gettime.fill(1e9f);
    cl.time = -5;
    Screen("dead");
    cl.intermission = Intermission::Scores;
    cl.completed_time = -7;
    EXPECT_NE(Screen("intermission").at(320, 240), Screen().at(100, 240));
}

TEST_F(Hud, TheHeartBeatsFasterAndLouderAsHealthFalls) {
    Play();
    Cvar_Set("r_hearthbeat", "1");
    // Stopping all sounds first means that a beat found in a channel was started by this very
    // call. The bar remembers when it last beat, so the calls below depend on their order.
    const auto volume_at = [](double time, int health) {
        S_StopAllSounds(true);
        cl.time = time;
        cl.stats[kStatHealth] = health;
        Sbar_Draw();
        const auto beat = std::ranges::find(S_Channels(), cl_sfx.heartbeat, &channel_t::sound);
        return beat == S_Channels().end() ? 0 : beat->base_volume;
    };
    EXPECT_NEAR(volume_at(100, 50), 0.5 * kFullVolume, 1);
    // The last beat was at 100, and at health 5 the next is due after about 0.4 seconds: not yet
    // at 100.39, but at 100.41.
    EXPECT_EQ(volume_at(100.39, 5), 0);
    EXPECT_EQ(volume_at(100.41, 5), kFullVolume);
    EXPECT_EQ(volume_at(100.46, 0), 0);
    // The clock now stands before the last beat. The heart must not stay silent until time has
    // caught up with 100.41.
    EXPECT_NEAR(volume_at(1, 200), 0.3 * kFullVolume, 1) << "the clock of a new map";
}

TEST_F(Hud, AHeartbeatWhoseSoundIsDamagedIsNotHeard) {
    // Written before Play(), as the engine loads this sound when it starts.
    Put("sound/beat1.wav", "RIFF");
    Play("r_hearthbeat 1");
    cl.stats[kStatHealth] = 50;
    Sbar_Draw();
    EXPECT_EQ(std::ranges::count(S_Channels(), cl_sfx.heartbeat, &channel_t::sound), 0);
    EXPECT_NE(cl_sfx.heartbeat, nullptr) << "the name stays known";
}

TEST_F(Hud, TheFinaleTakesThePlaceOfTheBar) {
    Play();
    constexpr Area kTitle{220, 16, 200, 16};
    const Image game = Screen();
    const std::string text = "The lamps are lit again,\nand the watch may rest.";
    // The length counts the zero that ends the string, here and in the other messages.
    Receive(kit::Writer().U8(svc_finale).Name(text, text.size() + 1));
    // The text of a finale appears letter by letter, so the clock is moved on to have all of it on
    // the screen.
    cl.time += 20;
    const Image finale = Screen("finale");
    EXPECT_NE(Crop(finale, kTitle), Crop(game, kTitle));
    // With the bar gone, a change in health changes no pixel where the number used to be.
    EXPECT_EQ(ShownWithHealth(20, kHealth), ShownWithHealth(100, kHealth));
}

TEST_F(Hud, InDeathmatchTheRankingIsSortedAndColoured) {
    Play("maxplayers 4");
    // Writes a row of the scores as the server's messages would. The upper half of colors is the
    // shirt and the lower the trousers, so 0x4b means ramps 4 and 11.
    const auto seat = [](int slot, const char* name, int frags, int colors) {
        std::snprintf(cl.scores[slot].name.data(), cl.scores[slot].name.size(), "%s", name);
        cl.scores[slot].frags = frags;
        cl.scores[slot].colors = colors;
    };
    seat(0, "last", -1, 0x11);
    seat(2, "first", 20, 0x4b);
    seat(3, "second", 7, 0xdd);
    cl.stats[kStatHealth] = 0;

    const Image screen = Screen("ranking");
    // A ramp is 16 palette entries, and the ninth stands for it: ramp 4 gives entry 72.
    const auto middle_of = [](int ramp) { return IsColor(vid_rgba_palette[ramp * 16 + 8]); };
    // Rows are 10 pixels apart, with the shirt's colour above the trousers'. The 20 frags come
    // first at 41 and 46, then 7 at 51, then -1 at 61; the empty slot 1 gets no row.
    EXPECT_THAT(screen.at(241, 41), middle_of(0x4));
    EXPECT_THAT(screen.at(241, 46), middle_of(0xb));
    EXPECT_THAT(screen.at(241, 51), middle_of(0xd));
    EXPECT_THAT(screen.at(241, 61), middle_of(0x1));
    EXPECT_THAT(screen.at(194, 434), middle_of(0x4)) << "the frag strip";
    EXPECT_THAT(screen.at(325, 434), middle_of(0x4)) << "the side ranking";
}

// The parameter holds the command line option of an expansion, a bit of the items, and the part of
// the bar where that bit must show.
class ExpansionHud : public Hud, public testing::WithParamInterface<std::tuple<const char*, int, Area>> {
protected:
    // The test framework sets the parameter before it makes the fixture, so the constructor may
    // already read it.
    ExpansionHud() : Hud({std::get<0>(GetParam())}) {}
};

TEST_P(ExpansionHud, AnItemBitHasTheExpansionsMeaning) {
    const auto [option, bit, area] = GetParam();
    Play("teamplay 4");
    const std::vector<Color> without = Crop(Screen(), area);
    cl.items = Flags<Item>::FromBits(1u << bit);
    EXPECT_NE(Crop(Screen(), area), without);

    cl.items = Flags<Item>::FromBits(~0u & ~static_cast<uint32_t>(Item::Invulnerability));
    cl.stats[kStatActiveWeapon] = 1 << 4;
    cl.stats[kStatArmor] = 58;
    cl.stats[kStatAmmo] = 9;
    // Adding 1 skips the hyphen, which leaves the option's word as the name of the screenshot.
    Screen(option + 1);

    // A view entity that is no player has no team colours to show.
    const std::vector<Color> face = Crop(Screen(), kFace);
    // Players are entities 1 to 4 here, so 100 has no row in the scores from which colours could
    // be taken.
    cl.maxclients = 4;
    cl.viewentity = 100;
    EXPECT_EQ(Crop(Screen(), kFace), face);
}

// Both rows test bit 23, which shows in a different place with each option.
INSTANTIATE_TEST_SUITE_P(Each, ExpansionHud,
                         testing::Values(std::tuple{"-corvanth", 23, Area{160 + 176, 440, 24, 16}},
                                         std::tuple{"-mevor", 23, Area{160, 456, 24, 24}}));

TEST_F(Hud, TheServerPlacesMovesAndRemovesPicturesByTag) {
    Play();
    const std::string long_tag(40, 't');
    // A picture sent under a tag in use replaces the one before, so all four calls look at element
    // 0 and element 1 stays free.
    const auto add = [&](int anchor, int x, int y) {
        Receive(kit::Writer()
                    .U8(svc_showlmp_anchored)
                    .U8(anchor)
                    .Name(long_tag, 41)
                    .Name("pics/red.tga", 13)
                    .I16(x)
                    .I16(y));
        return hud_elements[0].at;
    };
    // Offsets count inwards from the anchor's edges: 640 - 10 and 480 - 10.
    EXPECT_EQ(add(3, 10, 10), (ScreenPoint{630, 470}));
    // On a centred axis 8000 stands for the middle: 320 + 7990 - 8000 = 310, while y is 480 - 50.
    // The next line has the centred axis in y: 240 + 1 = 241.
    EXPECT_EQ(add(6, 7990, 50), (ScreenPoint{310, 430}));
    EXPECT_EQ(add(8, 10, 8001), (ScreenPoint{630, 241}));
    // An anchor that is not known counts from the top left.
    EXPECT_EQ(add(9, 1, 2), (ScreenPoint{1, 2}));
    EXPECT_FALSE(hud_elements[1].in_use);

    Receive(kit::Writer().U8(svc_movelmp).Name(long_tag, 41).U8(4).I16(8000).I16(8000));
    EXPECT_THAT(Screen().at(321, 241), IsColor(kRed));
    // A picture that cannot be found leaves the element with nothing to draw.
    Receive(kit::Writer().U8(svc_updatelmp).Name(long_tag, 41).Name("none", 5));
    EXPECT_THAT(Screen().at(321, 241), testing::Not(IsColor(kRed)));
    Receive(kit::Writer().U8(svc_hidelmp).Name(long_tag, 41));
    EXPECT_EQ(Run("listhud"), "");

    kit::Writer row;
    row.U8(svc_showelement).U8(0).Name("row", 4).Name("pics/red.tga", 13).I16(0).I16(100);
    // Three copies 50 apart begin at 0, 50 and 100, each 32 wide. The point at 110 lies in the
    // third, and 160 would lie in a fourth.
    Receive(row.U8(static_cast<int>(HudKind::Row)).I16(3).I16(50).I16(0));
    const Image screen = Screen();
    EXPECT_THAT(screen.at(110, 110), IsColor(kRed));
    EXPECT_THAT(screen.at(160, 110), testing::Not(IsColor(kRed)));

    // Copies with no step between them are all drawn, one over the other.
    const auto stacked = [&](int count) {
        kit::Writer pile;
        pile.U8(svc_showelement).U8(0).Name("pile", 5).Name("pics/faint.tga", 15).I16(300).I16(300);
        Receive(pile.U8(static_cast<int>(HudKind::Row)).I16(count).I16(0).I16(0));
        return Screen().at(310, 310);
    };
    const Color once = stacked(1);
    // Each faint copy adds some red to what lies under it, so a pile drawn once would fail here.
    EXPECT_GT(stacked(3).r, once.r + 20);

    Run("map hall");
    ASSERT_TRUE(FramesUntil([] { return cls.signed_on(); }));
    EXPECT_FALSE(hud_elements[0].in_use);
}

TEST_F(Hud, TheConsolePlacesPicturesByTheirEdgesAndReportsBadOnes) {
    Put("pics/bad.tga", "no picture");
    Play();
    // The picture is 32 pixels wide and high: 640 - 32 - 10 = 598 and 480 - 32 - 10 = 438. For
    // this command 2000 means centred: (640 - 32) / 2 = 304.
    EXPECT_EQ(Run("loadhud red.tga 3 10 10; loadhud red.tga 4 2000 2000"),
              "pic pics/red.tga, hudx 598, hudy 438\npic pics/red.tga, hudx 304, hudy 224\n");
    EXPECT_EQ(Run("loadhud none.tga 0 0 0"), "Pic not found\n");
    // The second attempt meets a name that has already been tried, and has to report it again.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THAT(Run("loadhud bad.tga 0 0 0"), testing::EndsWith("Pic not load\n"));
    EXPECT_EQ(Run("unloadhud hud; listhud"), "");

    constexpr Area kSpeed{50, 50, 96, 16};
    const std::vector<Color> plain = Crop(Screen(), kSpeed);
    Run("mod_showspeed 3");
    EXPECT_NE(Crop(Screen(), kSpeed), plain);
    // The speed is drawn without becoming an element of the list.
    EXPECT_EQ(Run("listhud"), "");
    Run("mod_showspeed 0");

    // A text is one line: its line end is a glyph like any other, and what follows it stays on the line.
    constexpr Area kRightOfX{58, 100, 8, 8};
    constexpr Area kThirdPlace{66, 100, 8, 8};
    constexpr Area kBelowX{50, 108, 8, 8};
    const auto shown = [&](std::string_view text, Area area) {
        Hud_AddTextOnce({50, 100}, text);
        return Crop(Screen(), area);
    };
    EXPECT_NE(shown("x\n", kRightOfX), shown("x", kRightOfX));
    EXPECT_EQ(shown("x\ny", kThirdPlace), shown("x y", kThirdPlace));
    EXPECT_EQ(shown("x\ny", kBelowX), shown("x", kBelowX));
}

TEST_F(Hud, GameLogicAndPictureEntitiesPlacePicturesOnThisMachine) {
    constexpr int kLoadHud = 183;
    Play();
    Printed();
    Invoke(kLoadHud, "none.tga", "badge", 0, 0, 0);
    EXPECT_THAT(Printed(), testing::EndsWith("Pic not load\n"));
    // The fraction is cut off, not rounded: 10.9 counts as 10, and 640 - 32 - 10 gives 598.
    Invoke(kLoadHud, "red.tga", "badge", 1, 10.9f, 20);
    EXPECT_THAT(Run("listhud"), "hudfile:'badge', x:'598' y:'20'\n");

    model_t model;
    model.name = "pics/red.tga";
    entity_t entity;
    entity.model = &model;
    // The entity's origin carries the place on the screen in x and y, and the anchor in z.
    entity.origin = {2000, 100, static_cast<float>(HudAnchor::TopCenter)};
    entity.alpha = 1;
    Hud_AddEntityPicture(entity);
    EXPECT_THAT(Screen().at(305, 101), IsColor(kRed));
    EXPECT_THAT(Screen().at(305, 101), testing::Not(IsColor(kRed))) << "it lasts for one frame";
}

TEST_F(Hud, AnEntityWithAPictureForItsModelShowsWhileItIsListed) {
    Play();
    entity_t& entity = *CL_NewTempEntity();
    entity.model = Mod_LoadByName("pics/red.tga", true);
    entity.origin = {10, 10, static_cast<float>(HudAnchor::BottomRight)};
    // The picture covers 598 to 629 across and 438 to 469 down, so this point is at its middle.
    EXPECT_THAT(Screen("picture_model").at(614, 454), IsColor(kRed));
    // Temporary entities are listed afresh each frame, and this one was added by hand once.
    Frames(1);
    EXPECT_THAT(Screen().at(614, 454), testing::Not(IsColor(kRed)));
}

TEST_F(Hud, ATextDefinedMenuWrapsAndRunsItsLines) {
    Play();
    Run("menu_clear; additem One \"echo one\"; additem Two \"echo two\"");
    EXPECT_EQ(Run("menu_down; menu_exec"), "") << "it is not open";
    // Going up from the first of two items wraps to the second, and going down from there wraps to
    // the first.
    EXPECT_EQ(Run("menu_mode 1; menu_up; menu_exec; menu_down; menu_exec"), "two \none \n");
    EXPECT_EQ(Run("menu_select 3; menu_exec"), "");
    // The tenth item is kept under the digit 0.
    EXPECT_THAT(Run("menu_clear; menu_items 9; additem Ten x; menu_0"), HasSubstr("\"Ten\""));

    constexpr int kSetMenuSlot = 118;
    Invoke(kSetMenuSlot, "Three", "echo three", 3);
    // Slot 10 is menu_0 again, which serves as the heading.
    Invoke(kSetMenuSlot, "Heading", "echo never", 10);
    EXPECT_EQ(Run("menu_items 3; menu_select 3; menu_exec"), "three \n");
    EXPECT_EQ(Cvar_VariableString("menu_0"), "Heading");

    constexpr Area kSecondLine{65, 56, 100, 12};
    Run("menu tour");
    const std::vector<Color> unselected = Crop(Screen("custom_menu"), kSecondLine);
    Press(']');
    Frames(1);
    EXPECT_NE(Crop(Screen(), kSecondLine), unselected);
}

TEST_F(Hud, TheAutomapShowsTheFloorAndThePlayer) {
    Play();
    EXPECT_EQ(Run("minimap 1; runautomap"), "filling automap..\n");
    const Image screen = Screen("automap");
    EXPECT_THAT(screen.at(100, 100), IsColor(kWhite));
    // The shade grows with the depth below the player: 255 * 24 / 4120 is about 1.5, almost black.
    EXPECT_THAT(screen.at(105, 105), IsColor({1, 1, 1}, 1)) << "24 units down, of 4120";

    // From higher up the floor is brighter, and mode 2 probes it anew round the player.
    constexpr Area kNearby{102, 98, 1, 4};
    Cvar_Set("minimap", "2");
    CL_ViewEntity().origin.z = 250;
    // The map is renewed a little with each drawing, so it takes many to reach the cropped pixels.
    for (int pass = 0; pass < 200; ++pass) AutoMap_Draw();
    EXPECT_NE(Crop(Screen(), kNearby), Crop(screen, kNearby));

    // Nothing is compared here. With the player this far out, both modes just have to draw to the
    // end.
    CL_ViewEntity().origin = {4090, -4090, 0};
    for (const char* const mode : {"2", "3"}) {
        Cvar_Set("minimap", mode);
        Screen();
    }
}

TEST_F(Hud, WaypointsLinkUpOverTimeWhereThereIsFloor) {
    Put("maps/hall.bsp", kit::Compile(test_level::Hall(2000)).bsp);
    Play();
    // What runautomap fills depends on the value of minimap at that moment. The final 0 takes the
    // map off the screen again before the crops.
    EXPECT_EQ(Run("runautomap; minimap 5; runautomap; minimap 0"), "filling automap..\nfilling wpmap..\n");
    cl.viewangles = {0, 225, 0};  // The grid lies to the south-west of the origin.
    const std::vector<Color> before = Crop(Screen(), {0, 240, 640, 150});
    // Links are found bit by bit as they are drawn, hence the many calls.
    for (int step = 0; step < 1500; ++step) WP_DrawLinks();
    EXPECT_NE(Crop(Screen("waypoints"), {0, 240, 640, 150}), before);
}

}  // namespace
