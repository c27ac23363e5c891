// The builtins that act on the server.
#include "kit/program/builtins.h"

#include "core/cmd.h"
#include "core/host_state.h"
#include "server/local_player.h"
#include "tests/server/server_test.h"
#include "tests/support/invoke.h"

namespace {

using namespace kit::program;
using namespace kit::program::builtin;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Numbers = Stream::Numbers;

// Places of two variables within an entity, handed to the searching builtins as they are. They
// must agree with the field layout of the progs that the tests run.
constexpr field_t kClassname{28};
constexpr field_t kHealth{48};

class BuiltinsTest : public MultiplayerTest {
protected:
    // What the run-time error that the call must raise has printed.
    std::string ReportOf(int number, const auto&... arguments) {
        // Discards earlier output, so that the text returned comes from this call alone.
        Printed();
        EXPECT_THROW(Invoke(number, arguments...), HostError) << number;
        return Printed();
    }

    // Follows the links from the given entity until they reach the world, which ends a chain. A
    // head of 0 is the world itself and gives an empty list.
    static std::vector<int> Chain(int head) {
        std::vector<int> numbers;
        for (const edict_t* link = &EDICT_NUM(head); !link->is_world(); link = &link->chain())
            numbers.push_back(link->number);
        return numbers;
    }

