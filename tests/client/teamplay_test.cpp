// Macros, locations and triggers.
#include "client/macros.h"
#include "core/host_state.h"
#include "tests/client/client_test.h"

namespace {

class Teamplay : public InGameTest {
protected:
    Teamplay() { Run("cl_parsesay 1; cl_triggers 1"); }

    // Moves the entity directly, without a message, so the next macro already sees the new place.
    void StandAt(Vec3 origin) { CL_ViewEntity().origin = origin; }
};

TEST_F(Teamplay, MacrosExpand) {
    const Flags<Item> items{Item::Axe,    Item::SuperShotgun, Item::RocketLauncher,
                            Item::Armor2, Item::Quad,         Item::Invisibility};
    Parse(Message().ClientData(75, items.bits(), 9));
    cl.stats[kStatArmor] = 40;
    cl.stats[kStatCells] = 3;
    cl.stats[kStatActiveWeapon] = 4096;
    // A name is matched as far as it goes, so "$healthy" is the health and a "y". Unknown $ names
    // vanish, while an unknown % letter and a last % stay. The result is cut at 1023 characters:
    // 1020 dots leave room for "qua".
    const std::pair<std::string, std::string> cases[] = {
        {"%h/%a%A %w %p %s", "75/40ya axe quad/ring 9"},
        {"$healthy", "75y"},
        {"$armortype $armor $ammo $cells $bestweapon $bestammo", "ya 40 0 3 ssg 9"},
        {"$a$:$$$7", "\x83\n$\x19"},
        {"a $unknown word, 5%q, 100%", "a  word, 5%q, 100%"},
        {"%l %d %x $", "somewhere somewhere something "},
        {std::string(1020, '.') + "%p%p", std::string(1020, '.') + "qua"},
    };
    for (const auto& [text, expanded] : cases) EXPECT_EQ(CL_ParseMacroString(text), expanded);

    // Macros expand when a command runs, not when the line is queued, so the switch in the middle
    // affects only the second echo.
    EXPECT_EQ(Run("echo %h; cl_parsesay 0; echo %h"), "75 \n%h \n");
}

TEST_F(Teamplay, LocationFilesNameTheNearestPlace) {
    // Coordinates are in eighths of a unit: "far wall" is at 500, 0, 46, near the point where the
    // player's look meets the wall. Comments and empty lines count in the line numbers of the
    // errors.
    Put("locs/hall.loc",
        "// places\r\n\r\n  800 0 0 east wing\r\n-800\t0\t0 west\n1 x 3 bad\n1 2-3 4 bad\n99999999999 0 0 bad\n"
        "4000 0 368 far wall");
    EXPECT_EQ(Run("loadloc lost"), "Could not load locs/lost.loc\n");
    rig.Join();
    EXPECT_THAT(Printed(), HasSubstr("Error in loc file on line #5\nError in loc file on line #6\n"
                                     "Error in loc file on line #7\nLoaded locs/hall.loc (3 locations)\n"));
    EXPECT_EQ(CL_ParseMacroString("%l, %y"), "east wing, far wall") << "the first of equals";
    StandAt({-1, 0, 0});
    EXPECT_EQ(CL_ParseMacroString("$location"), "west");

    // The player dies in the west and is then moved east, so the place of death and the current
    // place differ. %L gives the place of death only for a while, and six seconds later the
    // current one; %d keeps it.
    Run("cl_locfiles 1");
    Parse(Message().ClientData(0));
    StandAt({100, 0, 0});
    EXPECT_EQ(CL_ParseMacroString("%L, %d, %l"), "west, west, east wing");
    realtime += 6;
    EXPECT_EQ(CL_ParseMacroString("%L, %d"), "east wing, west");
}

TEST_F(Teamplay, TheNewestMatchingTriggerFiresIfTheServerAllows) {
    // The names of triggers ignore case: TWO replaces the text of "two", so "red" no longer fires
    // anything.
    Run("alias one \"echo 1\"; alias two \"echo 2\"; msg_trigger one flag; msg_trigger two red; msg_trigger TWO blue");
    EXPECT_EQ(Run("msg_trigger"), "two : \"blue\"\none : \"flag\"\n");
    // A trigger only queues its alias; the empty Run executes it and returns what it printed.
    const auto fired = [&](const char* text) {
        Parse(Message().Byte(svc_print).String(text));
        return Run("");
    };
    EXPECT_EQ(fired("blue flag"), "");
    Run("sv_triggers 1");
    // Both triggers match, and only the newer one fires.
    EXPECT_EQ(fired("blue flag"), "2 \n");
    EXPECT_EQ(fired("red flag"), "1 \n");
    EXPECT_EQ(Run("msg_trigger one " + std::string(64, 'x')), "trigger string too long\n");
}

TEST_F(Teamplay, EventsRunTheAliasesThatExist) {
    Run("alias f_death \"echo died\"; alias f_respawn \"echo back\"; alias f_mapend2 \"echo wrong\"");
    // Health starts at 50 so that 0 is a death. A further -9 is no second death, and 100 is the
    // return. The intermission must not run f_mapend2, whose name has a digit too many.
    Parse(Message().ClientData(50).ClientData(0).ClientData(-9).ClientData(100).Byte(svc_intermission));
    EXPECT_EQ(Run(""), "died \nback \n");
}

}  // namespace
