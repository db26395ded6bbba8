// Landscape records: 'Lnd2' and 'LndI' items and the 'LnI2' chunk read and written byte
// for byte, the panes made while reading, and damaged chunks that keep what could be read.
#include "model/CLandscapeItem.h"
#include "model/CLandscapeItemPaneHook.h"
#include "model/LandscapeRecords.h"
#include "tests/model/LandscapeFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace landscaperecords;

class LandscapeRecordsTest : public LandscapeFixture {};

// Records the pane calls; panes whose item's frame starts left of the layout lie outside
// the view.
class RecordingLandscapePanes : public CLandscapeItemPaneHook {
public:
    bool CreateTemporaryCLandscapeItemPaneByPlaneimage(CLandscapeItem* item,
                                                      CLandscapeItemPane*& pane,
                                                      char const* image, SInt32 length, bool,
                                                      SInt32, SInt32) override {
        // The bytes are copied with their explicit length, because height images contain zero
        // bytes. They are recorded before Make decides, so a refused call would show up here too.
        images.emplace_back(image, std::size_t(length));
        return Make(item, pane);
    }
    bool CreateTemporaryCLandscapeItemPaneByJpegimage(CLandscapeItem* item,
                                                     CLandscapeItemPane*& pane, char const* jpeg,
                                                     SInt32 length, bool, SInt32,
                                                     SInt32) override {
        jpegs.emplace_back(jpeg, std::size_t(length));
        return Make(item, pane);
    }
    void DisposePane(CLandscapeItemPane*) override { ++disposed; }
    // One switch answers for all panes; neither the pane nor its item's frame is looked at.
    bool IsOutsideView(CLandscapeItemPane*) override { return outside; }

    std::vector<std::string> images, jpegs;
    int disposed = 0;
    bool outside = false;

private:
    bool Make(CLandscapeItem*, CLandscapeItemPane*& pane) {
        // An item that already has a pane is refused, so a second request cannot replace the first
        // unnoticed.
        if (pane != nullptr) return false;
        // The address of this byte serves as a non-null handle. All panes share it, so it must
        // never be dereferenced as a pane, and disposals can be counted but not told apart.
        static char sPane;
        pane = reinterpret_cast<CLandscapeItemPane*>(&sPane);
        return true;
    }
};

// The order is that of the item map, which the tests index as creation order. The pointers go
// stale at the next ClearAll or UnArchiveAll, so call this again after either.
std::vector<CLandscapeItem*> Items() {
    std::vector<CLandscapeItem*> items;
    for (const auto& entry : CLandscapeItem::GetsCLandscapeItemMap()) items.push_back(entry.second);
    return items;
}

// A 'LndI' record of the frame (top, left, bottom, right) holding the JPEG bytes.
std::string OlderRecord(Rect frame, UInt32 flags, const std::string& jpeg, UInt32 offset = 0) {
    std::string record;
    {
        ByteWriter writer(record);
        OlderItemHead head;
        head.length = static_cast<UInt32>(OlderItemHead::kSize + jpeg.size());
        head.itemHeight = 0.5;
        head.frame = frame;
        head.flags = flags;
        // Offset 0 stands for "right behind the head" and so cannot itself be written. Any other
        // value goes in as it is, while the image length stays that of the real bytes.
        head.imageOffset = offset != 0 ? offset : UInt32(OlderItemHead::kSize);
        head.imageLength = static_cast<UInt32>(jpeg.size());
        WriteRecord(writer, head);
        writer.WriteBytes(jpeg);
    }
    return record;
}

TEST_F(LandscapeRecordsTest, ItemsRoundTripByteForByteWithAndWithoutHeightImage) {
    const std::string image = FlatImage(90);
    const std::string withImage = ItemRecord(40, 80, 200, 120, 0x100, 0.7, image);
    const std::string without = ItemRecord(-20, 0, 60, 60, CLandscapeItem::kHollowFlag, 0.25, "");
    ASSERT_EQ(without.size(), ItemHead::kSize);
    for (const std::string& record : {withImage, without}) {
        // The item lives on the stack and must be gone before TearDown, whose ClearAll deletes the
        // items it finds.
        CLandscapeItem item;
        ASSERT_TRUE(item.UnArchive(record, false, 0, 0));
        std::string out;
        item.Archive(out);
        EXPECT_EQ(out, record);
    }
    CLandscapeItem item;
    ASSERT_TRUE(item.UnArchive(withImage, false, 0, 0));
    // The record's size turns back into edges: right is 40 + 200 = 240 and bottom is 80 + 120 =
    // 200.
    Rect frame;
    item.GetFrameRect(frame);
    EXPECT_EQ(frame.left, 40);
    EXPECT_EQ(frame.top, 80);
    EXPECT_EQ(frame.right, 240);
    EXPECT_EQ(frame.bottom, 200);
    EXPECT_EQ(item.GetHeight(), 0.7);
    EXPECT_EQ(item.GetLandscapeFlags(), 0x100u);
    EXPECT_FALSE(item.IsHollow());
    // The frame runs from 80 to 200, which covers rows 2 to 4 of 40 pixels each, and 3 * 4 steps
    // need one closing sample: 13.
    EXPECT_EQ(item.GetDepthList().size(), 13u); // 3 rows of cells, 4 steps
}

