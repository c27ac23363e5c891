/*
 * Sets console variables, runs scripts on them and checks the values, the messages and the saved
 * configuration. Most tests go through Run, so the variable commands are tested along with the
 * storage. Variables made by "set" last until the end of their test, so later scripts in a table
 * can see what earlier ones left.
 */
#include "core/cvar.h"

#include "core/hooks.h"
#include "core/host_state.h"
#include "tests/support/core_test.h"

namespace {

using Variables = CoreTest;

TEST_F(Variables, OnlyRealChangesHaveSideEffects) {
    static std::string announced;
    core_hooks.announce = [](std::string_view text) { announced += text; };
    Run("teamplay 1;teamplay 1;skill 2;set fraglimit 5");
    // Setting teamplay to 1 again is no change and must not be announced twice.
    EXPECT_EQ(announced, "\"teamplay\" changed to \"1\"\n");

    // Switching deathmatch on clears coop. That is why "coop 0" has no effect next, and "coop 1"
    // is a real change that clears deathmatch in turn.
    Run("coop 1;deathmatch 2");
    EXPECT_EQ(coop.string, "0");
    Run("coop 0;coop 1");
    EXPECT_EQ(deathmatch.string, "0");
}

TEST_F(Variables, AHandleReadsZeroUntilTheVariableIsRegistered) {
    // The handle is made before the variable exists and has to find it later. "0x10" is read as
    // hexadecimal, 16.
    const CvarHandle handle("late");
    static cvar_t late{"late", "0x10"};
    EXPECT_EQ(handle.value(), 0);
    // The second entry is refused with a message, and the first stays usable.
    Cvar_RegisterVariables({&late, &late});
    EXPECT_EQ(handle.value(), 16);
    EXPECT_EQ(Printed(), "Can't register variable late, allready defined\n");
}

TEST_F(Variables, TheConfigurationReadsBackWhateverTheValues) {
    Run("set mine \"it's; fine\";set kept 1 a;set quote 0;set \"bad;name\" 1");
    // A double quote is saved as an apostrophe and a line break as a space. Otherwise the value
    // would end early, and "quit" would be a command when the file is run.
    Cvar_Set("quote", "a\"b\nquit");
    std::string config;
    Cvar_WriteVariables(config);
    // The name with a semicolon is not saved, since it could not be read back as one command.
    EXPECT_EQ(config, "set quote \"a'b quit\"\nkept \"1\"\nset mine \"it's; fine\"\nmax_fps \"80\"\nshow_fps \"0\"\n");

    Run("mine 0;max_fps 1");
    // Running the saved text must bring back the values changed just above, without any output.
    EXPECT_EQ(Run(config), "");
    EXPECT_EQ(Cvar_VariableString("mine"), "it's; fine");
    EXPECT_EQ(max_fps.value, 80);
}

TEST_F(Variables, ScriptsCompute) {
    const std::string slider = "\x80\x81\x81\x81\x81\x83\x81\x81\x81\x82";
    // Whole-number commands drop the fraction first (2.7 gives 2, then 3) and stop at the largest
    // int. Where the bounds cross, as with 5 and 2, the lower one wins. "accum" sets a bit whose
    // number wraps at 32, so 35 is bit 3 and 1 becomes 9; "reset" clears a bit. "combobox" counts
    // from 0 and gives nothing past its last entry.
    const std::tuple<const char*, const char*, std::string> cases[] = {
        {"2.7", "inc x", "3"},
        {"0", "dec x", "0"},
        {"-3", "dec x;mov x temp2", "-4"},
        {"1e30", "inc x", "2147483647"},
        {"2", "add x 1.5", "3.500000"},
        {"3", "mul x x", "9.000000"},
        {"9000", "bound x", "8192.000000"},
        {"1", "bound x 5 2", "5.000000"},
        {"1", "accum x 35", "9"},
        {"9", "reset x 0;reset x 1", "8"},
        {"", "showvar x max_fps", "max_fps 80"},
        {"ab", "concat x x;concat x !", "abab!"},
        {"5", "slider x", slider},
        {"", "slider x skill 2", slider},
        {"", "slider x skill 0", "\x83\x81\x81\x81\x81\x81\x81\x81\x81\x82"},
        {"", "combobox x red!green_light!blue skill", "green light"},
        {"a", "combobox x red!green 5", ""},
        {"A b", "toggletext x", "\xc1 \xe2"},
        {"1a", "toggletext x", "1a"},
        {"7", "toggle x", "0"},
        {"2", "toggle x 3", "3.000000"},
        {"3", "toggle x 3", "0.000000"},
        {"", "set y 1;link y x;set y 4;link y", "4"},
        {"old", "link y x;inc y;link y", "old"},
    };
    for (const auto& [before, script, after] : cases) {
        // Only x starts afresh for each script. Other variables, such as y, keep what an earlier
        // script gave them.
        Cvar_Store("x", before);
        EXPECT_EQ(Run(script), "") << script;
        EXPECT_EQ(Cvar_VariableString("x"), after) << script;
    }
}

TEST_F(Variables, MisuseChangesNothing) {
    // The order matters in the line with "decho": the first one is silent because "developer" is
    // still off.
    const std::pair<const char*, const char*> cases[] = {
        {"inc none", "'none' not found\n"},
        {"mov teamplay none", "'none' or not found\n"},
        {"add teamplay", "usage: add <dst> <src>\n"},
        {"set teamplay \"a;b\"", "invalid info cvar value\n"},
        {"set teamplay 1 x", "flags can only be 'a' or 's'\n"},
        {"link none a b",
         "usage: link <cvar org> <cvar reflex>\n       link <cvar to actualize>\n'none' or not found\n"},
        {"decho unseen;# a remark;eval 1;developer 1;decho a b", "a b \n"},
        {"bindefault odd", "unknow 'odd' bindefault\n"},
    };
    for (const auto& [line, printed] : cases) EXPECT_EQ(Run(line), printed);
    // After all the refused lines, teamplay still has its old value.
    EXPECT_THAT(Run("cvarlist"), testing::HasSubstr("\n S  teamplay \"0\"\n"));
}

}  // namespace
