// Drag payloads are refused unless this run made them, whatever their bytes; uri-lists
// give only existing local files.
#include "platform/ui/DragPayload.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

// Feeds intact and damaged input to two parsers, the payload decoder and the uri-list reader. The
// decoder tests start from bytes made by Encode and then alter, cut or extend them, so a refusal
// can be traced to that change. The offsets used here imply a 20-byte header, with the count in
// bytes 16 to 19, then four bytes per id: three ids make 32 bytes.
TEST(DragPayload, OwnPayloadsRoundTripAndForeignOrDamagedOnesAreRefused) {
    const std::vector<UInt32> ids{7, 0xFFFFFFFF, 0};
    const std::string bytes = UDragPayload::Encode(ids);
    std::vector<UInt32> read;
    ASSERT_TRUE(UDragPayload::Decode(bytes, read));
    EXPECT_EQ(read, ids);
    EXPECT_EQ(UDragPayload::MimeType(FOUR_CHAR_CODE("TrnI")), "application/x-vantorel-TrnI");

    // Another process (byte 4..7), another run (8..15), a wrong count, trailing bytes.
    for (size_t at : {4u, 9u, 14u, 19u}) {
        std::string foreign = bytes;
        foreign[at] = char(foreign[at] ^ 0x01);
        EXPECT_FALSE(UDragPayload::Decode(foreign, read)) << at;
        // On the first pass read still holds the three ids decoded above, so this shows that a
        // refusal empties the output.
        EXPECT_TRUE(read.empty());
    }
    EXPECT_FALSE(UDragPayload::Decode(bytes + "x", read));
    // At length 28 two whole ids remain while the count still says three.
    for (size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_FALSE(UDragPayload::Decode(std::string_view(bytes).substr(0, length), read)) << length;
    }
    // A count beyond the limit is refused before anything is allocated.
    std::string huge = bytes.substr(0, 16) + std::string("\x7F\xFF\xFF\xFF", 4);
    // The first 16 bytes are kept, so process and run still match and the count alone is at fault.
    EXPECT_FALSE(UDragPayload::Decode(huge, read));
}

TEST(DragPayload, RandomMutationsNeverCrashTheDecoder) {
    const std::string bytes = UDragPayload::Encode({1, 2, 3, 4, 5});
    ByteMutator mutator(17);
    std::vector<UInt32> read;
    for (int round = 0; round < 2000; ++round) {
        const std::string mutated = mutator.Mutate(bytes);
        if (UDragPayload::Decode(mutated, read)) {
            // A mutation confined to the id bytes may still decode, so only the size can be
            // checked: 20 + 4 * 5 = 40 for five ids.
            EXPECT_EQ(mutated.size(), 20 + 4 * read.size());
        }
    }
}

TEST(DragPayload, UriListsGiveOnlyExistingLocalFiles) {
    ScratchFolder scratch;
    scratch.Write("layout one.vnl", "x");
    scratch.Write("\xC3\xA9t\xC3\xA9.png", "x");
    const std::string list = "# dropped\r\nfile://" + scratch.Path() + "/layout%20one.vnl\r\n" +
                             "https://example.org/layout.vnl\r\n" + "file://otherhost" + scratch.Path() +
                             "/layout%20one.vnl\r\n" + "file://" + scratch.Path() + "/missing.vnl\r\n" + "file://" +
                             scratch.Path() + "\r\n" + "not a url at all %%%\r\n" + "file://localhost" + scratch.Path() +
                             "/%C3%A9t%C3%A9.png";
    // The escaped spaces and accents must be decoded, and "localhost" counts as this machine while
    // "otherhost" does not. The scratch folder itself exists but is no file, so it is dropped too.
    const std::vector<FSSpec> files = UDragPayload::LocalFiles(list);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "layout one.vnl");
    EXPECT_EQ(files[1].name, "\xC3\xA9t\xC3\xA9.png");

    // Thousands of entries are cut at the limit.
    std::string many;
    for (size_t i = 0; i < UDragPayload::kMaxFiles + 50; ++i) many += "file://" + scratch.Path() + "/layout%20one.vnl\n";
    // Every entry names the same file, so reaching the limit also shows that duplicates are kept.
    EXPECT_EQ(UDragPayload::LocalFiles(many).size(), UDragPayload::kMaxFiles);
    // The explicit length is needed because the literal starts with a zero byte, which would
    // otherwise end the string at once.
    EXPECT_TRUE(UDragPayload::LocalFiles(std::string("\0\0\n\xFF\xFE", 5)).empty());
}

} // namespace
