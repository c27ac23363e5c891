// What each frame tells a client about the entities, its own player, sounds and particles.
#include "server/messages.h"

#include "server/local_player.h"
#include "tests/server/server_test.h"

namespace {

using namespace kit::program;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::UnorderedElementsAre;

class MessagesTest : public ServerTest {
protected:
    // An entity that is as its baseline says.
    static edict_t& AddUnchanged(Vec3 origin = {100, 0, 50}) {
        edict_t& entity = AddEntity(origin);
        // The remaining baseline values stay zero, so an entity changed in one respect afterwards
        // yields an update about just that.
        entity.baseline = {.origin = origin, .model_index = ToInt(entity.model_index())};
        return entity;
    }

    // Runs a whole frame first, so physics and thinking may change the entities before they are
    // sent.
    static Stream NextDatagram(const ScriptedClient& client) {
        Frames();
        return Stream(client.datagram);
    }

    // The frame clears the datagram as it begins, so this sends what is in it now.
    static Stream Broadcast(const ScriptedClient& client) {
        SV_SendClientMessages();
        return Stream(client.datagram);
    }
};

TEST_F(MessagesTest, AnUpdateCarriesWhatDiffersFromTheBaselineAndFourGlowFloats) {
    Start();
    const ScriptedClient& client = Join();
    // The next entity then gets number 300, which does not fit the one-byte form of an entity
    // number.
    pr_edicts.count = 300;
    edict_t& entity = AddUnchanged();
    // A shift of 0.05 is too small to be sent. The 0.15 is sent in eighths of a unit: 0.15 * 8 is
    // cut to 1, which reads back as 0.125.
    entity.origin() += {0.05f, 0.15f, 0};
    entity.angles()[kYaw] = 90;
    // Too large for one byte: 300 = 1 * 256 + 44, sent as a low and a high part.
    entity.frame() = 300;
    entity.set(EntityEffect::MuzzleFlash);
    EXPECT_THAT(NextDatagram(client).updates.at(300),
                UnorderedElementsAre(Pair(kUpdateOriginY, 0.125f), Pair(kUpdateYaw, 90), Pair(kUpdateFrame, 44),
                                     Pair(kUpdateFrameHigh, 1), Pair(kUpdateEffects, 2), Pair(kUpdateScale, 1),
                                     Pair(kUpdateGlowSize, 0), Pair(kUpdateGlowRed, 0), Pair(kUpdateGlowGreen, 0),
                                     Pair(kUpdateGlowBlue, 0)));
    // A muzzle flash lasts for one update; the server clears it after sending.
    EXPECT_FALSE(NextDatagram(client).updates.at(300).contains(kUpdateEffects));

    // A baseline has room for the low byte only.
    SV_CreateBaseline();
    // The new baseline holds 44, so the high byte still has to come with each update.
    EXPECT_EQ(NextDatagram(client).updates.at(300)[kUpdateFrameHigh], 1);
}

TEST_F(MessagesTest, OptionalFieldsAndSpecialKindsChangeTheLook) {
    for (const char* name : {"alpha", "renderamt", "scale", "glow_size"}) program.Declare(Field<Float>{name});
    Start();
    const ScriptedClient& client = Join();
    edict_t& entity = AddUnchanged();
    const auto update = [&] { return NextDatagram(client).updates.at(entity.number); };

    *entity.find(OptionalField::GlowSize) = -5;
    // A negative glow size by itself adds no glow numbers to the update.
    EXPECT_THAT(update(), ElementsAre(Pair(kUpdateAlpha, 0)));

    *entity.find(OptionalField::RenderAmt) = 51;
    *entity.find(OptionalField::Scale) = 9;
    // Opacity is 51 / 255 = 0.2, and the scale of 9 is held to 4.
    EXPECT_THAT(update(), UnorderedElementsAre(Pair(kUpdateAlpha, 0.2f), Pair(kUpdateScale, 4)));

    entity.special_kind = SpecialKind::Glass;
    EXPECT_THAT(update(), testing::IsSupersetOf({Pair(kUpdateGlowSize, -1), Pair(kUpdateGlowRed, 56)}));
}

TEST_F(MessagesTest, AClientIsToldOnlyOfWhatItCanSee) {
    // A second room with no opening to the hall, so what stands in it is out of sight.
    map.Add(kit::Room({1000, 0, 0}, {1200, 200, 100}));
    program.Declare(Field<Entity>{"nodrawtoclient"}, Field<Entity>{"drawonlytoclient"}, Field<Float>{"alpha"});
    Start();
    const ScriptedClient& client = Join();
    // Entity fields hold a program word and not the entity number, hence the conversion.
    const float player = PR_EntityToWord(client.player());

    const edict_t& plain = AddUnchanged();
    const edict_t& private_view = AddUnchanged();
    *private_view.find(OptionalField::DrawOnlyToClient) = player;
    *AddUnchanged().find(OptionalField::DrawOnlyToClient) = PR_EntityToWord(plain);
    *AddUnchanged().find(OptionalField::NoDrawToClient) = player;
    *AddUnchanged().find(OptionalField::Alpha) = -0.5f;
    // An entity without a model is not sent, and neither is the next one, which stands in the
    // other room.
    AddUnchanged().set_model("");
    AddUnchanged({1100, 100, 50});
    *client.player().find(OptionalField::Alpha) = -1;

    // Entity 1 is the client's own player, which is sent even with a negative alpha.
    EXPECT_THAT(NextDatagram(client).updates,
                ElementsAre(testing::Key(1), testing::Key(plain.number), testing::Key(private_view.number)));
}

TEST_F(MessagesTest, ACrowdFillsThePacketWithWholeUpdates) {
    Start();
    const ScriptedClient& client = Join();
    // The frames differ from the baseline, so the updates have something to carry and together far
    // exceed one packet.
    for (int i = 0; i < 600; i++) AddEntity({100, static_cast<float>(i % 200), 50}).frame() = static_cast<float>(i);
    const Stream stream = NextDatagram(client);
    // Less than one large update is left free, so the packet was filled until the next one no
    // longer fitted.
    EXPECT_GT(client.datagram.size(), kMaxDatagram - 40u);
    EXPECT_TRUE(stream.updates.contains(1));
    EXPECT_FALSE(client.closed);
    const std::string printed = Printed();
    EXPECT_THAT(printed, HasSubstr("packet overflow\n"));
    // One warning takes 16 characters. One for each entity left out would go far beyond 100.
    EXPECT_LT(printed.size(), 100u);
}

TEST_F(MessagesTest, ClientDataCarriesDamageViewAndInventoryOnce) {
    Start();
    const ScriptedClient& client = Join();
    edict_t& player = client.player();
    player.velocity() = {100, 0, 0};
    player.items() = 5;
    // These flags are sent in the top bits of the items, so they are cleared to leave the 5 alone.
    pr_globals.serverflags() = 0;
    player.armor() = 50;
    player.nails() = 7;
    player.weapon() = 4;
    player.damage_taken() = 9;
    // The damage message names the middle of the inflictor's box. The box runs from 24 below to 32
    // above its origin, so 46 becomes 50.
    player.set_damage_inflictor(AddEntity({100, 200, 46}));
    player.fix_angle() = 1;
    player.angles() = {0, 90, 0};

    // Sends without running a frame, because physics would change the velocity first.
    const Stream first = Broadcast(client);
    constexpr int kBits = kClientVelocityX | kClientItems | kClientOnGround | kClientArmor | kClientWeaponModel;
    // After the bits come the velocity in sixteenths (100 / 16 cut to 6), items, armor, weapon
    // model, health, current ammo, the four ammo counts with 7 nails, and the weapon.
    EXPECT_THAT(first.All(svc_clientdata), ElementsAre(ElementsAre(kBits, 6, 5, 50, 0, 100, 0, 0, 7, 0, 0, 4)));
    EXPECT_THAT(first.All(svc_damage), ElementsAre(ElementsAre(0, 9, 100, 200, 50)));
    EXPECT_THAT(first.All(svc_setangle), ElementsAre(ElementsAre(0, 90, 0)));
    // Damage and the forced angle are sent once and then cleared, which leaves the time and the
    // client data.
    EXPECT_EQ(Broadcast(client).messages.size(), 2u);
}

TEST_F(MessagesTest, SoundsAndParticlesAreEncodedAndStopAtAFullDatagram) {
    Start();
    const ScriptedClient& client = Join();
    const edict_t& source = AddEntity({10, 20, 46});
    sv.sound_precache.Add("a.wav");
    SV_StartSound(source, 3, "a.wav", 255, 1);
    SV_StartSound(source, 0, "a.wav", 10, 0.5f);
    SV_StartSound(source, 0, "b.wav", 10, 0.5f);
    SV_QueueParticleEffect({1, 2, 3}, {1, 100, -100}, 73, 20);
    const Stream stream = Broadcast(client);
    // Full volume and attenuation 1 are the defaults, so the first sound leaves them out. The
    // second has both bits set: volume 10, and 0.5 * 64 = 32. Entity and channel share one number,
    // 2 * 8 + 3.
    EXPECT_THAT(stream.All(svc_sound),
                ElementsAre(ElementsAre(0, 2 * 8 + 3, 1, 10, 20, 50), ElementsAre(3, 10, 32, 2 * 8, 1, 10, 20, 50)));
    // Directions are sent times 16 and held to a signed byte: 16, 127 and -128. The count goes
    // before the color, unlike in the call.
    EXPECT_THAT(stream.All(svc_particle), ElementsAre(ElementsAre(1, 2, 3, 16, 127, -128, 20, 73)));
    EXPECT_EQ(Printed(), "SV_StartSound: b.wav not precacheed\n");
    // The channel has three bits beside the entity number, so 7 is the last one that fits.
    EXPECT_THAT([&] { SV_StartSound(source, 8, "a.wav", 255, 1); }, Fails<FatalError>("channel = 8"));

    // At 12 bytes each these would overflow the datagram, so the function has to stop adding
    // before the buffer is full.
    for (int i = 0; i < 1000; i++) SV_QueueParticleEffect({}, {}, 0, 1);
    EXPECT_FALSE(sv.datagram.overflowed);
    // The shared datagram no longer fits beside the client's own data, and then it is left out
    // whole.
    EXPECT_THAT(Broadcast(client).All(svc_particle), IsEmpty());

    // Game logic does not look before it writes, and what is left then begins in the middle of a message.
    SZ_WriteData(sv.datagram, Bytes(100, svc_bad));
    // The remains of the overflow must not be sent; the player's own update still arrives and can
    // be read.
    EXPECT_TRUE(Broadcast(client).updates.contains(1));
}

TEST_F(MessagesTest, EntitiesFadeAndAnimateByThemselves) {
    for (const char* name : {"alpha", "autoanimagic", "autoanimagic_lowframe"}) program.Declare(Field<Float>{name});
    Start();
    edict_t& entity = AddUnchanged();
    *entity.find(OptionalField::AutoAnimagic) = 5;
    *entity.find(OptionalField::AutoAnimagicLowFrame) = 3;
    entity.float_at({110}) = 23;
    std::vector<float> frames;
    for (int i = 0; i < 5; i++) Frames(), frames.push_back(entity.frame());
    // The animation runs downwards, from 5 to the low frame 3, and then starts again at 5.
    EXPECT_THAT(frames, ElementsAre(5, 4, 3, 5, 4));

    Frames(90);
    EXPECT_FALSE(entity.free);
    Frames(10);
    ASSERT_TRUE(entity.free);
    // Freeing the entity a second time would renew this time, so it must stay the same over
    // another frame.
    const float freed_at = entity.free_time;
    Frames();
    EXPECT_EQ(entity.free_time, freed_at);
}

TEST_F(MessagesTest, APictureHearsOfThePointer) {
    struct : LocalPlayer {
        PointerState Pointer() const override { return state; }
        PointerState state;
    } local;
    Start();
    SV_SetLocalPlayer(&local);
    Run("set mod_mousehud 1");
    edict_t& picture = AddEntity({10, 10, 0}, MoveType::None, Solid::Not);
    SV_ModelOf(picture)->type = ModelType::Picture;
    std::vector<std::pair<float, float>> events;
    // Runs as the picture's function and keeps the two globals in which the server describes an
    // event.
    const func_t record = Native([&] {
        EXPECT_EQ(pr_globals.self().number, picture.number);
        events.emplace_back(pr_globals.trace_fraction(), pr_globals.trace_inopen());
    });
    // Touch and use share one recorder, so the list also shows the order between them.
    picture.set_touch(record);
    picture.set_use(record);

    // The pointer starts off the picture, comes onto it with one flag set, lets go, returns with
    // two, and leaves. One frame per state lets the server notice each change.
    for (const PointerState state : {PointerState{0, 0}, {20, 20, true}, {20, 20}, {20, 20, true, true}, {99, 20}}) {
        local.state = state;
        Frames();
    }
    EXPECT_THAT(events, ElementsAre(Pair(1, 1), Pair(2, 2), Pair(8, 4), Pair(2, 8), Pair(2, 2), Pair(4, 32),
                                    Pair(1, 256), Pair(2, 4), Pair(4, 64)));
    // The local object ends with this test, so the server must let go of it first.
    SV_SetLocalPlayer(nullptr);
}

}  // namespace
