/*
 * Prints to the console and checks the rows it keeps: wrapping, resizing, scrolling, ageing and
 * dumping to a file. Con_CheckResize takes a width in pixels and sets the characters in a row,
 * which decides how many rows fit. LastRows reads back from the current row.
 */
#include "core/console.h"

#include "core/hooks.h"
#include "core/host_state.h"
#include "tests/support/core_test.h"

namespace {

using Console = CoreTest;
using testing::ElementsAre;

std::vector<std::string> LastRows(int count) {
    std::vector<std::string> rows;
    for (int age = count - 1; age >= 0; --age) {
        const std::string_view row = Con_Row(Con_CurrentRow() - age);
        // For a blank row the search finds nothing, and adding 1 to that wraps to 0, giving an
        // empty string.
        rows.emplace_back(row.substr(0, row.find_last_not_of(' ') + 1));
    }
    return rows;
}

TEST_F(Console, WordsWrapAndACarriageReturnRewritesItsRow) {
    Con_CheckResize(96);
    ASSERT_EQ(Con_LineWidth(), 10);
    Con_Print("one two three\n0123456789 ext\nprogress\rdone\n");
    // The last row is "done", not a blank one: a line break takes effect when more text comes.
    EXPECT_THAT(LastRows(5), ElementsAre("one two", "three", "0123456789", " ext", "done"));
}

TEST_F(Console, ChatIsHighlightedAndHeard) {
    static std::string heard;
    core_hooks.local_sound = [](std::string_view name) { heard = name; };
    Con_Printf("%chi\n", kChatMarker);
    // Highlighting adds 0x80 to each character.
    EXPECT_THAT(LastRows(1), ElementsAre("\xe8\xe9"));
    EXPECT_EQ(heard, "misc/talk.wav");
}

TEST_F(Console, ResizingKeepsTheNewestRows) {
    for (int i = 0; i < 2000; ++i) Con_Printf("row %d\n", i);
    Con_Print("half a line");
    Con_CheckResize(800);
    // Rows are 98 wide now, so only 668 are kept.
    EXPECT_EQ(Con_TotalLines(), 668);
    Con_CheckResize(80);
    Con_Print("x");
    // Narrowing to 8 cuts rows instead of wrapping them.
    EXPECT_THAT(LastRows(3), ElementsAre("row 1999", "half a l", "x"));
}

TEST_F(Console, AScrolledViewStaysPutAndNotifyRowsAge) {
    realtime = 10;
    Con_SetBackScroll(2);
    Con_Print("news\n");
    // One more row below means scrolling back one further to show the same text.
    EXPECT_EQ(Con_BackScroll(), 3);
    EXPECT_TRUE(Con_RowIsFresh(Con_CurrentRow()));
    realtime = 13.5;
    EXPECT_FALSE(Con_RowIsFresh(Con_CurrentRow()));
}

TEST_F(Console, ADumpTakesTheNextFreeNumberAndIsPlainText) {
    Put("condump00000.txt", "taken");
    Run("echo gone;clear");
    Con_Printf("%cloud\n\nquiet  \n", kHighlightMarker);
    EXPECT_THAT(Run("condump"), testing::HasSubstr("condump00001.txt."));
    EXPECT_EQ(base.Read("kestrune/condump00001.txt"), "loud\n\nquiet\n");
}

}  // namespace
