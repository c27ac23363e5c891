// The whole engine, worked through its menus as a player would: with keys alone.
#pragma once

#include "client/variables.h"
#include "core/host_state.h"
#include "scene/client_state.h"
#include "server/server.h"
#include "tests/support/host_test.h"
#include "ui/menus/menu.h"

class MenuTest : public HostTest {
protected:
    using HostTest::HostTest;

    static void Repeat(int key, int times) {
        for (int i = 0; i < times; ++i) {
            Key_PostEvent(key, true);
            Key_PostEvent(key, false);
        }
        Frames(1);
    }

    // Moves the cursor by that many items, upwards for a negative count.
    static void Move(int items) { Repeat(items < 0 ? kKeyUpArrow : kKeyDownArrow, std::abs(items)); }

    static void Choose(int items) {
        Move(items);
        Press(kKeyEnter);
    }

    // Checks which menu is open, and that it is drawn without a missing picture.
    void ExpectMenu(MenuState state, std::string_view screenshot = {}) {
        EXPECT_EQ(Menu_Current(), state) << screenshot;
        Screen(screenshot);
        EXPECT_THAT(Printed(), testing::Not(testing::HasSubstr("failed to load"))) << screenshot;
    }

    static bool Playing() { return cls.signed_on() && key_dest == KeyDest::Game && !scr.disabled_for_loading; }
};