TEST_F(LandscapeRecordsTest, TheChunkKeepsCreationOrderAndReadsBackTheSame) {
    Item(0, 0, 120, 80);
    Item(400, 40, 480, 200, true, 30);
    auto* bare = new CLandscapeItem;
    ASSERT_TRUE(bare->UnArchive(ItemRecord(80, 80, 40, 40, 0, 0.3, ""), false, 0, 0));
    std::string chunk;
    CLandscapeItem::ArchiveAll(chunk);
    ByteReader reader(chunk);
    ChunkHead head;
    ASSERT_TRUE(ReadRecord(reader, head));
    EXPECT_EQ(head.tag, kChunkTag);
    EXPECT_EQ(head.length, chunk.size());
    EXPECT_EQ(head.count, 3);
    // The three originals still exist at this point. Finding three items afterwards, not six,
    // shows that reading replaces the landscape instead of adding to it.
    ASSERT_TRUE(CLandscapeItem::UnArchiveAll(chunk.data(), SInt32(chunk.size()), 0, 0));
    ASSERT_EQ(Items().size(), 3u);
    EXPECT_TRUE(Items()[1]->IsHollow());
    std::string again;
    CLandscapeItem::ArchiveAll(again);
    EXPECT_EQ(again, chunk);

    CLandscapeItem::ClearAll();
    // The string still holds the earlier chunk, so this also checks that ArchiveAll empties its
    // output when there is nothing to write.
    CLandscapeItem::ArchiveAll(chunk);
    EXPECT_TRUE(chunk.empty()) << "no items, no chunk";
}

TEST_F(LandscapeRecordsTest, DamagedChunksKeepWhatWasReadAndMakeNoItemForAnUnreadRecord) {
    const std::string good = ItemRecord(0, 0, 80, 80, 0, 0.35, FlatImage(100));
    const std::string bare = ItemRecord(0, 0, 80, 80, 0, 0.35, "");
    std::string zeroLength = bare;
    // Bytes 4 to 7 of a record are its length, highest byte first. With a length of 0 a reader
    // would never advance, and the count of 1000 below would make it read the same record again
    // and again.
    zeroLength.replace(4, 4, std::string(4, '\0'));
    std::string shortHead = bare.substr(0, 40);
    // The length is made to agree with the 40 bytes kept, so the record is wrong only in being
    // shorter than an item head.
    shortHead[7] = char(40);
    std::string brokenImage = good;
    // This breaks the first byte of the height image's tag and leaves the record's own head and
    // length intact.
    brokenImage[ItemHead::kSize] = 'X';
    std::string longRecord = bare;
    // Byte 6 counts in units of 256, so 0x10 claims 4096 bytes. The record comes last in its
    // chunk, so that length runs past the end.
    longRecord[6] = char(0x10);
    // A record whose length cannot be used ends the reading: in the case with shortHead in the
    // middle, the good record after it makes no item. A record with a bad frame is only skipped,
    // since its length still leads to the next one, and the good record behind it is the one item
    // counted. The 16-bit case fails because 32760 + 80 = 32840 exceeds 32767.
    const struct {
        const char* what;
        std::vector<std::string> records;
        SInt32 count;
        std::size_t items;
        bool complete;
    } kCases[] = {
        {"whole", {good, bare}, -1, 2, true},
        {"a record of length 0, counted often", {zeroLength}, 1000, 0, false},
        {"shorter than its head", {good, shortHead, good}, -1, 1, false},
        {"leaving the chunk", {good, longRecord}, -1, 1, false},
        {"an unknown tag", {good, "XXXX" + bare.substr(4)}, -1, 1, false},
        {"an empty frame", {ItemRecord(0, 0, 0, 80, 0, 0.3, ""), good}, -1, 1, false},
        {"a negative frame", {ItemRecord(0, 0, 80, -80, 0, 0.3, ""), good}, -1, 1, false},
        {"past 16 bits", {ItemRecord(32760, 0, 80, 80, 0, 0.3, ""), good}, -1, 1, false},
        {"a damaged height image", {brokenImage}, -1, 1, false},
        {"more counted than held", {good}, 5, 1, false},
    };
    // No clearing is needed between cases, because each UnArchiveAll drops the items of the one
    // before.
    for (const auto& c : kCases) {
        const std::string chunk = LandscapeChunk(c.records, c.count);
        EXPECT_EQ(CLandscapeItem::UnArchiveAll(chunk.data(), SInt32(chunk.size()), 0, 0),
                  c.complete)
            << c.what;
        EXPECT_EQ(Items().size(), c.items) << c.what;
    }
    // A damaged image leaves the item's frame, height and flags.
    const std::string chunk = LandscapeChunk({brokenImage});
    CLandscapeItem::UnArchiveAll(chunk.data(), SInt32(chunk.size()), 0, 0);
    std::string out;
    Items()[0]->Archive(out);
    // The damaged image is not kept, so the item is written as a head alone, with the length of a
    // record that never had an image.
    EXPECT_EQ(out, bare);

    std::string older = LandscapeChunk({good});
    older.replace(0, 4, "LnIV");
    EXPECT_TRUE(CLandscapeItem::UnArchiveAll(older.data(), SInt32(older.size()), 0, 0));
    EXPECT_EQ(Items().size(), 1u);
    // The item read just above is gone after the first refused tag, so a refused chunk still
    // clears the landscape.
    for (const char* other : {"LnI3", "TrkD"}) {
        std::string wrong = LandscapeChunk({good});
        wrong.replace(0, 4, other);
        EXPECT_FALSE(CLandscapeItem::UnArchiveAll(wrong.data(), SInt32(wrong.size()), 0, 0));
        EXPECT_TRUE(Items().empty());
    }
}

