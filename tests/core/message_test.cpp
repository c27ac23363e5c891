/*
 * Checks the byte layout of network messages, and what readers and buffers do at their limits.
 * Values are written to a sizebuf_t and read back through a ByteReader, which moves on only when a
 * read succeeds.
 */
#include "core/message.h"

#include "tests/support/core_test.h"

namespace {

using testing::ElementsAre;

TEST(Message, ValuesHaveTheirWireBytesAndReadBack) {
    sizebuf_t message{.maxsize = 64};
    // -1.99 * 8 is cut to -15, stored as f1 ff and read back as -1.875. Of the angles, -90 becomes
    // -64 or c0, 359 becomes ff, and 360 wraps to 0.
    SZ_WriteCoord(message, -1.99f);
    for (const float angle : {-90.0f, 359.0f, 360.0f}) SZ_WriteAngle(message, angle);
    SZ_WriteLong(message, -2);
    SZ_WriteFloat(message, 1);
    SZ_WriteString(message, "hi");
    EXPECT_THAT(message.data,
                ElementsAre(0xf1, 0xff, 0xc0, 0xff, 0, 0xfe, 0xff, 0xff, 0xff, 0, 0, 0x80, 0x3f, 'h', 'i', 0));

    ByteReader reader(message.data);
    EXPECT_EQ(SZ_ReadCoord(reader), -1.875f);
    EXPECT_EQ(SZ_ReadAngle(reader), -90);
    // The two remaining angle bytes, ff and 00, read as one short with the low byte first.
    EXPECT_EQ(SZ_ReadShort(reader), 255);
    EXPECT_EQ(SZ_ReadLong(reader), -2);
    EXPECT_EQ(SZ_ReadFloat(reader), 1);
    EXPECT_EQ(SZ_ReadString(reader), "hi");
    EXPECT_TRUE(reader.ok());
}

TEST(Message, AFailedReadConsumesNothing) {
    const Bytes bytes{7};
    ByteReader reader(bytes);
    EXPECT_EQ(SZ_ReadFloat(reader), -1);
    EXPECT_EQ(SZ_ReadShort(reader), -1);
    EXPECT_EQ(SZ_ReadByte(reader), 7);
    // The failure is remembered although the last read succeeded.
    EXPECT_FALSE(reader.ok());
    EXPECT_FALSE(ByteReader(bytes).Slice(1, INT64_MAX).ok());
    EXPECT_FALSE(ByteReader(bytes).Slice(-1, 1).ok());
}

TEST(Message, AnOverlongStringIsConsumedToItsEnd) {
    // The byte ff ends a string just as a zero does, and the characters beyond 2047 are skipped.
    const std::string bytes = std::string(3000, 'x') + "\xff" + "Z";
    ByteReader reader(AsBytes(bytes));
    EXPECT_EQ(SZ_ReadString(reader).size(), 2047u);
    EXPECT_EQ(SZ_ReadByte(reader), 'Z');
}

TEST(Message, OverflowIsFatalUnlessAllowed) {
    sizebuf_t message{.maxsize = 5};
    SZ_WriteLong(message, 0);
    EXPECT_THAT([&] { SZ_WriteShort(message, 1); }, Fails<FatalError>("overflow without allowoverflow set"));

    message.allowoverflow = true;
    SZ_WriteShort(message, 1);
    EXPECT_TRUE(message.overflowed);
    // The overflow empties the buffer first, so only the short remains.
    EXPECT_THAT(message.data, ElementsAre(1, 0));
    EXPECT_THAT([&] { SZ_GetSpace(message, 6); }, Fails<FatalError>("6 is > full buffer size"));
}

}  // namespace
