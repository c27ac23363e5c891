// The menus' state machine on its own, driven by its commands and keys.
#include <string>
#include <string_view>
#include <vector>

#include "core/cmd.h"
#include "scene/client_state.h"
#include "scene/keys.h"
#include "tests/support/core_test.h"
#include "ui/menus/menu.h"

namespace {

class Menus : public CoreTest {
protected:
    Menus() { Menu_Init(); }
};

// Opening a menu over a playing demo holds the loop back. Only Escape in the main menu lets it go on; every other way
// out hands the keys to the game and leaves the loop stopped.
TEST_F(Menus, OnlyEscapeInTheMainMenuLetsTheDemoLoopGoOn) {
    constexpr int kSavedDemo = 3;
    const struct {
        std::string_view opening;
        std::string_view leaving;  // commands, then the keys
        std::vector<int> keys;
        bool loop_goes_on;
    } ways_out[] = {
        {"menu_main", "", {kKeyEscape}, true},
        {"togglemenu", "", {kKeyEscape}, true},
        {"menu_options", "", {kKeyEscape, kKeyEscape}, true},
        {"menu_main; menu_quit", "", {'n', kKeyEscape}, true},
        {"togglemenu", "togglemenu", {}, false},
        {"menu_options", "togglemenu; togglemenu", {}, false},
        {"menu_quit", "", {'n'}, false},
        {"menu_quit", "", {'N'}, false},
        {"menu_quit", "", {kKeyEscape}, false},
        {"menu_misc2", "", {kKeyEnter}, false},
        {"menu_misc2", "", {kKeyEscape}, false},
        // The editor's cursor stays where it was left: first on "Continue Game", then on the row that saves.
        {"emenus", "", {kKeyUpArrow, kKeyUpArrow, kKeyEnter}, false},
        {"emenus", "", {kKeyDownArrow, kKeyEnter}, false},
    };
    cls.demoplayback = true;
    for (const auto& way : ways_out) {
        SCOPED_TRACE(testing::PrintToString(std::string(way.opening) + "; " + std::string(way.leaving)) + " " +
                     testing::PrintToString(way.keys));
        key_dest = KeyDest::Game;
        cls.demonum = kSavedDemo;
        Run(way.opening);
        EXPECT_EQ(cls.demonum, kDemoLoopOff);
        Run(way.leaving);
        for (const int key : way.keys) Menu_HandleKey(key);
        EXPECT_EQ(key_dest, KeyDest::Game);
        EXPECT_EQ(cls.demonum, way.loop_goes_on ? kSavedDemo : kDemoLoopOff);
    }
    EXPECT_THAT(Printed(), testing::HasSubstr("Saved edit settings."));
}

}  // namespace