TEST_F(LandscapeRecordsTest, OlderRecordsGiveFrameHeightFlagsAndTheirJpegToThePane) {
    RecordingLandscapePanes panes;
    CLandscapeItemPaneHook::Register(&panes);
    const std::string jpeg = "\xFF\xD8\xFF" + std::string(20, 'j');
    const Rect frame = {40, 80, 120, 200}; // top, left, bottom, right
    // The second record's picture offset tests the range check against wrapping: 0xFFFFFFF0 plus
    // the 23 JPEG bytes is 7 in 32 bits, which would seem to lie inside the record.
    const std::string chunk = LandscapeChunk(
        {OlderRecord(frame, 3, jpeg), OlderRecord(frame, 0, jpeg, 0xFFFFFFF0)});
    EXPECT_FALSE(CLandscapeItem::UnArchiveAll(chunk.data(), SInt32(chunk.size()), 0, 0))
        << "the second picture lies outside its record";
    // Losing its picture does not cost the second record its item; only the result of UnArchiveAll
    // reports the loss.
    ASSERT_EQ(Items().size(), 2u);
    Rect read;
    Items()[0]->GetFrameRect(read);
    EXPECT_EQ(read.left, 80);
    EXPECT_EQ(read.bottom, 120);
    EXPECT_EQ(Items()[0]->GetHeight(), 0.5);
    EXPECT_TRUE(Items()[0]->IsHollow());
    ASSERT_EQ(panes.jpegs.size(), 1u);
    EXPECT_EQ(panes.jpegs[0], jpeg);
    // The items are cleared while the recorder is still registered, so that it sees the disposal.
    // It is a local object and has to be unregistered before the test body ends, as TearDown runs
    // later.
    CLandscapeItem::ClearAll();
    EXPECT_EQ(panes.disposed, 2 - 1) << "the item whose picture was lost has no pane";
    CLandscapeItemPaneHook::Register(nullptr);
}

TEST_F(LandscapeRecordsTest, ItemsWithoutHeightImageShowAFlatPaneAndPanesOutsideTheViewGo) {
    RecordingLandscapePanes panes;
    CLandscapeItemPaneHook::Register(&panes);
    const std::string chunk = LandscapeChunk({ItemRecord(0, 0, 80, 80, 0, 0.3, "")});
    ASSERT_TRUE(CLandscapeItem::UnArchiveAll(chunk.data(), SInt32(chunk.size()), 0, 0));
    ASSERT_EQ(panes.images.size(), 1u);
    EXPECT_EQ(panes.images[0], FlatImage(0));
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(Items()[0]->GetDepthImage(), nullptr) << "the flat image is not kept";

    panes.outside = true;
    // Dropping an item whose pane lies outside the view is not damage: the call still returns true
    // although no item remains.
    ASSERT_TRUE(CLandscapeItem::UnArchiveAll(chunk.data(), SInt32(chunk.size()), 0, 0));
    EXPECT_TRUE(Items().empty());
    CLandscapeItemPaneHook::Register(nullptr);
}

} // namespace
