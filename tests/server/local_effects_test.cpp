// What the server shows and plays directly to a player on the same machine, when that player's settings ask for it.
#include "core/random.h"
#include "kit/program/builtins.h"
#include "server/local_player.h"
#include "server/messages.h"
#include "tests/server/server_test.h"

namespace {

using namespace kit::program;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Pair;

// Stands in for the player's screen and speakers by writing down what the server asks of them.
struct Witness : LocalPlayer {
    void PlaySound(std::string_view sample, Vec3, float, float) override { samples.emplace_back(sample); }
    // The number and volume of each sound are kept, but the origin only of the latest.
    void StartSound(SoundSource, int sound, Vec3 origin, float volume, float) override {
        sounds.push_back({sound, volume});
        sound_origin = origin;
    }
    void DustPuff(Vec3 origin) override { puffs.push_back(origin); }
    // Both kinds of line go into one list as directions, so tests can compare them without knowing
    // where they start.
    void RedLine(Vec3 start, Vec3 end) override { lines.push_back(end - start); }
    void JaggedLine(Vec3 start, Vec3 end) override { lines.push_back(end - start); }

    std::vector<std::string> samples;
    std::vector<std::pair<int, float>> sounds;
    Vec3 sound_origin;
    std::vector<Vec3> puffs;
    std::vector<Vec3> lines;  // Each as the way from its start to its end.
};

class LocalEffectsTest : public ServerTest {
protected:
    LocalEffectsTest() {
        // The client's layers register these.
        static cvar_t settings[] = {
            {"extra_fx", "0"}, {"sound_eco", "0"}, {"sound_ecovol", "0.5"}, {"mod_showbbox", "0"}, {"r_efflies", "0"},
        };
        for (cvar_t& setting : settings) Cvar_RegisterVariable(setting);
        SV_SetLocalPlayer(&witness);
    }
    // The server holds a pointer to the witness, which must be taken back before the member is
    // destroyed.
    ~LocalEffectsTest() override { SV_SetLocalPlayer(nullptr); }

    Witness witness;
};

TEST_F(LocalEffectsTest, ASpikeRaisesDustAndRingsWhereItHits) {
    Start();
    const auto shoot = [] {
        // A point-sized missile 12 units from the wall at x 512; at speed 1000 a single frame
        // takes it there. It is freed afterwards so that the two shots do not mix.
        edict_t& spike = AddEntity({500, 0, 100}, MoveType::FlyMissile, Solid::Box, {}, {});
        spike.set_classname("spike");
        spike.velocity() = {1000, 0, 0};
        Frames();
        ED_Free(spike);
    };
    // With extra_fx at 0 the same shot must raise nothing.
    shoot();
    EXPECT_THAT(witness.puffs, IsEmpty());

    Run("extra_fx 1");
    shoot();
    // One puff is where the spike hit; the other has half of each of its coordinates.
    EXPECT_THAT(witness.puffs, ElementsAre(IsAt({256, 0, 50}), IsAt({512, 0, 100})));
    // The sample is picked at random from four, hence the pattern.
    EXPECT_THAT(witness.samples, ElementsAre(MatchesRegex("weapons/(tink1|ric[123]).wav")));
}

TEST_F(LocalEffectsTest, AnEchoRepeatsASoundWhereItsSourceLooks) {
    // The sound is precached while the level loads, which gives it number 1.
    Start([] { builtin::PrecacheSound("a.wav"); });
    Run("sound_eco 1");
    edict_t& source = AddEntity({0, 300, 100}, MoveType::None, Solid::Not);
    // Yaw 90 looks along y, so the echo should come from the wall at y 512.
    source.view_angles()[kYaw] = 90;
    const int before = ED_Census().active;

    SV_StartSound(source, 0, "a.wav", 255, 1);
    Frames(30);
    // One entry, at the volume from sound_ecovol: the echo is not echoed again.
    EXPECT_THAT(witness.sounds, ElementsAre(Pair(1, 0.5f)));
    EXPECT_THAT(witness.sound_origin, IsAt({0, 512, 100}));
    // Whatever entity carried the echo is gone once it has sounded.
    EXPECT_EQ(ED_Census().active, before);
}

TEST_F(LocalEffectsTest, ABoundingBoxIsDrawnAsItsTwelveEdges) {
    Start();
    Join();
    Run("mod_showbbox 1");
    Frames();
    // A player's box is 32 by 32 by 56, and the drawn box reaches one unit further on each side. A
    // box has four edges in each of three directions.
    for (const Vec3 edge : {Vec3{34, 0, 0}, Vec3{0, 34, 0}, Vec3{0, 0, 58}}) {
        EXPECT_THAT(witness.lines, testing::Contains(IsAt(edge)).Times(4));
    }
    EXPECT_EQ(witness.lines.size(), 12u);
}

TEST_F(LocalEffectsTest, FliesFindOnlyTheDead) {
    Start();
    // Whether flies come is left to chance. The fixed seed makes the run repeatable, and the 5000
    // passes make a rare event certain enough to test.
    SeedRandom(1);
    Run("r_efflies 2");
    const edict_t& living = AddEntity({100, 0, 50});
    const edict_t& corpse = AddEntity({-100, 0, 50});
    corpse.health() = -1;
    for (int frame = 0; frame < 5000; frame++) SV_RunEntityFramePass();
    EXPECT_TRUE(corpse.has(EntityEffect::Flies));
    EXPECT_FALSE(living.has(EntityEffect::Flies));
}

TEST_F(LocalEffectsTest, ALaserKeepsLashingOutOnceItHasWarmedUp) {
    Put("progs/fx_laserbeam.mdl", test_level::PlayerModel());
    map.AddEntity("decor_lasertoplayer", {0, 0, 100});
    Start();
    // The two runs bracket the warm-up: nothing by frame 50, then at least ten lines within the
    // next 26.
    Frames(50);
    EXPECT_THAT(witness.lines, IsEmpty());
    Frames(26);
    EXPECT_GE(witness.lines.size(), 10u);
    // The wide tolerance around zero limits how far a line may reach and leaves its direction
    // open.
    EXPECT_THAT(witness.lines, Each(IsAt({}, 520)));
}

}  // namespace