    // Empties the datagram as it returns it, so each call yields just what was written since the
    // last one.
    static Bytes TakeDatagram() { return std::exchange(sv.datagram.data, {}); }
};

// Slot 0 holds the function that stands in every unimplemented slot, so comparing with it finds
// the empty ones. The slots that the fixture fills for its own use are left out on both sides. The
// slots are collected in rising order, and the expected list has to be in that order too.
TEST_F(BuiltinsTest, EverySlotIsFilledOrKnownToBeEmpty) {
    std::vector<int> expected = {0, 5, 33, 39, 42, 50, 60, 61, 62, 63, 64, 65, 66, 71, 98, 119};
    for (int slot = 184; slot <= 399; slot++) expected.push_back(slot);
    expected.insert(expected.end(), {404, 434, 435, 436, 437, 438, 439});
    std::erase_if(expected, IsFixtureBuiltin);

    const builtin_t unimplemented = pr_builtins[0];
    std::vector<int> empty;
    for (int slot = 0; slot < pr_numbuiltins; slot++) {
        if (pr_builtins[slot] == unimplemented && !IsFixtureBuiltin(slot)) empty.push_back(slot);
    }
    EXPECT_EQ(empty, expected);

    Start();
    for (const int slot : {5, 250, 439}) EXPECT_THAT(ReportOf(slot), HasSubstr("unimplemented builtin"));
    // These slots are filled but do nothing. The 7 put in as a result beforehand must still be
    // there afterwards, so they may not even return a value.
    for (const int slot : {405, 411, 417, 430, 433}) {
        PR_Return(7);
        Invoke(slot, 1, 2);
        EXPECT_EQ(PR_Result<float>(), 7) << slot;
    }
}

TEST_F(BuiltinsTest, WithoutAServerTheyAreErrors) {
    Install();
    // Loads the progs without starting a server, so the builtins can be called while there is
    // nothing for them to act on.
    ASSERT_NE(PR_LoadProgset("progs.dat", pr_conproc), 0);
    for (const int number : {Spawn.builtin, PrecacheModel.builtin, VisibleClient.builtin, WriteByte.builtin, 120}) {
        EXPECT_THAT(ReportOf(number), HasSubstr("needs a running server"));
    }
}

TEST_F(BuiltinsTest, PrecachingCopiesChecksAndEndsWithTheSpawn) {
    Start([] {
        // The joined name lives in a temporary string that later calls may overwrite, so
        // precaching has to copy it. The third call then finds "a.wav" by its text and adds no
        // second entry.
        PrecacheSound(Concatenate("a", ".wav"));
        PrecacheSound(Concatenate("b", ".wav"));
        PrecacheSound("a.wav");
    });
    EXPECT_THAT(sv.sound_precache.names(), ElementsAre("", "a.wav", "b.wav"));
    EXPECT_THAT(ReportOf(PrecacheSound.builtin, "c.wav"), HasSubstr("can only be done in spawn functions"));

    // Opens precaching again, so that the checks on the name and on the size of the table are
    // reached.
    sv.state = ServerState::Loading;
    for (const char* name : {"", " a", "\x80"})
        EXPECT_THAT(ReportOf(PrecacheModel.builtin, name), HasSubstr("Bad string"));
    // The empty name, "a.wav" and "b.wav" hold places 0 to 2. Filling 3 to 255 makes the table
    // full at 256, and the next name overflows.
    for (int place = 3; place < 256; place++) Invoke(PrecacheSound.builtin, std::to_string(place));
    EXPECT_THAT(ReportOf(PrecacheSound.builtin, "one more"), HasSubstr("PF_precache_sound: overflow"));
}

TEST_F(BuiltinsTest, AModelGivesItsSizeAndFlamesGiveWayToParticles) {
    // Static, because a registered variable has to outlive this test.
    static cvar_t particle_fire{"gl_particle_fire", "1"};
    Cvar_RegisterVariable(particle_fire);
    map.AddBrushEntity("unused", {kit::Box({0, 0, 0}, {32, 32, 64})});
    Put("progs/fire.mdl", test_level::PlayerModel());
    Start([] {
        PrecacheModel("progs/fire.mdl");
        PrecacheModel("progs/flame.mdl");
    });
    edict_t& entity = ED_Alloc();
    Invoke(SetModel.builtin, entity, "*1");
    // Place 0 is the empty name and 1 the world, so the first submodel is 2.
    EXPECT_EQ(entity.model_index(), 2);
    EXPECT_THAT(entity.size(), IsAt({32, 32, 64}, 4));
    // With gl_particle_fire on, the flame model is replaced by the fire model, which must have
    // been precached as well.
    Invoke(SetModel.builtin, entity, "progs/flame.mdl");
    EXPECT_EQ(entity.model(), "progs/fire.mdl");
    // The empty name takes the model away and resets the size with it.
    Invoke(SetModel.builtin, entity, "");
    EXPECT_EQ(entity.model_index(), 0);
    EXPECT_EQ(entity.size(), Vec3{});

    EXPECT_THAT(ReportOf(SetModel.builtin, entity, "progs/flame2.mdl"), HasSubstr("no precache: progs/flame2.mdl"));
    EXPECT_THAT(ReportOf(SetSize.builtin, entity, Vec3{0, 0, 1}, Vec3{}), HasSubstr("backwards mins/maxs"));
    EXPECT_THAT(ReportOf(Remove.builtin, pr_edicts.world()), HasSubstr("Tries to remove world!"));
}

TEST_F(BuiltinsTest, SearchesPassOverFreeEntities) {
    Start();
    edict_t& near = AddEntity({0, 0, 100});
    edict_t& gone = AddEntity({0, 0, 100});
    edict_t& ghost = AddEntity({0, 0, 100}, MoveType::None, Solid::Not);
    edict_t& far = AddEntity({200, 0, 100});
    // The freed entity gets the same health, so a search that failed to skip free slots would find
    // it.
    near.health() = far.health() = gone.health() = 7;
    ED_Free(gone);

    EXPECT_EQ(InvokeForEntity(NextEntity.builtin, near), ghost.number);
    EXPECT_EQ(InvokeForEntity(Find.builtin, near, kClassname, "thing"), ghost.number);
    EXPECT_EQ(InvokeForEntity(Find.builtin, far, kClassname, "thing"), 0);
    // Distance is not measured to the origin: that of far is sqrt(200² + 4²) = 200.04 away, yet
    // 200 reaches it and 199 does not, which fits the middle of a box 4 above the origin. The
    // ghost is missing because it is not solid.
    EXPECT_THAT(Chain(InvokeForEntity(FindInRadius.builtin, Vec3{0, 0, 104}, 200)),
                ElementsAre(far.number, near.number));
    EXPECT_THAT(Chain(InvokeForEntity(FindInRadius.builtin, Vec3{0, 0, 104}, 199)), ElementsAre(near.number));
    // Chains come out with the highest number first, since each entity found is put in front of
    // those before it.
    EXPECT_THAT(Chain(InvokeForEntity(FindChain.builtin, kClassname, "thing")),
                ElementsAre(far.number, ghost.number, near.number));
    // An empty string matches nothing, not even entities whose field is empty.
    EXPECT_THAT(Chain(InvokeForEntity(FindChain.builtin, kClassname, "")), IsEmpty());
    EXPECT_THAT(Chain(InvokeForEntity(FindChainFloat.builtin, kHealth, 7)), ElementsAre(far.number, near.number));
    // The two ways of counting differ by the one entity freed above.
    EXPECT_EQ(Invoke(CountEntities.builtin, 0) - Invoke(CountEntities.builtin, 1), 1);
    // A field number beyond the entity's variables has to raise an error instead of reading other
    // memory.
    EXPECT_THROW(Invoke(FindChainFloat.builtin, field_t{1 << 20}, 7), HostError);

    Invoke(CopyEntity.builtin, far, ghost);
    EXPECT_EQ(ghost.origin(), far.origin());
}

TEST_F(BuiltinsTest, TargetsMatchByTheirMarks) {
    // Both fields are optional, so they must be declared before Start for find to have a place to
    // point to.
    program.Declare(Field<Float>{"target2"}, Field<Float>{"chat_time"});
    Start();
    edict_t& entity = ED_Alloc();
    *entity.find(OptionalField::Target2) = 9;
    for (const auto& [marks, value, expected] : {std::array{3, 9, 2}, {1, 9, 1}, {3, 8, 0}, {3, 0, 0}}) {
        *entity.find(OptionalField::ChatTime) = static_cast<float>(marks);
        EXPECT_EQ(Invoke(MatchTarget.builtin, entity, value), expected);
    }
}

TEST_F(BuiltinsTest, EntitiesDropWalkAndAreTraced) {
    Start();
    edict_t& walker = AddEntity({0, 0, 200}, MoveType::Step, Solid::SlideBox);
    pr_globals.set_self(walker);
    // Walking fails in mid-air. After the drop the same call succeeds and moves 10 along +y, as
    // the yaw is 90. The origin stays at z = 24 because the box reaches 24 below it.
    EXPECT_EQ(Invoke(WalkMove.builtin, 90, 10), 0);
    EXPECT_EQ(Invoke(DropToFloor.builtin), 1);
    EXPECT_EQ(Invoke(WalkMove.builtin, 90, 10), 1);
    EXPECT_THAT(walker.origin(), IsAt({0, 10, 24}));

    const edict_t& shooter = AddEntity({-100, 0, 24});
    // The shooter is passed as the entity to ignore, since the line starts inside its own box. It
    // stops at x = -16, the near side of the walker, whose box is 16 to each side.
    Invoke(TraceLine.builtin, shooter.origin(), Vec3{900, 0, 24}, 0, shooter);
    EXPECT_EQ(pr_globals.trace_entity().number, walker.number);
    EXPECT_THAT(pr_globals.trace_endpos(), IsAt({-16, 0, 24}));
    // With 1 as the third number the line passes through entities and ends at the wall, whose
    // normal points back along it.
    Invoke(TraceLine.builtin, shooter.origin(), Vec3{900, 0, 24}, 1, shooter);
    EXPECT_TRUE(pr_globals.trace_entity().is_world());
    EXPECT_EQ(pr_globals.trace_plane_normal(), (Vec3{-1, 0, 0}));
}

TEST_F(BuiltinsTest, MonstersNoticePlayersInTurnAndNotThroughWallsOrWater) {
    map.Add(kit::Room({2000, 0, 0}, {2256, 256, 256}));
    map.Add(kit::Box({256, -512, 0}, {512, 512, 64}, "*water", kit::Contents::Water));
    Start();
    edict_t& first = Join().player();
    Join().player().set(EntityFlag::NoTarget);
    edict_t& third = Join().player();
    edict_t& monster = AddEntity({-200, 0, 24});
    pr_globals.set_self(monster);

    // Advances the server's clock and then asks. The choice holds for 0.1 seconds: at 0.05 it is
    // still the first player, and at 0.11 it moves on to the third, because the second has
    // NoTarget.
    const auto noticed_after = [](double seconds) {
        sv.time += seconds;
        return InvokeForEntity(VisibleClient.builtin);
    };
    EXPECT_EQ(noticed_after(0), first.number);
    EXPECT_EQ(noticed_after(0.05), first.number);
    EXPECT_EQ(noticed_after(0.06), third.number);
    EXPECT_EQ(noticed_after(0.11), first.number);
    EXPECT_EQ(Invoke(SelfCanSee.builtin, first), 1);

    // The monster now stands in the water, which reaches up to z = 64, and the player outside it.
    // Sight is blocked although no wall is between them.
    monster.origin() = {400, 0, 24};
    EXPECT_EQ(Invoke(CanSee.builtin, first, monster), 0);
    monster.origin() = {2100, 100, 24};
    // The clock stands still, so the player chosen before is asked about again, and is now out of
    // sight in another room.
    EXPECT_EQ(noticed_after(0), 0);
    EXPECT_EQ(Invoke(CanSee.builtin, first, monster), 0);
}

TEST_F(BuiltinsTest, AimIsCorrectedVerticallyAndNotAtTeamMates) {
    Start();
    edict_t& shooter = AddEntity({0, 0, 24});
    edict_t& target = AddEntity({300, 30, 124});
    target.set_take_damage(TakeDamage::Aim);
    shooter.team() = target.team() = 1;
    const Vec3 ahead = pr_globals.forward() = {1, 0, 0};

    // The target is too far off the line ahead for the default sv_aim. Its direction has a cosine
    // of 300 / 317.6 = 0.94 with forward, which passes once the limit is 0.9.
    EXPECT_EQ(Invoke<Vec3>(AutoAim.builtin, shooter, 0), ahead);
    Run("sv_aim 0.9");
    // The aim goes up by 100 over 300, but the 30 to the side is left as it was.
    EXPECT_THAT(Invoke<Vec3>(AutoAim.builtin, shooter, 0), IsAt(Normalized({300, 0, 100}), 0.001f));
    Run("teamplay 1");
    // Both are in team 1, so with teamplay on the target no longer attracts the aim.
    EXPECT_EQ(Invoke<Vec3>(AutoAim.builtin, shooter, 0), ahead);
}

// Damage falls by half the distance: 120 - 100 / 2 = 70 at 100 units. Whoever set off the blast
// gets half of that, 35. So does a shambler: at 50 units 120 - 25 = 95, halved and cut to 47. The
// entity behind the wall gets nothing, nor does the one at 161, where the formula alone would
// still give 39.5.
TEST_F(BuiltinsTest, ABlastHurtsByDistanceAndNotThroughWalls) {
    map.Add(kit::Box({-512, 60, 0}, {512, 70, 256}));
    Start();
    const edict_t& bomb = AddEntity({0, 0, 100}, MoveType::None, Solid::Not);
    // Boxes without a size make the distances exact.
    const auto add = [](Vec3 at) -> edict_t& { return AddEntity(at, MoveType::None, Solid::Box, {}, {}); };
    const edict_t& victim = add({100, 0, 100});
    const edict_t& attacker = add({-100, 0, 100});
    add({50, 0, 100}).set_classname("monster_shambler");
    add({0, 100, 100});
    add({161, 0, 100});

    std::vector<float> points;
    const func_t hurt = Native([&] {
        EXPECT_EQ(PR_Parm<edict_t&>(1).number, bomb.number);
        EXPECT_EQ(PR_Parm<edict_t&>(2).number, attacker.number);
        points.push_back(PR_Parm<float>(3));
        // Spoils all parameters, as a called function may, so the builtin has to set them again
        // before each call.
        for (int parm = 0; parm < kMaxParms; parm++) PR_SetParm(parm, 0);
    });
    Invoke(RadiusDamage.builtin, bomb, attacker, 120, victim, hurt);
    EXPECT_THAT(points, ElementsAre(70, 35, 47));
}

TEST_F(BuiltinsTest, MessagesReachTheirDestination) {
    // Defined before Start, because the function has to be part of the program that the server
    // loads.
    const Procedure greet = Define("Greet", [] {
        BroadcastPrint("to ", "all\n");
        ClientPrint(self, "to ", "you\n");
        CenterPrint(self, "mid", "dle");
        StuffCommand(self, "later");
        ClientCommand(self, "now");
        LightStyle(5, FloatToString(12));
        SetColors(self, 0x43);
        globals.msg_entity = self;
        WriteByte(1, svc_setview);
        WriteEntity(1, self);
        // A hundred messages of 200 characters check that a large amount of reliable data arrives
        // complete.
        For(0, 100, [](const Float&) {
            WriteByte(2, svc_centerprint);
            WriteString(2, std::string(200, '.').c_str());
        });
    });
    Start();
    ScriptedClient& bystander = Join();
    ScriptedClient& addressee = Join();
    // Drops what the bystander was sent while joining, so that only what Greet sends is left.
    bystander.reliable.clear();
    pr_globals.set_self(addressee.player());
    PR_ExecuteProgram(PR_FindFunctionByName(greet.name));
    Frames();

    const Stream own(addressee.reliable);
    const Stream shared(bystander.reliable);
    EXPECT_EQ(own.Text(svc_print), "to all\nto you\n");
    EXPECT_EQ(own.Text(svc_centerprint), "middle" + std::string(20000, '.'));
    EXPECT_EQ(own.Text(svc_stufftext) + own.Text(svc_rexec), "laternow");
    EXPECT_THAT(own.All(svc_setview), ElementsAre(Numbers{2}));
    EXPECT_EQ(shared.Text(svc_print), "to all\n");
    EXPECT_EQ(shared.Text(svc_lightstyle), "12");
    // The bystander is told that slot 1 has the colours 0x43. The team follows from the lower
    // digit, 3 + 1 = 4.
    EXPECT_THAT(shared.All(svc_updatecolors), ElementsAre(Numbers{1, 0x43}));
    EXPECT_THAT(shared.All(svc_setview), IsEmpty());
    EXPECT_EQ(addressee.player().team(), 4);

    // Destination 1 goes to the client in msg_entity, and the world is none.
    pr_globals.set_msg_entity(pr_edicts.world());
    EXPECT_THAT(ReportOf(WriteByte.builtin, 1, 0), HasSubstr("WriteDest: not a client"));
    EXPECT_THAT(ReportOf(WriteByte.builtin, 4, 0), HasSubstr("WriteDest: bad destination"));
    EXPECT_THAT(ReportOf(StuffCommand.builtin, pr_edicts.world(), ""), HasSubstr("Parm 0 not a client"));
    // The nearest numbers outside the range of styles, 0 to 63.
    for (const int style : {-1, 64}) EXPECT_THAT(ReportOf(LightStyle.builtin, style, "a"), HasSubstr("light style"));
}

// A command for the client's buffer goes whole, cut only where a reader would end the string; one that the client
// runs at once keeps to its limit.
TEST_F(BuiltinsTest, ACommandForTheClientGoesWhole) {
    Start();
    ScriptedClient& client = Join();
    const std::string text(1500, 'x');
    Invoke(StuffCommand.builtin, client.player(), text);
    // The byte 0xff would end the string for a reader, so the text is cut there and the second
    // echo is lost.
    Invoke(StuffCommand.builtin, client.player(), "echo a\xff; echo b");
    Invoke(ClientCommand.builtin, client.player(), text);
    Frames();

    const Stream received(client.reliable);
    EXPECT_EQ(received.Text(svc_stufftext), text + "echo a");
    // Of the 1500 characters the first 1023 remain, while the same text arrived whole through
    // StuffCommand.
    EXPECT_EQ(received.Text(svc_rexec), text.substr(0, 1023));
}

TEST_F(BuiltinsTest, NothingGetsBetweenTheFieldsOfABroadcast) {
    Start();
    ScriptedClient& client = Join();
    constexpr int kToAll = 2;
    const std::string text(999, '.');
    // Each message is written in two calls, first its type and then its string. Twenty of them
    // come to 20 * (1 + 1000) bytes, so they can be cut into pieces only if nothing else is put
    // between such a pair.
    for (int i = 0; i < 20; i++) {
        Invoke(WriteByte.builtin, kToAll, int{svc_centerprint});
        Invoke(WriteString.builtin, kToAll, text);
    }
    // Gives the server a message of its own to send in the same frame. It has to come out whole,
    // and not inside one of the center prints.
    client.player().frags() = 5;
    Frames();

    const Stream received(client.reliable);
    EXPECT_EQ(received.Text(svc_centerprint).size(), 20 * text.size());
    EXPECT_THAT(received.All(svc_updatefrags), ElementsAre(Numbers{0, 5}));
}

TEST_F(BuiltinsTest, SomebodyWhoPlaysAloneHearsSoundsWithoutAMessage) {
    // Static, since the server keeps a pointer to it.
    static struct : LocalPlayer {
        bool Exists() const override { return true; }
        bool RecordsDemo() const override { return recording; }
        void StartSound(SoundSource source, int sound, Vec3, float volume, float) override {
            heard.push_back({static_cast<float>(source.channel), static_cast<float>(sound), volume});
        }
        bool recording = false;
        std::vector<Numbers> heard;
    } player;
    Start([] { PrecacheSound("a.wav"); });
    SV_SetLocalPlayer(&player);
    const edict_t& source = AddEntity({1001, 0, 0});

    Invoke(Sound.builtin, source, 9, "a.wav", 1, 1);
    Run("sp_nofarsound 1");
    Invoke(Sound.builtin, source, 9, "a.wav", 1, 1);
    EXPECT_THAT(TakeDatagram(), IsEmpty());

    player.recording = true;
    Invoke(Sound.builtin, source, 9, "a.wav", 1, 1);
    EXPECT_EQ(Stream(TakeDatagram()).All(svc_sound).size(), 1);
    // Three sounds were started and one was heard directly. The second was held back by
    // sp_nofarsound, and the third went into the datagram for the demo instead. Channel 9 arrives
    // as 1, that is 9 - 8.
    EXPECT_THAT(player.heard, ElementsAre(Numbers{1, 1, 1}));
}

TEST_F(BuiltinsTest, TemporaryEntitiesAreWrittenWholeOrNotAtAll) {
    Start();
    // The beams below name no entity through builtin 116, so it takes self, written as 3, 0.
    pr_globals.set_self(EDICT_NUM(3));
    const Vec3 a{1, 2, 3};
    const Vec3 b{4, 5, 6};
    const auto sent = [](int number, const auto&... arguments) {
        Invoke(number, arguments...);
        return TakeDatagram();
    };
    // A coordinate takes two bytes, low byte first, in eighths of a unit: 1 becomes 8, 0.
    EXPECT_THAT(sent(TempGunshot.builtin, a), ElementsAre(23, 2, 8, 0, 16, 0, 24, 0));
    EXPECT_THAT(sent(116, 12, a, 7, 9), ElementsAre(23, 12, 8, 0, 16, 0, 24, 0, 7, 9));
    EXPECT_EQ(sent(116, 12, a, 7, 9), sent(TempColoredExplosion.builtin, a, 7, 9));
    EXPECT_EQ(sent(116, 5, a, b), (Bytes{23, 5, 3, 0, 8, 0, 16, 0, 24, 0, 32, 0, 40, 0, 48, 0}));
    EXPECT_EQ(sent(116, 5, a, b), sent(TempLightning1.builtin, EDICT_NUM(3), a, b));
    EXPECT_EQ(sent(116, 48, a, b, 1, "m"), (Bytes{23, 48, 3, 0, 8, 0, 16, 0, 24, 0, 32, 0, 40, 0, 48, 0, 1, 'm', 0}));
    // 300 does not fit a byte and is sent as 44, 1, which is 44 + 256.
    EXPECT_EQ(sent(116, 14, a, b, 300), (Bytes{23, 14, 8, 0, 16, 0, 24, 0, 32, 0, 40, 0, 48, 0, 44, 1}));
    EXPECT_EQ(sent(113, a, b, 2, 3, 4, 5, 6, 7),
              (Bytes{23, 49, 1, 8, 0, 16, 0, 24, 0, 32, 0, 40, 0, 48, 0, 3, 4, 5, 6, 7}));
    // The type must be checked before anything is written, or the datagram would keep the start of
    // a message that nobody can read.
    for (const int type : {18, 49, 256, -1}) {
        EXPECT_THAT(sent(116, type, a), IsEmpty());
        EXPECT_EQ(Printed(), "Unimplemented Builtin handling\n");
    }

    // Leaves 16 bytes free. The three vectors alone take 18, so nothing may be written and the
    // size stays the same.
    sv.datagram.data.resize(kMaxDatagram - 16);
    EXPECT_EQ(sent(116, 17, a, b, a).size(), kMaxDatagram - 16);
}

TEST_F(BuiltinsTest, PicturesAreSentWithTheOffsetsOfTheirAnchor) {
    Start();
    client_t& client = Join().slot;
    TakeDatagram();
    // Anchors shift either offset by 8000: 5 shifts x, 7 shifts y and 4 both. The sum is sent in
    // two bytes, low byte first, so 8010 becomes 74, 31.
    for (const auto& [anchor, x, y] : {std::array{0, 10, 20}, {4, 8010, 8020}, {5, 8010, 20}, {7, 10, 8020}}) {
        Invoke(ShowPicture.builtin, "t", "p", 10, 20, anchor);
        EXPECT_THAT(TakeDatagram(), ElementsAre(41, anchor, 't', 0, 'p', 0, x & 255, x >> 8, y & 255, y >> 8));
    }

    Invoke(MovePictureTo.builtin, "t", 1, 2, 3, client.edict());
    Invoke(ChangePictureTo.builtin, "t", "q", client.edict());
    Invoke(HidePictureTo.builtin, "t", client.edict());
    EXPECT_THAT(ReportOf(HidePictureTo.builtin, "t", pr_edicts.world()), HasSubstr("WriteDest: not a client"));
    // The next message would be 3 bytes long and goes to the client's own buffer, yet it is
    // dropped: with fewer than 16 bytes left in the shared datagram nothing is sent, so "u" is
    // missing below.
    sv.datagram.data.resize(kMaxDatagram - 15);
    Invoke(HidePictureTo.builtin, "u", client.edict());
    EXPECT_EQ(client.message.data, (Bytes{43, 't', 0, 3, 1, 0, 2, 0, 44, 't', 0, 'q', 0, 36, 't', 0}));
}

TEST_F(BuiltinsTest, StaticThingsGoIntoTheSignon) {
    Start([] { PrecacheSound("a.wav"); });
    edict_t& lamp = AddEntity({8, 16, 24});
    lamp.frame() = 2;
    lamp.skin() = 1;
    lamp.angles() = {0, 90, 0};
    // Notes the size of the signon when the lambda is made, which is why this must come before the
    // calls whose bytes it returns.
    const auto added = [start = sv.signon.cursize()]() {
        return Bytes(sv.signon.data.begin() + static_cast<std::ptrdiff_t>(start), sv.signon.data.end());
    };

    Invoke(MakeStatic.builtin, lamp);
    Invoke(AmbientSound.builtin, Vec3{8, 16, 24}, "a.wav", 0.5f, 2);
    Invoke(AmbientSound.builtin, Vec3{8, 16, 24}, "b.wav", 1, 1);
    const auto model = static_cast<uint8_t>(SV_ModelIndex(test_level::kPlayerModel));
    // The lamp's origin and angles alternate: 8 is 64, 0 and the yaw of 90 is 90 / 360 * 256 = 64.
    // For the sound, the volume of 0.5 becomes 127 and the attenuation of 2 becomes 2 * 64 = 128.
    // The unknown "b.wav" adds no bytes.
    EXPECT_EQ(added(),
              (Bytes{20, model, 2, 0, 1, 64, 0, 0, 128, 0, 64, 192, 0, 0, 29, 64, 0, 128, 0, 192, 0, 1, 127, 128}));
    // Once in the signon, the entity is no longer needed on the server.
    EXPECT_TRUE(lamp.free);
    EXPECT_EQ(Printed(), "no precache: b.wav\n");
}

TEST_F(BuiltinsTest, SpawnParmsComeFromTheClientsOwn) {
    Start();
    ScriptedClient& client = Join();
    for (int parm = 0; parm < kSpawnParmCount; parm++) client.slot.spawn_parms[parm] = static_cast<float>(parm + 10);
    Invoke(LoadSpawnParms.builtin, client.player());
    EXPECT_EQ(pr_globals.spawn_parms()[0], 10);
    // The last of the sixteen, 15 + 10, shows that all were copied. An entity that is no client
    // has none to copy.
    EXPECT_EQ(pr_globals.spawn_parms()[15], 25);
    EXPECT_THAT(ReportOf(LoadSpawnParms.builtin, AddEntity({})), HasSubstr("Entity is not a client"));
}

TEST_F(BuiltinsTest, AnObjectErrorRemovesSelf) {
    const Procedure complain = Define("Complain", [] { ObjectError("out of ", "place"); });
    Start();
    edict_t& culprit = AddEntity({});
    pr_globals.set_self(culprit);
    Printed();
    // The error ends the program, but self has to be freed before it is raised. The culprit can
    // still be looked at because its slot stays in the table.
    EXPECT_THROW(PR_ExecuteProgram(PR_FindFunctionByName(complain.name)), HostError);
    EXPECT_THAT(Printed(), HasSubstr("======OBJECT ERROR in Complain:\nout of place\n"));
    EXPECT_TRUE(culprit.free);
}

// From 350 to 10 the short way is +20, cut to the speed of 15: 365, which wraps to 5. An exact
// half turn goes down from 0, to 340, and up from 180, to 200. With -90 and 270 the direction is
// already the same and the angle is left as written. A yaw of 400 counts as 40, so 45 is within
// reach.
TEST_F(BuiltinsTest, MonstersTurnTheShortWayAtTheirOwnSpeed) {
    Start();
    edict_t& monster = AddEntity({});
    pr_globals.set_self(monster);
    const struct {
        float yaw, ideal, speed, expected;
    } kTurns[] = {
        {350, 10, 15, 5},  {10, 350, 15, 355}, {90, 100, 20, 100}, {0, 180, 20, 340},
        {180, 0, 20, 200}, {-90, 270, 5, -90}, {400, 45, 20, 45},
    };
    for (const auto& [yaw, ideal, speed, expected] : kTurns) {
        monster.angles() = {0, yaw, 0};
        monster.ideal_yaw() = ideal;
        monster.yaw_speed() = speed;
        Invoke(TurnTowardIdealYaw.builtin);
        EXPECT_NEAR(monster.angles()[kYaw], expected, 0.01f) << yaw << " to " << ideal;
    }
}

TEST_F(BuiltinsTest, TheLevelChangesOnceAndOnlyToAPlainName) {
    // Static, because the command's handler is a lambda without captures and can reach nothing
    // else.
    static std::vector<std::string> asked;
    Cmd_AddCommand("changelevel", [] { asked.push_back(Cmd_Argv(1)); });
    Start();
    // The first name is refused, since its semicolon would start a second command. It does not
    // count as the change, so "b" is still accepted, and "c" then comes too late.
    for (const char* name : {"a; temp1 1", "b", "c"}) Invoke(ChangeLevel.builtin, name);
    Cbuf_Execute();
    EXPECT_THAT(asked, ElementsAre("b"));
    // The text after the semicolon was not run as a command either.
    EXPECT_EQ(temp1.value, 0);
}

}  // namespace
