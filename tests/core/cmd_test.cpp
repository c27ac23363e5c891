/*
 * Runs lines of console text and compares what they print, covering how text is cut into commands,
 * aliases, scripts, waiting, recursion and the limits of the buffer. Cbuf_AddText and
 * Cbuf_InsertText only queue text; Cbuf_Execute runs it until it is used up or a wait stops it.
 * Printed returns the output since it was last read, and Run does all of this for one text. The
 * cases in a table share one state, so aliases and variables set by one are there for the next,
 * and their order matters.
 */
#include "core/cmd.h"

#include "core/args.h"
#include "core/hooks.h"
#include "core/host_state.h"
#include "tests/support/core_test.h"

namespace {

using Commands = CoreTest;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

TEST_F(Commands, TextIsCutIntoLinesAndRun) {
    Put("auto.cfg", "echo script");
    Put("open.cfg", "echo it's\n");
    // A semicolon or line break inside double quotes does not end the command. A lone apostrophe
    // has the same effect on the semicolon behind it, up to the end of the line. Commands and
    // aliases ignore case, variables do not. A line holds 1023 characters: the last case fills it
    // with "echo" and 1019 spaces, and the rest of that line is dropped.
    const std::pair<std::string, std::string> cases[] = {
        {"echo a;ECHO b\necho c", "a \nb \nc \n"},
        {"echo \"a;b\"", "a;b \n"},
        {"echo it's;echo b", "it ' s;echo b \n"},
        {"echo \"it's\nhere\";echo b", "it's here \nb \n"},
        {"alias go \"echo one;echo two\";GO;echo three", "one \ntwo \nthree \n"},
        {"alias x echo 1;alias y;alias x echo 2;unalias go;alias", "Current alias commands:\ny : \n\nx : echo 2 \n\n"},
        {"unaliasall;x", "Unknown command \"x\"\n"},
        {"alias " + std::string(32, 'n'), "Alias name is too long\n"},
        {"exec auto;exec open;echo after", "script \nit ' s \nafter \n"},
        {"exec ../auto.cfg", "couldn't exec ../auto.cfg\n"},
        {"skill 3;skill;SKILL", "\"skill\" is \"3\"\nUnknown command \"SKILL\"\n"},
        {"OnConnect", ""},
        {"cmdlist unal", "   unaliasall\n   unalias\n2 commands beginning with \"unal\"\n"},
        {"echo" + std::string(1019, ' ') + "echo the rest;echo next", "\nnext \n"},
    };
    for (const auto& [text, printed] : cases) EXPECT_EQ(Run(text), printed) << text;
}

TEST_F(Commands, WaitStopsTheBufferAndThenMetersIt) {
    // After "wait 3" one command runs in each frame: 2, 3 and 4. "wait 0" ends that, so 5 and 6
    // come in one frame.
    Cbuf_AddText("echo 1;wait 3;echo 2;echo 3;echo 4;wait 0;echo 5;echo 6\n");
    for (const char* frame : {"1 \n", "2 \n", "3 \n", "4 \n", "5 \n6 \n"}) {
        Cbuf_Execute();
        EXPECT_EQ(Printed(), frame);
    }
}

TEST_F(Commands, AnAddedLineBeginsAfterWhateverIsPending) {
    // The last two leave a quote open. The added line must close it, or "echo typed" would become
    // part of the quoted text. The line break inside the quote turns into a space, hence the two
    // spaces.
    const std::pair<const char*, const char*> cases[] = {
        {"echo open", "open \n"}, {"echo \"open", "open \n"}, {"echo \"open\n", "open  \n"}};
    for (const auto& [pending, printed] : cases) {
        Cbuf_AddText(pending);
        Cbuf_AddLine("echo typed");
        Cbuf_Execute();
        EXPECT_EQ(Printed(), std::string(printed) + "typed \n") << pending;
    }

    // Where the pending text ends its own line, the added one follows it without an empty line between them.
    Cbuf_AddText("echo 1;wait 3;echo 2\n");
    Cbuf_AddLine("echo 3");
    for (const char* frame : {"1 \n", "2 \n", "3 \n"}) {
        Cbuf_Execute();
        EXPECT_EQ(Printed(), frame);
    }
}

TEST_F(Commands, EndlessRecursionStopsAndItsCallerGoesOn) {
    Put("self.cfg", "exec self.cfg\n");
    Put("outer.cfg", "twice\necho after\n");
    // Defining an alias again with the text it already has changes nothing, so "spin" still repeats itself.
    Run("alias tail tail;alias twice \"twice;twice\";alias ping pong;alias pong ping;alias mark echo;"
        "alias spin \"alias mark echo;spin\"");
    for (const char* line :
         {"tail;echo after", "ping;echo after", "exec self;echo after", "exec outer", "spin;echo after"}) {
        // The pattern allows one message only, and the text behind the call must still run.
        EXPECT_THAT(Run(line), testing::MatchesRegex("\"[a-z.]+\" stopped[^\n]*\nafter \n")) << line;
    }

    // A wait inside the loop makes it lawful: it runs one lap a frame. Run gives the first lap and
    // the 199 frames the others.
    Run("set laps 0;alias loop \"inc laps;wait;loop\";loop");
    for (int frame = 1; frame < 200; ++frame) Cbuf_Execute();
    EXPECT_EQ(Cvar_VariableValue("laps"), 200);
}

// Only text that enters itself again with the same aliases defined repeats for ever; a chain ends however long.
TEST_F(Commands, AChainOfCallsRunsToItsEndHoweverLong) {
    constexpr int kLinks = 100;
    for (int i = 1; i < kLinks; ++i) {
        const std::string next = std::to_string(i + 1);
        Run("alias a" + std::to_string(i) + " a" + next);
        Put("s" + std::to_string(i) + ".cfg", "exec s" + next + "\n");
    }
    Run("alias a" + std::to_string(kLinks) + " \"echo done\"");
    // The last script enters the alias chain, so "exec s1" passes through 100 scripts and then 100
    // aliases.
    Put("s" + std::to_string(kLinks) + ".cfg", "a1\n");
    // "lap" is entered a second time from within itself, but "again" has a new text by then, so
    // this ends after "second".
    Run("alias lap again;alias again \"echo first;alias again echo second;lap\"");
    const std::pair<const char*, const char*> cases[] = {
        {"a1;echo after", "done \nafter \n"},
        {"exec s1;echo after", "done \nafter \n"},
        {"lap;echo after", "first \nsecond \nafter \n"},
        {"stuffcmds", "again \nagain \n"},
    };
    // The same command twice in a row is repetition, not recursion, so "stuffcmds" has to run
    // both.
    COM_InitArgv({"+echo", "again", "+echo", "again"});
    for (const auto& [line, printed] : cases) EXPECT_EQ(Run(line), printed) << line;
}

TEST_F(Commands, AFloodWithoutRecursionEndsToo) {
    // Each alias calls the next one twice and none calls itself, yet a0 would reach a40 2^40
    // times. Only a limit on the amount of work can stop it.
    for (int i = 0; i < 40; ++i) {
        const std::string next = "a" + std::to_string(i + 1);
        Run("alias a" + std::to_string(i) + " \"" + next + ";" + next + "\"");
    }
    EXPECT_THAT(Run("alias a40;a0;echo after"), HasSubstr("\"a0\" stopped"));
    // The rest of the line is not lost, but it waits for the next execution.
    EXPECT_EQ(Run(""), "after \n");
}

TEST_F(Commands, OverflowRefusesTheNewTextAndKeepsTheOld) {
    Cbuf_AddText("echo kept\n");
    // With the 10 characters already queued this makes 32770, more than the buffer takes. The
    // insertion is refused as a whole, not cut.
    Cbuf_InsertText(std::string(32760, 'x'));
    Cbuf_Execute();
    EXPECT_EQ(Printed(), "Cbuf_AddText: overflow\nkept \n");
}

TEST_F(Commands, AliasesThatFillTheZoneAreRefused) {
    // About 1.1 million characters of alias text. Running each line directly keeps the command
    // buffer out of the test.
    for (int i = 0; i < 1100; ++i)
        Cmd_ExecuteLine("alias a" + std::to_string(i) + " " + std::string(1000, 'x'), CommandSource::Local);
    EXPECT_THAT(Printed(), EndsWith("No room for another alias\n"));
}

TEST_F(Commands, OnlyArgumentsThatBeginWithAPlusAreCommands) {
    // The plus signs in the path do not begin its argument, so it is no command. "-5" and "a-b"
    // belong to the first echo, while "-window" ends it.
    COM_InitArgv(
        {"-basedir", "/c++/echo", "+echo", "a-b", "-5", "two words", "-window", "x", "+echo", "it's", "+skill", "2"});
    EXPECT_EQ(Run("stuffcmds"), "a-b -5 two words \nit ' s \n");
    EXPECT_EQ(skill.value, 2);
}

TEST_F(Commands, MenuScriptsAreFoundInTheirFolder) {
    Put("menu/shop.menu.txt", "menu_mode");
    // The script consists of the variable's name and so prints its value, which shows that it is
    // already 1 when the script runs.
    EXPECT_EQ(Run("set menu_mode 0;menu none;menu shop"), "no.. menu/none.menu.txt file\n\"menu_mode\" is \"1\"\n");
}

TEST_F(Commands, AClientReachesNeitherAliasesNorVariables) {
    Run("alias hello echo reached");
    // The source decides: the same lines would work if they came from the local console.
    for (const char* line : {"hello", "skill 3"}) Cmd_ExecuteLine(line, CommandSource::Client);
    EXPECT_EQ(Run(""), "");
    EXPECT_EQ(skill.value, 1);
}

TEST_F(Commands, ForwardingSendsTheLineWithChatExpanded) {
    // Static, because the hook below captures nothing and still has to reach it.
    static std::vector<std::string> sent;
    // A command without a function is passed on to the server.
    Cmd_AddCommand("say", nullptr);
    EXPECT_EQ(Run("say hi"), "Can't \"say\", not connected\n");

    core_hooks.client_connected = [] { return true; };
    core_hooks.send_command = [](std::string_view line) { sent.emplace_back(line); };
    core_hooks.expand_macros = [](std::string_view text) { return "\x10" + std::string(text); };
    Run("cmd kill \"a b\";cmd;say hi");
    // "cmd" is taken off and the rest sent with its quotes, while a bare "cmd" sends nothing. Only
    // the chat goes through the macros, and it is quoted again afterwards.
    EXPECT_THAT(sent, ElementsAre("kill \"a b\"", "say \"\x10hi\""));
}

TEST_F(Commands, NamesAreTakenOnceAndOnlyDuringStartUp) {
    Cmd_AddCommands({{"echo"}, {"skill"}});
    EXPECT_EQ(Printed(), "Cmd_AddCommand: echo already defined\nCmd_AddCommand: skill already defined as a var\n");
    host_initialized = true;
    EXPECT_THAT([] { Cmd_AddCommand("late", nullptr); }, Fails<FatalError>("after host_initialized"));
}

TEST_F(Commands, MatchesAreListedInColumnsThatFillTheRow) {
    Cmd_ListMatches({"a", "b", "c", "d"});
    // The names have one character, so a width less one in spaces fills the column.
    const auto column = [](const char* name, size_t width) { return name + std::string(width - 1, ' '); };
    // The third column is padded to 37, which fills the row, so "d" starts the next one without a
    // line break in the output.
    EXPECT_EQ(Printed(), column("a", 20) + column("b", 20) + column("c", 37) + column("d", 20) + "\n\n");
}

}  // namespace
