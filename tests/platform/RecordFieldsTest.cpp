// Records described once: the same field list reads, writes and sizes a record.
#include "platform/RecordFields.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Inner {
    static constexpr std::size_t kSize = 6;
    SInt16 a = 0;
    UInt32 b = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(a);
        io(b);
    }
};
static_assert(RecordSize<Inner>() == Inner::kSize);

struct Outer {
    static constexpr std::size_t kTextSize = 5;
    static constexpr std::size_t kReservedSize = 3;
    static constexpr std::size_t kSize = 4 + 2 * Inner::kSize + 6 + kTextSize + 3 + 8 + 4;
    FourCharCode code = 0;
    Inner inner[2];
    RGBColor color{};
    char text[kTextSize] = {};
    double value = 0;
    float ratio = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(code);
        io(inner);
        io(color);
        io.Bytes(text, kTextSize);
        io.Reserved(kReservedSize);
        io(value);
        io(ratio);
    }
};
static_assert(RecordSize<Outer>() == Outer::kSize);

Outer Sample() {
    Outer record;
    record.code = FOUR_CHAR_CODE("TrkP");
    record.inner[0] = {-2, 0x01020304};
    record.inner[1] = {7, 0xFFFFFFFF};
    record.color = {0x1111, 0x2222, 0x3333};
    std::memcpy(record.text, "abcde", Outer::kTextSize);
    record.value = -2.0;
    record.ratio = 1.0f;
    return record;
}

} // namespace

TEST(RecordFields, WritesEachFieldBigEndianInOrder) {
    std::string bytes;
    ByteWriter writer(bytes);
    WriteRecord(writer, Sample());
    writer.Flush();
    const std::string expected("TrkP"
                               "\xFF\xFE\x01\x02\x03\x04"
                               "\x00\x07\xFF\xFF\xFF\xFF"
                               "\x11\x11\x22\x22\x33\x33"
                               "abcde"
                               "\x00\x00\x00"
                               "\xC0\x00\x00\x00\x00\x00\x00\x00"
                               "\x3F\x80\x00\x00",
                               Outer::kSize);
    EXPECT_EQ(bytes, expected);
}

// A record claims its bytes at once; between loose fields, and as the buffer grows under
// it, every record still lands whole after what came before.
TEST(RecordFields, RecordsAmongLooseFieldsLandInOrderAsTheBufferGrows) {
    std::string alone;
    {
        ByteWriter writer(alone);
        WriteRecord(writer, Sample());
    }
    constexpr int kRecords = 100; // far past the first growth of the buffer
    std::string bytes("kept");
    {
        ByteWriter writer(bytes);
        for (int i = 0; i < kRecords; ++i) {
            writer.WriteU8(static_cast<UInt8>(i));
            WriteRecord(writer, Sample());
        }
        writer.WriteU16(0xBEEF);
    }
    std::string expected("kept");
    for (int i = 0; i < kRecords; ++i)
        expected += static_cast<char>(i) + alone;
    expected += "\xBE\xEF";
    EXPECT_EQ(bytes, expected);
}

TEST(RecordFields, ReadsBackWhatWasWrittenAndSkipsReservedBytes) {
    std::string bytes;
    ByteWriter writer(bytes);
    WriteRecord(writer, Sample());
    writer.Flush();
    bytes[4 + 2 * Inner::kSize + 6 + Outer::kTextSize] = 'x'; // reserved bytes are not kept
    Outer read;
    ByteReader reader(bytes);
    ASSERT_TRUE(ReadRecord(reader, read));
    EXPECT_TRUE(reader.AtEnd());
    std::string again;
    ByteWriter rewriter(again);
    WriteRecord(rewriter, read);
    rewriter.Flush();
    bytes[4 + 2 * Inner::kSize + 6 + Outer::kTextSize] = '\0';
    EXPECT_EQ(again, bytes);
}

TEST(RecordFields, ShortInputFailsTheReader) {
    std::string bytes;
    ByteWriter writer(bytes);
    WriteRecord(writer, Sample());
    writer.Flush();
    bytes.resize(Outer::kSize - 1);
    Outer read;
    ByteReader reader(bytes);
    EXPECT_FALSE(ReadRecord(reader, read));
    EXPECT_FALSE(reader.Ok());
}
