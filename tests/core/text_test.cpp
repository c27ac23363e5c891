/*
 * Checks how the engine reads numbers, tokens, file names and its command line. Two number
 * syntaxes stand side by side: COM_TextToInt and COM_TextToFloat give 0 for what they cannot read,
 * while ParseInt and ParseFloat give no value.
 */
#include "core/text.h"

#include "core/args.h"
#include "tests/support/core_test.h"

namespace {

using testing::ElementsAre;

std::vector<std::string> Tokens(std::string_view text) {
    // An empty quoted string is a token too, so the loop ends on a missing token and not on an
    // empty one.
    std::vector<std::string> tokens;
    while (const auto token = COM_ParseToken(text)) tokens.emplace_back(*token);
    return tokens;
}

TEST(Text, NumbersFollowTheEnginesOwnSyntax) {
    // Only the float reader skips blanks. In 1.2.5 the last point counts, so the digits 125 have
    // one decimal and make 12.5. 4294967297 is 2 to the 32nd plus 1 and wraps to 1 as an integer.
    const std::tuple<const char*, int, float> cases[] = {
        {"-0x1F", -31, -31},
        {"'A", 65, 65},
        {" 12", 0, 12},
        {"12abc", 12, 12},
        {"  -3.25", 0, -3.25f},
        {"1.2.5", 1, 12.5f},
        {"1e3", 1, 1},
        {"4294967297", 1, 4294967296.0f},
        {"", 0, 0},
        {"+5", 0, 0},
    };
    for (const auto& [text, integer, real] : cases) {
        EXPECT_EQ(COM_TextToInt(text), integer) << text;
        EXPECT_FLOAT_EQ(COM_TextToFloat(text), real) << text;
    }
}

TEST(Text, StandardNumbersTakeExponentsButNoWords) {
    EXPECT_EQ(ParseFloat(" +1e3x"), 1000);
    EXPECT_EQ(ParseFloat("0x10"), 0);
    EXPECT_EQ(ParseFloat("info"), std::nullopt);
    EXPECT_EQ(ParseInt("-7.9"), -7);
    EXPECT_EQ(ParseInt("x"), std::nullopt);
}

TEST(Text, TokensSplitAtBlanksAndPunctuation) {
    EXPECT_THAT(Tokens("{\"a b\"}"), ElementsAre("{", "a b", "}"));
    // A comment starts only where a token could, so x//c stays whole, and so does the quote inside
    // a"b.
    EXPECT_THAT(Tokens("x //c\ny x//c a\"b it's h:1"),
                ElementsAre("x", "y", "x//c", "a\"b", "it", "'", "s", "h", ":", "1"));
    EXPECT_THAT(Tokens("\"\" \"open"), ElementsAre("", "open"));
    EXPECT_THAT(Tokens(std::string(5000, 'x') + " y"), ElementsAre(std::string(kMaxTokenLength, 'x'), "y"));
    EXPECT_THAT(Tokens({"a\0b", 3}), ElementsAre("a"));
}

TEST(Text, ExtensionsBelongToTheLastComponent) {
    // The extension is cut from the first point of the last component, and the point in dir.x does
    // not count.
    EXPECT_EQ(COM_StripExtension("./dir.x/a.b.c"), "./dir.x/a");
    EXPECT_EQ(COM_FileExtension("../v1.2/data.pak"), "pak");
    EXPECT_EQ(COM_FileBase("a.b/c.d"), "c");
    EXPECT_EQ(COM_FileBase("a.b/c"), "?model?");
    EXPECT_EQ(COM_DefaultExtension("dir.x/foo", ".cfg"), "dir.x/foo.cfg");
    EXPECT_EQ(COM_DefaultExtension("foo.txt", ".cfg"), "foo.txt");
}

TEST(Arguments, SafeModeAddsItsSwitchesAfterAtMostFiftyArguments) {
    std::vector<std::string> arguments{"-safe", "-game", "my mod", "-mevor"};
    // This makes 49 arguments, and the fiftieth is dropped. Place 52 for -nosound shows that the
    // added switches are not held to that limit.
    arguments.resize(49, "x");
    arguments.emplace_back("-dropped");
    COM_InitArgv(arguments);

    EXPECT_EQ(COM_ParmValue("-game"), "my mod");
    EXPECT_EQ(COM_CheckParm("-dropped"), 0);
    EXPECT_EQ(COM_CheckParm("-nosound"), 52);
    EXPECT_EQ(COM_ParmValue("-dibonly"), std::nullopt);
    EXPECT_FALSE(COM_Expansions().standard_game());
    EXPECT_TRUE(COM_CommandLine().starts_with(" -safe -game "));
}

}  // namespace
