// Writing a game as text and reading it back.
#include "server/savegame.h"

#include "tests/server/server_test.h"

namespace {

using namespace kit::program;
using testing::HasSubstr;
using SavegameTest = ServerTest;

// The kills are written over the name, so a long name shows its tail after them.
TEST(SavegameComment, IsOneWordWithTheKillsInTheirColumns) {
    // The comment is 39 characters wide and the kills start at column 22. Each count is padded to
    // three places; a count of 1000 takes a fourth and covers one more character of the name,
    // while the width stays the same.
    EXPECT_EQ(SV_SavegameComment("The\tHall\n", 12, 45), "The_Hall______________kills:_12/_45____");
    EXPECT_EQ(SV_SavegameComment("The Long Hall Beyond The Deep Dark Waters", 12, 45),
              "The_Long_Hall_Beyond_Tkills:_12/_45Wate");
    EXPECT_EQ(SV_SavegameComment(std::string(50, 'x'), 0, 1000), std::string(22, 'x') + "kills:__0/1000xxx");
}

TEST_F(SavegameTest, AGameLoadsToTheStateItWasSavedIn) {
    const Global<Float> restored{"restored"};
    const Procedure age = Define("Age", [] { self->frame += 1, self->nextthink = globals.time + 0.25f; });
    Define("crate", [&] {
        self->solid = Solidity::Box;
        self->think = age;
        self->nextthink = 1;
    });
    Define("RestoreGame", [&] { restored = 0, globals.found_secrets += 1; });
    // If the returning player were connected like a new one, this would overwrite the saved armor
    // of 75 with 1.
    Define(entry::ClientConnect, [] { self->armor = 1; });
    for (int i = 0; i < 3; i++) map.AddEntity("crate", {100, 0, 50});
    Start();
    ScriptedClient& client = Join();
    client.slot.spawn_parms[15] = 42;
    client.player().armor() = 75;
    // Braces and a line break inside a string must not be taken for the end of an entity's block.
    client.player().set_message("a } brace, a { brace\nand a line");
    SV_LinkEdict(EDICT_NUM(2), false);
    ED_Free(EDICT_NUM(3));
    pr_globals.killed_monsters() = 4;
    sv.lightstyles[1] = "";
    sv.lightstyles[2] = "az";
    Frames(30);
    const int crate = AddEntity({-100, 0, 50}).number;
    // The entity is freed right before saving, so that the file contains a free slot which must
    // come back free under the same number.
    ED_Free(EDICT_NUM(4));

    const std::string text = SV_WriteSavegame("comment");
    Host_ShutdownServer(false);
    const std::optional<Savegame> savegame = SV_ParseSavegame(text);
    ASSERT_TRUE(savegame && SV_RestoreSavegame(*savegame));
    // Loading calls the program's RestoreGame, which adds one secret.
    EXPECT_EQ(pr_globals.found_secrets()--, 1);
    EXPECT_EQ(sv.lightstyles[0], "m");
    EXPECT_EQ(sv.lightstyles[1], "");
    EXPECT_TRUE(EDICT_NUM(4).free);
    // The trace only finds the crate if loading has linked it into the world again, besides
    // restoring its fields.
    EXPECT_EQ(SV_TraceLine({-200, 0, 50}, {-50, 0, 50}, TraceType::Normal, nullptr).ent, &EDICT_NUM(crate));
    // The first closing brace ends the block of globals, so this compares the entities alone. The
    // text before the first opening brace is compared separately below.
    const auto entities = [](const std::string& save) { return save.substr(save.find("}\n")); };
    const std::string again = SV_WriteSavegame("comment");
    EXPECT_EQ(entities(again), entities(text));
    EXPECT_EQ(again.substr(0, again.find('{')), text.substr(0, text.find('{')));
    EXPECT_EQ(pr_globals.killed_monsters(), 4);

    // Nothing moves until the player is back, who is not put into the level again.
    const double saved_time = sv.time;
    Frames(5);
    EXPECT_EQ(sv.time, saved_time);
    const ScriptedClient& returned = Join();
    EXPECT_GT(sv.time, saved_time);
    EXPECT_EQ(returned.player().armor(), 75);
    EXPECT_EQ(returned.slot.spawn_parms[15], 42);
}

TEST_F(SavegameTest, EntitiesOfTheFreshSpawnAreGone) {
    Start();
    Join();
    const std::string text = SV_WriteSavegame("comment");
    Host_ShutdownServer(false);

    // The map has gained something since.
    pr_builtins[test_level::kPrepareBuiltin] = [] {
        sv.model_precache.Add(test_level::kPlayerModel);
        AddEntity({100, 0, 50});
    };
    ASSERT_TRUE(SV_RestoreSavegame(*SV_ParseSavegame(text)));
    // Only the world and the player remain. The extra entity must be unlinked as well as dropped,
    // or traces would still hit it.
    EXPECT_EQ(pr_edicts.count, 2);
    EXPECT_EQ(EDICT_NUM(2).area.prev, nullptr);
    EXPECT_EQ(SV_TraceLine({50, 0, 50}, {200, 0, 50}, TraceType::Normal, nullptr).fraction, 1);
}

TEST_F(SavegameTest, DamagedFilesAreRefused) {
    Start();
    // The brace in the message tempts the parser to see a complete entity where the text is cut
    // inside the string.
    Join().player().set_message("}");
    const std::string text = SV_WriteSavegame("comment");
    // Each proper prefix is refused, apart from the one that lacks just the last character.
    for (size_t length = 0; length < text.size() - 1; length++) {
        ASSERT_FALSE(SV_ParseSavegame(text.substr(0, length))) << length;
    }
    Printed();
    EXPECT_FALSE(SV_ParseSavegame("6" + text.substr(1)));
    EXPECT_EQ(Printed(), "Savegame is version 6, not 5\n");
    EXPECT_FALSE(SV_ParseSavegame(text + "junk"));
    EXPECT_THAT(Printed(), HasSubstr("First token isn't a brace"));
    EXPECT_FALSE(SV_ParseSavegame(text + "{ \"key\" }"));

    std::string crowded = text;
    // With the entities already in the text, these empty blocks exceed kMaxEdicts.
    for (int i = 0; i < kMaxEdicts; i++) crowded += "{\n}\n";
    EXPECT_FALSE(SV_ParseSavegame(crowded));

    std::string with_returns;
    for (const char c : text) with_returns += c == '\n' ? "\r\n" : std::string(1, c);
    EXPECT_EQ(SV_ParseSavegame(with_returns).value().map, "hall");
}

}  // namespace
