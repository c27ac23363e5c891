// Key names, and bindings on their way into and out of config.cfg.
#include "client/bindings.h"

#include "core/cmd.h"
#include "tests/support/core_test.h"

namespace {

// CoreTest is constructed first, so its core is up when the key tables are filled, and each test
// gets a fixture of its own.
class Bindings : public CoreTest {
protected:
    Bindings() { Key_InitBindings(); }
};

TEST_F(Bindings, KeysHaveNamesInAnyCase) {
    const std::pair<const char*, int> shown[] = {
        {"TAB", 9},       {"SPACE", 32},   {";", 59},        {"A", 65},       {"F1", 135},       {"F12", 146},
        {"NUMLOCK", 153}, {"KP_5", 162},   {"KP_INS", 168},  {"MOUSE3", 202}, {"JOY4", 206},     {"AUX1", 207},
        {"AUX32", 238},   {"MOUSE4", 244}, {"MOUSE10", 250}, {"PAUSE", 255},  {"MWHEELUP", 239},
    };
    for (const auto& [name, key] : shown) {
        EXPECT_EQ(Key_KeynumToName(key), name);
        EXPECT_EQ(Key_StringToKeynum(name), key) << name;
    }
    // These spellings are understood but are not the ones given back: "semicolon" finds 59, which
    // is shown as ";", and "kp_0" is the same key as KP_INS. A single character stands for its own
    // code read as unsigned, so "\xf1" is 241 and not -15. Names that fit no key give -1.
    const std::pair<const char*, int> accepted[] = {{"semicolon", 59}, {"kp_0", 168}, {"aux5", 211},   {"\xf1", 241},
                                                    {"", -1},          {"F13", -1},   {"MOUSE11", -1}, {"AUX0", -1}};
    for (const auto& [name, key] : accepted) EXPECT_EQ(Key_StringToKeynum(name), key) << name;
    EXPECT_EQ(Key_KeynumToName(-1), "<KEY NOT FOUND>");
    EXPECT_EQ(Key_KeynumToName(199), "<UNKNOWN KEYNUM>");
}

TEST_F(Bindings, TheCommandsSetShowAndRemove) {
    // The rows run in order on the same bindings. The "bindlist" row therefore also shows that the
    // refused "bind x say three" left the old command in place.
    const std::pair<const char*, const char*> session[] = {
        {"bind x", "\"x\" is not bound\n"},
        {"bind x \"say one; say two\"; bind enter +jump", ""},
        {"bind x", "\"x\" = \"say one; say two\"\n"},
        {"bind x say three", "bind <key> [command] : attach a command to a key\n"},
        {"bind nokey quit", "\"nokey\" isn't a valid key\n"},
        {"bindlist", "ENTER \"+jump\"\nx \"say one; say two\"\n"},
        {"unbind", "unbind <key> : remove commands from a key\n"},
        {"unbind x; bindlist", "ENTER \"+jump\"\n"},
        {"unbindall; bindlist", ""},
    };
    for (const auto& [command, printed] : session) EXPECT_EQ(Run(command), printed) << command;
}

TEST_F(Bindings, EveryNamedKeySurvivesTheConfigurationAndSpoilsNoOtherLine) {
    const auto command = [](int key) { return "echo it's " + std::to_string(key) + "; wait"; };
    // Starts one below the first key and ends one above the last, so numbers out of range must be
    // tolerated too.
    for (int key = -1; key <= kKeyCount; ++key) Key_SetBinding(key, command(key));
    // A raw quote or newline would break the line in the file and let "quit" run as a command, so
    // they come back as an apostrophe and a space.
    Key_SetBinding('q', "say \"hi\nquit");
    std::string config;
    Key_WriteBindings(config);
    Put("keys.cfg", config);

    // Unbinding first means that what is found afterwards came from the file alone.
    EXPECT_EQ(Run("unbindall; exec keys.cfg"), "");
    EXPECT_EQ(Key_Binding('q'), "say 'hi quit");
    for (int key = 0; key < kKeyCount; ++key) {
        const bool named = Key_KeynumToName(key) != "<UNKNOWN KEYNUM>";
        if (key != 'q') {
            EXPECT_EQ(Key_Binding(key), named ? command(key) : "");
        }
    }
}

}  // namespace
