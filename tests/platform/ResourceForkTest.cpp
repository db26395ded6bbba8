// The classic resource fork layout: a fork laid out by hand as an old Mac wrote it reads
// correctly, ours read back, and corrupted or truncated forks are errors, never crashes.
#include "platform/ByteWriter.h"
#include "platform/Errors.h"
#include "platform/resources/CResourceFork.h"
#include "tests/platform/ClassicForkFixture.h"

#include <gtest/gtest.h>

// Parses and serializes forks held in memory and compares the outcome field by field or byte by
// byte. The hand-built fixture is the common baseline: it is read as it stands, written out and
// read again, and then cut short or patched to provoke errors. The size limit test fills its own
// resource list instead. No test leaves state for another, so they can run in any order.
TEST(ResourceFork, ReadsAForkLaidOutByHand) {
    CResourceFork fork;
    ASSERT_EQ(fork.Parse(HandBuiltFork()), noErr);
    const auto& resources = fork.Resources();
    ASSERT_EQ(resources.size(), 3u);
    EXPECT_EQ(resources[0].type, FOUR_CHAR_CODE("vers"));
    EXPECT_EQ(resources[0].id, 1);
    EXPECT_FALSE(resources[0].name.has_value());
    // The length is given because the data ends in a zero byte; without it the string would stop
    // after three bytes.
    EXPECT_EQ(resources[0].data, std::string("\x02\x13\x80\x00", 4));
    EXPECT_EQ(resources[1].type, FOUR_CHAR_CODE("3dOj"));
    EXPECT_EQ(resources[1].id, 128);
    EXPECT_EQ(resources[1].name, std::optional<std::string>("Night"));
    EXPECT_EQ(resources[1].attributes, resPurgeable);
    EXPECT_EQ(resources[1].data, "night model");
    EXPECT_EQ(resources[2].id, -5);
    // An empty name differs from no name: here the optional holds "", while the first resource has
    // no value at all.
    EXPECT_EQ(resources[2].name, std::optional<std::string>(""));
    EXPECT_EQ(resources[2].data, "");
}

TEST(ResourceFork, WritesWhatItReadsAndTheExactEmptyLayout) {
    CResourceFork fork;
    ASSERT_EQ(fork.Parse(HandBuiltFork()), noErr);
    fork.Resources()[0].attributes |= resChanged; // state in memory, never written
    std::string bytes;
    ASSERT_EQ(fork.Serialize(bytes), noErr);
    CResourceFork again;
    ASSERT_EQ(again.Parse(bytes), noErr);
    ASSERT_EQ(again.Resources().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(again.Resources()[i].type, fork.Resources()[i].type);
        EXPECT_EQ(again.Resources()[i].id, fork.Resources()[i].id);
        EXPECT_EQ(again.Resources()[i].name, fork.Resources()[i].name);
        EXPECT_EQ(again.Resources()[i].data, fork.Resources()[i].data);
    }
    // The bit set before Serialize is gone after the round trip.
    EXPECT_EQ(again.Resources()[0].attributes, 0);

    // An empty fork: the 256-byte header area, then a 30-byte map with no types.
    ASSERT_EQ(CResourceFork().Serialize(bytes), noErr);
    std::string expected;
    ByteWriter writer(expected);
    // Data offset, map offset, data length and map length. With no data, the map starts where the
    // data would, at 256. The 16 header bytes and 240 zeros make up the 256; the map is the
    // 16-byte header copy, 8 zeros and three 2-byte fields, 30 bytes in all.
    const UInt32 header[] = {256, 256, 0, 30};
    for (UInt32 field : header)
        writer.WriteU32(field);
    writer.WriteZeros(240);
    for (UInt32 field : header)
        writer.WriteU32(field);
    writer.WriteZeros(8);
    // Offsets from the start of the map: the type list at 28, and the name list at 30, which is
    // also the map's end. The type count is stored less one, so no types is 0xFFFF.
    writer.WriteU16(28);
    writer.WriteU16(30);
    writer.WriteU16(0xFFFF);
    writer.Flush();
    EXPECT_EQ(bytes, expected);
}

TEST(ResourceFork, RefusesWhatTheFormatCannotHold) {
    CResourceFork fork;
    CResourceFork::Resource big;
    big.data.assign(0x1000000, 'x'); // 16 MB pushes the next offset past 24 bits
    fork.Resources().push_back(big);
    // The second resource is needed for the failure. The first starts at offset 0, which fits;
    // after its 4-byte length and 0x1000000 bytes, this one would start at 0x1000004, above the
    // 24-bit limit of 0xFFFFFF.
    fork.Resources().push_back(CResourceFork::Resource{});
    std::string bytes;
    EXPECT_EQ(fork.Serialize(bytes), fsDataTooBigErr);
}

TEST(ResourceFork, TruncatedAndCorruptedForksAreErrors) {
    const std::string good = HandBuiltFork();
    CResourceFork fork;
    for (std::size_t length = 0; length < good.size(); length += 7)
        EXPECT_EQ(fork.Parse(good.substr(0, length)), mapReadErr) << length;

    // Works on a fresh copy of the good fork, so each case has one damaged field and the rest
    // intact.
    auto patched = [&](std::size_t at, std::initializer_list<UInt8> bytes) {
        std::string copy = good;
        for (UInt8 byte : bytes)
            copy[at++] = char(byte);
        return copy;
    };
    const std::size_t map = HandBuiltMapOffset();
    const std::size_t typeList = map + 28;
    // A 2-byte type count and two 8-byte type entries come before the references. A reference
    // takes 12 bytes, with its name offset at 2 and its data offset at 5, so firstReference + 12 +
    // 2 is the second reference's name offset.
    const std::size_t firstReference = typeList + 2 + 2 * 8;
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"map past end", patched(4, {0x7F, 0xFF, 0xFF, 0xFF})},
        {"data length past end", patched(8, {0x7F, 0xFF, 0xFF, 0xFF})},
        {"type list outside map", patched(map + 24, {0xFF, 0x00})},
        {"many types", patched(typeList, {0x7F, 0xFF})},
        {"huge resource count", patched(typeList + 6, {0xFF, 0xFE})},
        {"reference list outside map", patched(typeList + 8, {0xFF, 0xF0})},
        {"data offset past data", patched(firstReference + 5, {0xFF, 0xFF, 0xF0})},
        {"data length past data", patched(256, {0x00, 0xFF, 0xFF, 0xFF})},
        {"name past name list", patched(firstReference + 12 + 2, {0x7F, 0x00})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fork.Parse(c.bytes), mapReadErr) << c.what;
        // A failed parse keeps no partial result, even when the damage lies in the second
        // reference and the first one is sound.
        EXPECT_TRUE(fork.Resources().empty()) << c.what;
    }
}
