// The big-endian reader and writer: exact bytes, and failure instead of overreads.
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(ByteWriter, WritesBigEndianBytesExactly) {
    std::string bytes;
    ByteWriter writer(bytes);
    writer.WriteFourCC(FOUR_CHAR_CODE("Vn02"));
    writer.WriteS16(-2);
    writer.WriteU32(0x00020000);
    writer.WriteFloat(1.0f);
    writer.WriteDouble(-2.0);
    writer.Flush();
    const std::string expected("Vn02\xFF\xFE\x00\x02\x00\x00\x3F\x80\x00\x00"
                               "\xC0\x00\x00\x00\x00\x00\x00\x00",
                               22);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(FOUR_CHAR_CODE("Vn02"), 0x566E3032u);
}

TEST(ByteWriter, PatchesAnEarlierLength) {
    std::string bytes = "xx";
    ByteWriter writer(bytes);
    const std::size_t lengthAt = writer.Size();
    writer.WriteU32(0);
    writer.WriteBytes("abc");
    writer.PatchU32(lengthAt, static_cast<UInt32>(writer.Size() - lengthAt));
    writer.Flush();
    EXPECT_EQ(bytes, std::string("xx\x00\x00\x00\x07"
                                 "abc",
                                 9));
}

TEST(ByteReader, RoundTripsEveryFieldType) {
    std::string bytes;
    ByteWriter writer(bytes);
    writer.WriteU8(0xAB);
    writer.WriteS16(-12345);
    writer.WriteS32(std::numeric_limits<SInt32>::min());
    writer.WriteU64(0x0102030405060708ull);
    writer.WriteFloat(-0.0f);
    writer.WriteDouble(std::numeric_limits<double>::infinity());
    writer.Flush();

    ByteReader reader(bytes);
    UInt8 u8;
    SInt16 s16;
    SInt32 s32;
    UInt64 u64;
    float f;
    double d;
    ASSERT_TRUE(reader.ReadU8(u8) && reader.ReadS16(s16) && reader.ReadS32(s32) &&
                reader.ReadU64(u64) && reader.ReadFloat(f) && reader.ReadDouble(d));
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(s16, -12345);
    EXPECT_EQ(s32, std::numeric_limits<SInt32>::min());
    EXPECT_EQ(u64, 0x0102030405060708ull);
    EXPECT_TRUE(std::signbit(f));
    EXPECT_TRUE(std::isinf(d));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.Error(), noErr);
}

TEST(ByteReader, ReadingPastTheEndFailsAndStaysFailed) {
    const unsigned char bytes[] = {0x12, 0x34, 0x56};
    ByteReader reader(bytes, sizeof bytes);
    UInt32 value = 99;
    EXPECT_FALSE(reader.ReadU32(value));
    EXPECT_EQ(value, 0u);
    EXPECT_FALSE(reader.Ok());
    EXPECT_EQ(reader.Error(), eofErr);
    UInt8 small = 1;
    EXPECT_FALSE(reader.ReadU8(small)) << "a failed reader is left at the end";
}

TEST(ByteReader, HugeCountsAndSeeksAreRefused) {
    const char bytes[8] = {};
    ByteReader reader(bytes, sizeof bytes);
    std::string out = "old";
    EXPECT_FALSE(reader.ReadBytes(out, std::numeric_limits<std::size_t>::max()));
    EXPECT_TRUE(out.empty());

    ByteReader seeker(bytes, sizeof bytes);
    EXPECT_TRUE(seeker.Seek(8));
    EXPECT_FALSE(seeker.Seek(9));
    EXPECT_FALSE(seeker.Ok());

    ByteReader empty(nullptr, 100);
    EXPECT_EQ(empty.Size(), 0u);
    EXPECT_FALSE(empty.Skip(1));
}

TEST(ByteReader, ReadsFieldsAtOddAddresses) {
    const unsigned char bytes[] = {0x00, 0x33, 0x64, 0x4F, 0x6A};
    ByteReader reader(bytes, sizeof bytes);
    ASSERT_TRUE(reader.Skip(1));
    FourCharCode tag;
    ASSERT_TRUE(reader.ReadFourCC(tag));
    EXPECT_EQ(tag, FOUR_CHAR_CODE("3dOj"));
}
