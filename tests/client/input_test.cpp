// From button commands to the moves that the server receives.
#include "tests/client/client_test.h"

namespace {

struct SentMove {
    float yaw = 0;
    int forward = 0;
    int side = 0;
    int up = 0;
    int buttons = 0;
    int impulse = 0;
};

class Input : public InGameTest {
protected:
    // Run before the body of each test, so that the next frame is the first to send a move.
    Input() { rig.Frame(0.1); }  // The second move, which is not sent either.

    // Runs one frame and decodes its first datagram; at(0) throws when the frame sent nothing.
    SentMove MoveAfter(std::string_view commands) {
        Run(commands);
        rig.Frame(0.1);
        const Bytes datagram = rig.Receive().datagrams.at(0);
        // One byte for the code, 4 for the time, 3 for the angles, 6 for the three speeds and one
        // each for buttons and impulse.
        EXPECT_EQ(datagram.size(), 16u);
        ByteReader move(datagram);
        EXPECT_EQ(move.U8(), clc_move);
        EXPECT_EQ(move.F32(), 1);
        const ByteSpan angles = move.Take(3);
        // Braces evaluate from left to right, so the reads happen in the order of the wire; a call
        // with parentheses would not promise that. An angle byte counts 256ths of a turn.
        return {angles[1] * 360.0f / 256, move.I16(), move.I16(), move.I16(), move.U8(), move.U8()};
    }
};

TEST_F(Input, TheFirstTwoMovesAreNotSent) {
    EXPECT_THAT(rig.Receive().datagrams, IsEmpty());
    rig.Frame(0.1);
    EXPECT_EQ(rig.Receive().datagrams.size(), 1u);
}

TEST_F(Input, AKeyCountsForTheShareOfTheFrameThatItWasDown) {
    // The rows share one button state, so their order matters. A press within the frame counts
    // half of 200, a release and new press three quarters, a tap one quarter. The number is the
    // key that gave the command.
    const std::pair<const char*, int> frames[] = {
        {"+forward 5", 100},
        {"+forward 5", 200},  // a repeat
        {"-forward 6", 200},  // a key that never pressed it
        {"-forward 5; +forward 5", 150},
        {"+forward 6; -forward 5", 200},  // the second key holds it
        {"-forward 6", 0},
        {"+forward 5; -forward 5", 50},
        {"", 0},
        {"+forward; +forward 5", 100},
        {"-forward", 0},  // typed, it frees the button of every key
        {"", 0},
    };
    for (const auto& [commands, speed] : frames) EXPECT_EQ(MoveAfter(commands).forward, speed) << commands;
    EXPECT_EQ(Run("+back 1; +back 2; +back 3"), "Three keys down for a button!\n");
}

TEST_F(Input, ModifiersChangeWhatTheKeysDo) {
    // This frame holds the fresh presses, which count half; the next one gives full speeds,
    // doubled by the speed button.
    MoveAfter("+left 1; +movedown 2; +back 3; +strafe 4; +speed 5");
    const SentMove strafing = MoveAfter("");
    EXPECT_EQ(std::tie(strafing.yaw, strafing.forward, strafing.side, strafing.up), std::tuple(0, -400, -700, -400));

    // Without strafe, left turns again, and klook makes back look down. The speed button scales
    // turning by 1.5: 150 * 0.1 * 1.5 = 22.5 and 140 * 0.1 * 1.5 = 21.
    const SentMove turning = MoveAfter("-strafe 4; +klook 6");
    EXPECT_EQ(std::tie(turning.forward, turning.side), std::tuple(0, 0));
    EXPECT_THAT(cl.viewangles, IsAbout(Vec3{22.5, 21, 0}));

    for (int frame = 0; frame < 5; ++frame) MoveAfter("");
    EXPECT_EQ(cl.viewangles[kPitch], 80);
    // Down at twice 40000 does not fit 16 bits and must stop at the lowest value instead of
    // wrapping round.
    EXPECT_EQ(MoveAfter("cl_upspeed 40000").up, INT16_MIN);
}

TEST_F(Input, ASharedServerGetsOneMoveATickAndMissesNoTap) {
    // A move goes out at every fifth frame of 11 ms, so 100 frames give 20.
    for (int frame = 0; frame < 100; ++frame) rig.Frame(0.011);
    EXPECT_EQ(rig.Receive().datagrams.size(), 20u);

    Run("+attack 1; -attack 1; +button8 2; impulse 9");
    // Too short for a move of its own, so the tap and the impulse must wait for the next: 1 + 128
    // = 129. After that the tap and impulse are gone and the held button8 stays.
    rig.Frame(0.001);
    const SentMove first = MoveAfter("");
    EXPECT_EQ(std::tie(first.buttons, first.impulse), std::tuple(129, 9));
    const SentMove second = MoveAfter("");
    EXPECT_EQ(std::tie(second.buttons, second.impulse), std::tuple(128, 0));
}

TEST_F(Input, ImprovedAimSendsTheAnglesAsFloats) {
    Run("set impaim 1");
    cl.viewangles[kPitch] = 1.25f;
    rig.Frame(0.1);
    const Bytes datagram = rig.Receive().datagrams.at(0);
    // Three floats in place of three bytes add 9 to the 16. The pitch starts at byte 5, behind the
    // code and the time.
    EXPECT_EQ(datagram.size(), 25u);
    EXPECT_EQ(ByteReader(datagram).Slice(5, 4).F32(), 1.25f);
}

TEST_F(Input, AnImpulseListPicksTheFirstWeaponThatCanFire) {
    const Flags<Item> owned{Item::RocketLauncher, Item::SuperShotgun, Item::Shotgun};
    Parse(Message().ClientData(100, owned.bits(), 1));
    // Without cl_autoimpulse the first number is sent as it is. With it, a list in which nothing
    // can fire also falls back on its first number, and 99, which is no weapon, is passed over.
    EXPECT_EQ(MoveAfter("impulse 7 3 2").impulse, 7);
    EXPECT_EQ(MoveAfter("cl_autoimpulse 1; impulse 7 5 4").impulse, 7);
    EXPECT_EQ(MoveAfter("impulse 7 99 3 2").impulse, 2);

    Run("cl_autoswitch 1");
    Parse(Message().ClientData(100, owned.bits(), 1, kRigBox));
    EXPECT_EQ(MoveAfter("").impulse, 2) << "back to the chosen weapon";
}

}  // namespace
