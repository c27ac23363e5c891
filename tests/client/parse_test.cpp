// What the server's messages do to the client's state, and what the client refuses.
#include <cmath>
#include <optional>
#include <vector>

#include "client/view.h"
#include "core/random.h"
#include "effects/classic/pool.h"
#include "effects/particles.h"
#include "model/model.h"
#include "model/terrain.h"
#include "scene/lights.h"
#include "scene/screen_state.h"
#include "scene/variables.h"
#include "tests/client/client_test.h"

namespace {

using Parser = InGameTest;

TEST_F(Parser, RefusesWhatCannotBeRight) {
    // The limits are tried at the first value beyond them: the rig has four player slots, so slot
    // 4 is refused. A sound packs the entity above three bits of channel, hence 2048 * 8 for
    // entity 2048 and -8 for entity -1.
    const std::pair<Message, std::string> cases[] = {
        {Message().Byte(svc_version).Long(14), "Server is protocol 14 instead of 15"},
        {Message().Byte(svc_setview).Short(2048), "svc_setview >= MAX_EDICTS"},
        {Message().Byte(svc_setview).Short(-1), "svc_setview >= MAX_EDICTS"},
        {Message().Bytes({svc_sound, 0}).Short(2048 * 8).Byte(1).Coords({}), "ent = 2048"},
        {Message().Bytes({svc_sound, 0}).Short(-8).Byte(1).Coords({}), "CL_ParseStartSoundPacket"},
        {Message().Bytes({svc_lightstyle, 64}).String("a"), "svc_lightstyle > MAX_LIGHTSTYLES"},
        {Message().Bytes({svc_updatename, 4}).String("x"), "svc_updatename > cl.maxclients"},
        {Message().Bytes({svc_updatefrags, 4, 0, 0}), "svc_updatefrags > cl.maxclients"},
        {Message().Bytes({svc_updatecolors, 255, 0}), "svc_updatecolors > cl.maxclients"},
        {Message().Bytes({svc_signonnum, 4}), "Received signon 4 when at 4"},
        {Message().Bytes({svc_signonnum, 5}), "Received signon 5 when at 4"},
        {Message().Update(2048, 0), "CL_EntityNum: 2048 is an invalid number"},
        {Message().Update(-2, 0), "CL_EntityNum: -2 is an invalid number"},
        {Message().Update(0, 0), "CL_EntityNum: 0 is an invalid number"},
        {Message().Byte(svc_spawnbaseline).Short(-1).Baseline(0, {}), "CL_EntityNum"},
        {Message().Time(NAN), "Bad server message"},
        {Message().Update(2, kUpdateScale).Float(INFINITY), "Bad server message"},
        {Message().Bytes({svc_temp_entity, 30}), "CL_ParseTEnt: bad type"},
        {Message().Temp(TempEntity::StaticFx).Byte(2), "StaticFX proto unsuported version 2"},
    };
    for (const auto& test : cases) EXPECT_THAT([&] { Parse(test.first); }, Fails<HostError>(test.second));
    // The server's goodbye is no error, so it has an exception type of its own.
    EXPECT_THROW(Parse(Message().Byte(svc_disconnect)), GameEnded);
}

// A body that is read too far fails, and one that is read too little does not fail when its last byte is missing.
TEST_F(Parser, ReadsEveryMessageToItsLastByteAndNoFurther) {
    const Vec3 at{8, 16, 32};
    // Builds a temporary entity from its type, a number of positions and a number of single bytes.
    // Just the length has to be right here, so the bytes always come last, even where the real
    // message starts with them.
    const auto effect = [&](int type, int vectors, int bytes) {
        Message message = Message().Bytes({svc_temp_entity, type});
        for (int i = 0; i < vectors; ++i) message.Coords(at * (i + 1));
        for (int i = 0; i < bytes; ++i) message.Byte(1);
        return message;
    };
    // Messages with optional fields appear both with and without them: a sound with mask 3 carries
    // two more bytes before its entity, and one with mask 0 carries none.
    std::vector<Message> messages = {
        Message().Bytes({svc_updatestat, 255}).Long(1),
        Message().Bytes({svc_sound, 3, 100, 64}).Short(9).Byte(1).Coords(at),
        Message().Bytes({svc_sound, 0}).Short(9).Byte(200).Coords(at),
        Message().Byte(svc_stopsound).Short(9),
        Message().Byte(svc_spawnstaticsound).Coords(at).Bytes({1, 255, 64}),
        Message().Bytes({svc_cdtrack, 2, 3}),
        Message().Byte(svc_particle).Coords(at).Bytes({1, 2, 3, 10, 73}),
        Message().Bytes({svc_damage, 1, 2}).Coords(at),
        Message().Byte(svc_skybox).String("dusk"),
        Message().Byte(svc_spawnstatic_alpha).Baseline(kRigBox, at).Byte(1),
        Message().ClientData(50),
        Message().Entity(2, kRigBox, at),
        Message().Temp(TempEntity::CustomBeam).Short(2).Coords(at).Coords({}).Byte(7).String("progs/box.mdl"),
        Message().Temp(TempEntity::StaticFx).Byte(1).Coords(at).Coords({}).Bytes({1, 2, 10, 50, 0}),
        effect(12, 1, 2),
        effect(14, 2, 2),
        effect(15, 2, 2),
        effect(17, 3, 0),
        effect(18, 3, 6),
        effect(46, 3, 0),
        effect(52, 3, 2),
    };
    for (const int type : {0, 1, 2, 3, 4, 7, 8, 10, 11, 16, 19, 20, 21, 22, 50, 51})
        messages.push_back(effect(type, 1, 0));
    // The entity number of a beam is two bytes, which the two trailing bytes make up for.
    for (const int beam : {5, 6, 9, 13, 47}) messages.push_back(effect(beam, 2, 2));

    for (const Message& message : messages) {
        SCOPED_TRACE(testing::PrintToString(message.bytes()));
        EXPECT_NO_THROW(Parse(message));
        // Tries every cut, from the bare code to one byte short of the end, and all of them must
        // be refused.
        for (size_t length = 1; length < message.bytes().size(); ++length) {
            EXPECT_THAT([&] { CL_ParseServerMessage(ByteSpan(message.bytes()).first(length)); },
                        Fails<HostError>("Bad server message"));
        }
    }
    // An unread rest would be taken for the next message's code, and an unknown code prints
    // instead of throwing. EXPECT_NO_THROW alone would therefore miss a body that was read too
    // little.
    EXPECT_THAT(Printed(), Not(HasSubstr("Illegible")));
}

TEST_F(Parser, AnUnknownCodeCostsOneByte) {
    // The parser steps over the 40 and goes on, so the pause right behind it still takes effect.
    Parse(Message().Bytes({40, svc_setpause, 1}));
    EXPECT_EQ(Printed(), "CL_ParseServerMessage: Illegible server message\nmessage: 40\n");
    EXPECT_TRUE(cl.paused);
}

TEST_F(Parser, ClientDataFillsInTheMissingFields) {
    // The mask sets every optional field, and the values follow in wire order. Velocities are sent
    // in units of 16: 10 is 160 and 127 is 2032. Bits 31 and 1 of the items are set, which tries
    // the sign bit, and the health of -20 must keep its sign.
    Message full = Message().Byte(svc_clientdata).Short(0x7eff).Bytes({-8, 5, 1, 10, 2, -10, 3, 127});
    Parse(full.Long(INT32_MIN | 2).Bytes({4, 150, kRigBox}).Short(-20).Bytes({11, 12, 13, 14, 15, 32}));
    EXPECT_EQ(cl.viewheight, -8);
    EXPECT_EQ(cl.idealpitch, 5);
    EXPECT_THAT(cl.punchangle, IsAbout(Vec3{1, 2, 3}));
    EXPECT_THAT(cl.mvelocity[0], IsAbout(Vec3{160, -160, 2032}));
    EXPECT_TRUE(cl.onground && cl.inwater);
    EXPECT_THAT(std::span(cl.stats).first(11), ElementsAre(-20, 0, kRigBox, 11, 150, 4, 12, 13, 14, 15, 32));
    EXPECT_FLOAT_EQ(cl.item_gettime[31], 1);

    // The second message omits the view height and the armour, which return to 22 and 0 instead of
    // keeping their last values. Item 1 was owned before and keeps its time of 1, item 2 is new
    // and gets 5, and item 0 never came.
    cl.time = 5;
    Parse(Message().ClientData(1, 2 | 4));
    EXPECT_EQ(cl.viewheight, 22);
    EXPECT_EQ(cl.stats[kStatArmor], 0);
    EXPECT_THAT(std::span(cl.item_gettime).first(3), ElementsAre(0, 1, 5));
}

TEST_F(Parser, AnUpdateFallsBackOnTheBaselineAndForgetsTheLastOnesExtras) {
    // 2047 is the highest number allowed, and the count of entities afterwards has to be one more.
    Parse(Message().Byte(svc_spawnbaseline).Short(2047).Baseline(kRigBox, {1, 2, 3}, 7, 2));
    const entity_t& entity = cl_entities[2047];
    const uint32_t bits = kUpdateFrame | kUpdateOriginY | kUpdateAlpha | kUpdateScale | kUpdateGlowSize |
                          kUpdateGlowRed | kUpdateFrameHigh;
    // The values must stand in the order in which the parser reads them. Coordinates are eighths,
    // so 80 is 10, while x and z come from the baseline. The frame is put together from two bytes,
    // 2 * 256 + 1 = 513, and a glow size of -1 becomes 0.
    Parse(Message().Time(2).Update(2047, bits).Byte(1).Short(80).Float(0.5f).Float(2).Float(-1).Float(36.9f).Byte(2));
    EXPECT_EQ(cl.num_entities, 2048);
    EXPECT_EQ(entity.model, cl.model_precache[kRigBox]);
    EXPECT_THAT(entity.origin, IsAbout(Vec3{1, 10, 3}));
    EXPECT_EQ(std::tie(entity.frame, entity.skinnum, entity.alpha, entity.scale), std::tuple(513, 2, 0.5f, 2));
    EXPECT_EQ(std::tie(entity.effect, entity.glow_size), std::tuple(NumberedEffect::Torch, 0));

    // With no bits set, the frame returns to the baseline's 7, and alpha, scale and effect, which
    // a baseline does not carry, return to their defaults.
    Parse(Message().Time(3).Update(2047, 0));
    EXPECT_EQ(std::tie(entity.frame, entity.alpha, entity.scale, entity.effect),
              std::tuple(7, 1, 1, NumberedEffect::None));
}

TEST_F(Parser, PlayersWearTheirColours) {
    // 0x2d is shirt 2 and trousers 13. The name of 40 letters keeps 31, which leaves room for the
    // terminator.
    Parse(Message().Bytes({svc_updatecolors, 1, 0x2d, svc_updatename, 1}).String(std::string(40, 'n')));
    EXPECT_EQ(cl.scores[1].name.data(), std::string(31, 'n'));
    const ColorTranslation& colors = cl.scores[1].translations;
    constexpr int kLastRow = 63 * 256;
    // The shirt range 16 to 31 moves to 2 * 16 = 32 to 47, and colour 15 just below it is
    // untouched. The trousers range 96 to 111 moves to 13 * 16 = 208 to 223 but runs backwards, as
    // the upper half of the palette does, so 96 becomes 223. The last row shows that all
    // brightness levels are translated.
    EXPECT_THAT((std::array{colors[15], colors[16], colors[31], colors[kLastRow + 96], colors[kLastRow + 111]}),
                ElementsAre(15, 32, 47, 223, 208));

    const auto colormap = [&](int sent) {
        Parse(Message().Update(2, kUpdateColormap).Byte(sent));
        return cl_entities[2].colormap;
    };
    // Players count from 1, so 2 is slot 1 and 4 is slot 3. Numbers beyond the four slots act like
    // their remainder: 6 is again 2, and 8 is 0, which means no colours.
    EXPECT_EQ(colormap(2), &colors);
    EXPECT_EQ(colormap(6), &colors);
    EXPECT_EQ(colormap(4), &cl.scores[3].translations);
    EXPECT_EQ(colormap(8), nullptr);
}

TEST_F(Parser, StaticEntitiesAreOpaqueUnlessToldAndHaveALimit) {
    // Nothing is loaded at model number 200, which leaves the entity without a model rather than
    // failing.
    Parse(Message().Byte(svc_spawnstatic).Baseline(200, {}));
    // An alpha of 0 stands for opaque and not for invisible; 128 is 128 / 255 = 0.502.
    for (const int alpha : {0, 128}) Parse(Message().Byte(svc_spawnstatic_alpha).Baseline(kRigBox, {}).Byte(alpha));
    const std::span<entity_t> statics = CL_StaticEntities();
    EXPECT_EQ(std::tie(statics[0].model, statics[0].alpha, statics[0].scale), std::tuple(nullptr, 1, 1));
    EXPECT_EQ(statics[1].alpha, 1);
    EXPECT_NEAR(statics[2].alpha, 0.502, 0.001);

    const Message one = Message().Byte(svc_spawnstatic).Baseline(0, {});
    while (CL_StaticEntities().size() < 8192) Parse(one);
    // The 8192 entities fit exactly, and the next one has to be refused before it is stored.
    EXPECT_THAT([&] { Parse(one); }, Fails<HostError>("Too many static entities"));
}

TEST_F(Parser, SmallMessagesReachTheirPlaces) {
    // The stuffed command waits in the buffer until the next Run, so just the print shows at
    // first. Its percent sign must come out as it is, which it would not if the text were used as
    // a format.
    Parse(Message().Byte(svc_stufftext).String("echo later\n").Byte(svc_print).String("100%s\n"));
    EXPECT_EQ(Printed(), "100%s\n");
    EXPECT_EQ(Run(""), "later \n");

    Parse(
        Message().Bytes({svc_changefov, 40, svc_setangle, 0, 64, 0, svc_lightstyle, 63}).String(std::string(99, 'm')));
    // The server's field of view changes the value but not the string, so the player's own setting
    // of 90 is still there.
    EXPECT_EQ(std::tie(scr_fov.value, scr_fov.string), std::tuple(40, "90"));
    // An angle byte of 64 is a quarter turn, 90 degrees.
    EXPECT_THAT(cl.viewangles, IsAbout(Vec3{0, 90, 0}));
    // Style 63 is the last one allowed, and its map of 99 letters is cut to 63.
    EXPECT_EQ(cl_lightstyles[63].map.size(), 63u);

    // A secret found at the highest count must leave it there, since adding one would overflow.
    Parse(Message().Bytes({svc_updatestat, kStatSecrets}).Long(INT32_MAX).Bytes({svc_foundsecret, svc_killedmonster}));
    EXPECT_EQ(std::tie(cl.stats[kStatSecrets], cl.stats[kStatMonsters]), std::tuple(INT32_MAX, 1));

    Parse(Message().Byte(svc_finale).String("The\nEnd"));
    EXPECT_EQ(std::tie(cl.intermission, cl.completed_time, scr.center.lines), std::tuple(Intermission::Finale, 1, 2));
}

TEST_F(Parser, EachExplosionHasItsOwnLight) {
    // The numbers are the radius, the life in seconds and the decay.
    const std::tuple<TempEntity, float, float, float> cases[] = {
        {TempEntity::Explosion, 500, 0.5f, 200},       {TempEntity::TarExplosion, 300, 0.5f, 300},
        {TempEntity::ExplosionSmall, 20, 0.1f, 100},   {TempEntity::ExplosionSmall2, 80, 0.1f, 200},
        {TempEntity::ExplosionSmall3, 280, 0.3f, 200}, {TempEntity::AlienExplosion, 80, 0.1f, 200},
    };
    for (const auto& [type, radius, life, decay] : cases) {
        // Emptying the lights first makes sure that the front one belongs to this explosion.
        CL_ClearLights();
        Parse(Message().Temp(type).Coords({8, 16, 32}));
        const dlight_t& light = cl_dlights.front();
        EXPECT_EQ(std::tie(light.origin, light.radius, light.decay), std::tuple(Vec3{8, 16, 32}, radius, decay));
        EXPECT_NEAR(light.die - cl.time, life, 0.001) << radius;
    }
}

// A spark's size is drawn just before the three draws of its velocity, and is 12 only on the highest draw.
TEST_F(Parser, AnExplosionsFireSparksAreThreeToTwelveByTheirDraws) {
    Part_Init();
    constexpr Vec3 kAt{8, 16, 32};
    // Maps a draw from 0 to kRandomMax onto a speed from -28 to 28.
    const auto speed = [](int draw) { return static_cast<float>(draw) / kRandomMax * 56 - 28; };
    for (int seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        Part_ClearAll();
        SeedRandom(seed);
        std::vector<int> draws(4096);
        // Writes down the sequence that the seed gives. Seeding again afterwards makes the
        // explosion use the very same draws, so a spark can be traced back to them.
        for (int& draw : draws) draw = Random();
        SeedRandom(seed);
        Parse(Message().Temp(TempEntity::Explosion).Coords(kAt));

        int sparks = 0;
        for (const particle_t& p : particle_pool.live()) {
            // An explosion makes other particles too; the fire sparks are the ones with flame
            // motion that start 4 above its centre.
            if (p.flags != Motion::Flame || p.org != kAt + Vec3{0, 0, 4}) continue;
            ++sparks;
            std::optional<int> size_draw;
            // Looks for three draws in a row that give this spark's velocity as x, y and z; the
            // draw before them is its size. The bound keeps i + 3 inside the list.
            for (size_t i = 0; i + 3 < draws.size() && !size_draw; ++i) {
                const Vec3 vel{speed(draws[i + 1]), speed(draws[i + 2]), speed(draws[i + 3])};
                if (VectorLength(p.vel - vel) < 0.001f) size_draw = draws[i];
            }
            ASSERT_TRUE(size_draw);
            // Integer division rounds down, so a draw halfway up gives 3 + 4 = 7.
            EXPECT_EQ(p.size, 3 + *size_draw * 9 / kRandomMax);
        }
        // Without this count the loop would pass with no sparks at all.
        EXPECT_EQ(sparks, 12);
    }
}

// With the terrain's commands, which only the host registers.
class TerrainParser : public UnstartedClientTest {
protected:
    // The base class leaves the client unstarted so that Env_Init can register its commands before
    // the rig starts.
    TerrainParser() {
        Env_Init();
        rig.Start();
        rig.Join();
        Part_Init();
    }
};

TEST_F(TerrainParser, ASpikeUnderTheTerrainFlashesOnItsSurface) {
    // Every height sample is 25, and env_sz 4 raises that to a flat surface at 100. The x and y
    // offsets put the origin inside the terrain.
    Put("maps/hall.raw", Bytes(kTerrainSize * kTerrainSize, 25));
    Run("env_x -512; env_y -512; env_z 0; env_sz 4");
    // The spike strikes at 90, ten units under the surface, so a particle at exactly 100 must have
    // been lifted there.
    const auto flashes = [] {
        Part_ClearAll();
        Parse(Message().Temp(TempEntity::Spike).Coords({0, 0, 90}));
        return std::ranges::count_if(particle_pool.live(), [](const particle_t& p) { return p.org.z == 100; });
    };
    // The same spike without terrain is the control: nothing may lie at 100 yet.
    EXPECT_EQ(flashes(), 0);
    Run("env_engine 1; loadenv maps/hall.raw");
    ASSERT_NE(Mod_World()->terrain, nullptr);
    EXPECT_GT(flashes(), 0);
}

// The sanitizers are the judges here.
TEST_F(Parser, SurvivesNoise) {
    // A fixed seed gives the same noise in every run, so a failing round can be repeated.
    SeedRandom(7);
    for (int round = 0; round < 4000; ++round) {
        Message noise;
        // Two rounds in three start with a number below 46, which is likelier to be a real code
        // and to lead the noise deep into a message's body. The rest start with any byte.
        noise.Byte(round % 3 == 0 ? Random() : Random() % 46);
        for (int i = 0; i < 40; ++i) noise.Byte(Random() % 2 ? Random() : Random() % 54);
        // Both exceptions are proper answers to noise; any other one fails the test. When the
        // message is accepted, the view and the palette are worked out from whatever state it left
        // behind.
        try {
            Deliver(noise);
            V_SetUpView();
            V_UpdatePalette();
        } catch (const HostError&) {
        } catch (const GameEnded&) {
        }
        // Noise can end the connection or take away the world, and later rounds would then test
        // little, so the rig joins again.
        if (!cls.connected() || !cl.worldmodel) rig.Join();
        // Takes away what the client has sent, so that replies do not pile up over the 4000
        // rounds.
        rig.Receive();
    }
}

}  // namespace
