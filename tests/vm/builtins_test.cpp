// The builtins that need no server.
#include <limits>

#include "core/cmd.h"
#include "core/host_state.h"
#include "core/paths.h"
#include "tests/support/invoke.h"
#include "tests/vm/vm_test.h"

namespace {

using namespace builtin;

class BuiltinsTest : public VmTest {
protected:
    // A missing file reads as empty text, so a failed write appears as a mismatch and not as a
    // crash.
    static std::string Contents(std::string_view name) {
        const Bytes bytes = COM_ReadGameFile(name).value_or(Bytes{});
        return {bytes.begin(), bytes.end()};
    }
};

TEST_F(BuiltinsTest, NumbersAndAngles) {
    StartServer();
    // Halves are rounded away from zero, so 2.5 gives 3 and -2.5 gives -3. The last two rows use a
    // huge and an infinite angle, which must still give an ordinary number.
    const struct {
        int builtin;
        float a, b, expected;
    } kCases[] = {
        {Round.builtin, 2.5f, 0, 3},
        {Round.builtin, -2.5f, 0, -3},
        {Round.builtin, -0.3f, 0, 0},
        {Floor.builtin, -1.5f, 0, -2},
        {Ceil.builtin, -1.5f, 0, -1},
        {Abs.builtin, -4, 0, 4},
        {NormalizeAngle.builtin, -90, 0, 270},
        {AngleDifference.builtin, 170, -170, 20},
        {AngleDifference.builtin, -170, 170, 20},
        {AngleDifference.builtin, 350, 10, -20},
        {AngleDifference.builtin, 0x1p100f, 0x1p100f, 0},
        {AngleDifference.builtin, std::numeric_limits<float>::infinity(), -5, 5},
    };
    for (const auto& [number, a, b, expected] : kCases) {
        // Compares the bits, because -0 and 0 are equal as floats. Rounding -0.3 has to give a
        // plain 0.
        EXPECT_EQ(WordToBits(Invoke(number, a, b)), WordToBits(expected)) << number << ' ' << a;
    }
    // The angle is just above -180 degrees. It is cut to the whole number -179 and then raised by
    // 360, which gives 181 and not 180.
    EXPECT_EQ(Invoke(builtin::VectorToYaw.builtin, Vec3{-1, -0.0001f, 0}), 181);
    EXPECT_EQ(Invoke<Vec3>(builtin::VectorToAngles.builtin, Vec3{0, 0, -1}), (Vec3{270, 0, 0}));
    // A vector of no length comes back as zero, so there is no division by its length.
    EXPECT_EQ(Invoke<Vec3>(Normalize.builtin, Vec3{}), Vec3{});

    // These builtins return nothing and leave their result in the program's globals, where the
    // next call overwrites it.
    Invoke(MakeVectors.builtin, Vec3{0, 90, 0});
    EXPECT_NEAR(pr_globals.forward().y, 1, 1e-6);
    EXPECT_NEAR(pr_globals.right().x, 1, 1e-6);
    EXPECT_NEAR(pr_globals.up().z, 1, 1e-6);
    Invoke(VectorVectors.builtin, Vec3{5, 0, 0});
    EXPECT_EQ(pr_globals.forward(), (Vec3{1, 0, 0}));
}

TEST_F(BuiltinsTest, TextsAreMadeAndCutSafely) {
    const std::string long_text(200, 'x');
    Define("Join", [&] {
        NoteText(Concatenate("a", FloatToString(2), "c"));
        // The joined text would be 400 characters long, but texts made by builtins are cut to 127.
        Note(StringLength(Concatenate(long_text.c_str(), long_text.c_str())));
    });
    StartServer();
    Call("Join");
    EXPECT_THAT(texts, ElementsAre("a2c"));
    EXPECT_THAT(notes, ElementsAre(127));

    // Whole numbers are written without decimals. At 1e10, which is beyond a 32-bit integer, the
    // number gets a decimal form instead.
    for (const auto& [value, text] :
         {std::pair{-2.0f, "-2"}, {2.5f, "2.5"}, {0.125f, "0.125"}, {1e10f, "10000000000.0"}}) {
        EXPECT_EQ(InvokeForText(FloatToString.builtin, value), text);
    }
    // Each part is padded to five characters with one decimal. The next check reads the same text
    // back, so both directions share this form.
    EXPECT_EQ(InvokeForText(VectorToString.builtin, Vec3{1, -22.5f, 333}), "'  1.0 -22.5 333.0'");
    EXPECT_EQ(Invoke<Vec3>(StringToVector.builtin, "'  1.0 -22.5 333.0'"), (Vec3{1, -22.5f, 333}));
    EXPECT_EQ(Invoke<Vec3>(StringToVector.builtin, "7"), (Vec3{7, 0, 0}));

    // A start beyond the end moves to the last character, but one exactly at the end gives an
    // empty text. A negative start counts as 0, and a negative length gives nothing. The values of
    // 1e30 don't fit an integer and have to be limited before they are converted.
    const struct {
        const char* text;
        float start, length;
        const char* expected;
    } kParts[] = {{"abc", 1, 9, "bc"}, {"abc", 5, 2, "c"}, {"abc", 3, 2, ""},         {"abc", -4, 2, "ab"},
                  {"abc", 0, -1, ""},  {"", 9, 9, ""},     {"abc", 1e30f, 1e30f, "c"}};
    for (const auto& [text, start, length, expected] : kParts) {
        EXPECT_EQ(InvokeForText(Substring.builtin, text, start, length), expected) << text << ' ' << start;
    }
    EXPECT_EQ(InvokeForText(94, "ab"), "a\nb\n");
    // One line per character would take 400 characters here, so the limit of 127 applies to the
    // result and not to the input.
    EXPECT_EQ(InvokeForText(94, long_text).size(), 127);
    // Blanks at the start of the text are skipped before the comparison.
    EXPECT_EQ(Invoke(StartsWith.builtin, " \tword", "wo"), 1);
    EXPECT_EQ(Invoke(StartsWith.builtin, "wo", "word"), 0);
}

TEST_F(BuiltinsTest, OnlyLiveCopiesCanBeFreed) {
    StartServer();
    const auto copy = Invoke<string_t>(Keep.builtin, Invoke<string_t>(FloatToString.builtin, 1));
    // Makes another text, which may overwrite the first one. The kept copy must not change with
    // it.
    Invoke(FloatToString.builtin, 2);
    EXPECT_EQ(PR_String(copy), "1");
    Invoke(Release.builtin, copy);
    // Release also clears the argument it was given, so the slot no longer holds the freed text.
    EXPECT_FALSE(PR_Parm<string_t>(0));
    EXPECT_THROW(Invoke(Release.builtin, copy), HostError);
    EXPECT_THROW(Invoke(Release.builtin, "not a copy"), HostError);
}

TEST_F(BuiltinsTest, NumberedGlobalsTakeTheLastTwoDigits) {
    // Has to come before StartServer, which loads the finished program.
    program.Declare(Global<Float>{"saved07"});
    StartServer();
    // 107.9 is cut to 107, and its last two digits make the name saved07. The value arrives as
    // text and is stored as a number. The calls below show that an unknown name gives 0, even with
    // an overlong prefix or a huge negative number.
    EXPECT_EQ(Invoke(95, "saved", 107.9f, "4.5"), 1);
    EXPECT_EQ(pr_globals.words[ED_GlobalDefByName("saved07")->word], 4.5f);
    EXPECT_EQ(Invoke(95, "saved", 70, "1"), 0);
    EXPECT_EQ(Invoke(95, std::string(300, 's'), -1e30f, "1"), 0);
}

TEST_F(BuiltinsTest, ExtensionsMatchByPrefixInAnyCase) {
    StartServer();
    // What is asked for may be the beginning of a known name, which is why the empty text matches
    // too. A text longer than the known name does not.
    for (const char* name : {"dp_ent", "", "HZ_DLIGHTS", "YSK_SUN"}) EXPECT_EQ(Invoke(99, name), 1) << name;
    for (const char* name : {"DP_ENT_ALPHAS", "ENT_ALPHA", "HZ_RAIN HZ_SNOW"}) EXPECT_EQ(Invoke(99, name), 0) << name;
}

TEST_F(BuiltinsTest, FilesAreWrittenAppendedAndReadByLine) {
    Define("Write", [] {
        // This is a C++ loop that runs while the program is being built, so the program holds
        // three open, write and close sequences in a row and no loop.
        for (const float mode : {1.0f, 2.0f, 1.0f}) {
            const Float file = OpenFile("log.txt", mode);
            WriteText(file, "mode ", FloatToString(mode), "\r\n\n");
            CloseFile(file);
        }
    });
    StartServer();
    Call("Write");
    // Mode 2 starts the file afresh and wipes the first line, while mode 1 appends. Line ends are
    // stored exactly as written.
    EXPECT_EQ(Contents("log.txt"), "mode 2\r\n\nmode 1\r\n\n");

    Put("lines.txt", "one\r\n\n" + std::string(300, 'x') + "\nlast");
    const float file = Invoke(OpenFile.builtin, "lines.txt", 0);
    EXPECT_EQ(InvokeForText(ReadLine.builtin, file), "one");
    // An empty line gives the same null text as the end of the file, so a program can't tell the
    // two apart by the result.
    EXPECT_FALSE(Invoke<string_t>(ReadLine.builtin, file));
    // The line is cut to 127 characters and the other 173 are skipped, because the next read must
    // start at the following line.
    EXPECT_EQ(InvokeForText(ReadLine.builtin, file), std::string(127, 'x'));
    EXPECT_EQ(InvokeForText(ReadLine.builtin, file), "last");
    EXPECT_FALSE(Invoke<string_t>(ReadLine.builtin, file));
}

TEST_F(BuiltinsTest, FilesStayInTheGameDirectoryAndCloseWithTheMap) {
    // Built once so that the same program can be started a second time below.
    const Bytes progs = program.Build();
    StartServer(progs);
    for (const char* name : {"../outside.txt", "..\\outside.txt", "/tmp/outside.txt", "no/folder.txt", ""}) {
        for (const int mode : {0, 1, 2}) EXPECT_EQ(Invoke(OpenFile.builtin, name, mode), -1) << name;
    }
    EXPECT_FALSE(Sys_FileExists(base.path() + "/outside.txt"));

    Put("a.txt", "a\na\n");
    // Handles count up from 1 to 255. Running out is fatal, unlike a file that can't be opened,
    // which gives -1.
    for (int handle = 1; handle <= 255; handle++) ASSERT_EQ(Invoke(OpenFile.builtin, "a.txt", 0), handle);
    EXPECT_THAT([&] { Invoke(OpenFile.builtin, "a.txt", 0); }, Fails<FatalError>("out of handles"));

    // Starting the server again closes what was open, so handle 1 is now as invalid as the numbers
    // that lie outside the range.
    StartServer(progs);
    for (const float handle : {1.0f, 0.0f, -1.0f, 256.0f, 1e30f}) {
        EXPECT_FALSE(Invoke<string_t>(ReadLine.builtin, handle));
        Invoke(CloseFile.builtin, handle);
        EXPECT_THAT(Printed(), HasSubstr("is not an open file"));
    }
}

TEST_F(BuiltinsTest, SectionKeysAreLookedUp) {
    StartServer();
    Put("a.ini", "speed 1\n[Tank]\n armor 5\n[EndSection]\n[Bike]\n speed 90\n wheels 2");
    // The section is found in any case, and the speed above the first section is not mistaken for
    // its own.
    EXPECT_EQ(InvokeForText(SectionKey.builtin, "a.ini", "[bike]", "speed"), "90");
    // The search for a key stops at [EndSection], otherwise it would run on and return the bike's
    // 90. An unknown section is answered with "2", a missing key or file with "error".
    EXPECT_EQ(InvokeForText(SectionKey.builtin, "a.ini", "[Tank]", "speed"), "error");
    EXPECT_EQ(InvokeForText(SectionKey.builtin, "a.ini", "[Boat]", "speed"), "2");
    EXPECT_EQ(InvokeForText(SectionKey.builtin, "b.ini", "[Tank]", "armor"), "error");
}

TEST_F(BuiltinsTest, TheTextBufferIsSearchedWithinWhatWasLoaded) {
    StartServer();
    EXPECT_EQ(Invoke(114, "book.txt"), 0);
    // Just two characters of the last word fit into the buffer, which therefore holds 529152. A
    // search must not match text that was cut off.
    Put("book.txt", std::string(529150, '.') + "endless");
    Invoke(114, "book.txt");
    EXPECT_EQ(InvokeForText(115, "e"), "en");
    EXPECT_FALSE(Invoke<string_t>(115, "end"));

    Put("book.txt", "a short one");
    Invoke(114, "book.txt");
    EXPECT_EQ(InvokeForText(115, "short"), "short one");
    // The long file's dots may still lie behind the shorter text, so the search has to end where
    // the new text ends.
    EXPECT_FALSE(Invoke<string_t>(115, ".."));
}

TEST_F(BuiltinsTest, AVariablesValueCannotBecomeACommand) {
    StartServer();
    Invoke(RegisterCvar.builtin, "motto", "a; temp1 1");
    Invoke(RegisterCvar.builtin, "other", "a\"; temp1 1; \"");
    Invoke(RegisterCvar.builtin, "x; temp1", "1");
    // Runs whatever is waiting in the command buffer. If a value or name had been pasted into a
    // command line, the part after the semicolon would set temp1 now.
    Cbuf_Execute();
    EXPECT_EQ(InvokeForText(CvarString.builtin, "motto"), "a; temp1 1");
    EXPECT_EQ(temp1.value, 0);

    Invoke(SetCvarValue.builtin, "temp1", 3);
    // A number set by a program is stored as text with six decimals, and comparisons of the string
    // have to expect that.
    EXPECT_EQ(temp1.string, "3.000000");
}

TEST_F(BuiltinsTest, CommandsRunAtOnceUnlessTheyWouldEndTheProgram) {
    static int map_changes = 0;
    // Takes the place of the real command and counts its calls. The counter is static so that a
    // lambda without captures can reach it.
    Cmd_AddCommand("map", [] { map_changes++; });
    Define("Main", [] {
        LocalCommand("temp1 1; alias go \"MAP hall\"\n");
        // The first temp2 takes effect at once. The alias leads to MAP, which is recognised in any
        // case and held back, and temp2 3 has to wait behind it to keep the order. The note
        // therefore reads 1 + 2 = 3.
        RunCommand("temp2 2; go; temp2 3\n");
        Note(CvarValue("temp1") + CvarValue("temp2"));
    });
    StartServer();
    Call("Main");
    EXPECT_THAT(notes, ElementsAre(3));
    EXPECT_EQ(map_changes, 0);

    // Outside the running program the held commands are carried out, first the map change and then
    // the last assignment.
    Cbuf_Execute();
    EXPECT_EQ(map_changes, 1);
    EXPECT_EQ(temp2.value, 3);
}

TEST_F(BuiltinsTest, ACommandThatRunsItselfDoesNotRecurse) {
    // The command calls back into the program while RunCommand is still at work. The inner
    // RunCommand doesn't run its command on the spot, so there are two notes and not an endless
    // chain.
    Cmd_AddCommand("again", [] { Call("Again"); });
    Define("Again", [] {
        Note(0);
        RunCommand("again\n");
    });
    StartServer();
    Call("Again");
    EXPECT_EQ(notes.size(), 2);
}

TEST_F(BuiltinsTest, ErrorsEndTheRun) {
    Define("Complain", [] { Error("out of ", "luck"); });
    StartServer();
    // The pieces of the message are joined, and the report names the function that was running.
    EXPECT_THAT(ReportOf("Complain"), HasSubstr("======SERVER ERROR in Complain:\nout of luck\n"));
    EXPECT_THROW(Invoke(6), FatalError);
}

}  // namespace
