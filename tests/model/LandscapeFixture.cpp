// LandscapeFixture: builders of height images, item records and items.
#include "tests/model/LandscapeFixture.h"

#include "model/LandscapeRecords.h"

using namespace landscaperecords;

// The length field counts head and pixels together, so a 128 x 128 image at one byte a pixel
// states ImageHead::kSize + 16384. Nothing here checks the arguments, and the product is taken in
// UInt32.
std::string PlaneImage(UInt32 width, UInt32 height, UInt32 bytesPerPixel,
                       const std::function<UInt8(UInt32, UInt32)>& f) {
    std::string image;
    {
        // The inner scope ends the writer before the string is returned. A builder without such a
        // scope has to call Flush itself, as OlderRecord in LandscapeFuzzTest.cpp does.
        ByteWriter writer(image);
        ImageHead head;
        head.length = static_cast<UInt32>(ImageHead::kSize + width * height * bytesPerPixel);
        head.width = width;
        head.height = height;
        head.bytesPerPixel = bytesPerPixel;
        WriteRecord(writer, head);
        // Pixels go row by row. f is called once for each byte but gets only x and y, so a pixel's
        // bytes are equal unless f keeps state of its own.
        for (UInt32 y = 0; y < height; ++y)
            for (UInt32 x = 0; x < width; ++x)
                for (UInt32 b = 0; b < bytesPerPixel; ++b) writer.WriteU8(f(x, y));
    }
    return image;
}

std::string FlatImage(UInt8 grey) {
    constexpr UInt32 kSide = 128;
    return PlaneImage(kSide, kSide, 1, [grey](UInt32 x, UInt32 y) {
        return x == 0 || y == 0 || x == kSide - 1 || y == kSide - 1 ? UInt8(0) : grey;
    });
}

// The values go into the head unchecked, so tests can build records with an empty, negative or too
// distant frame. An empty image gives a record that is the head alone.
std::string ItemRecord(SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 flags,
                       double itemHeight, const std::string& image) {
    std::string record;
    {
        ByteWriter writer(record);
        ItemHead head;
        head.length = static_cast<UInt32>(ItemHead::kSize + image.size());
        head.itemHeight = itemHeight;
        head.left = left;
        head.top = top;
        head.frameWidth = width;
        head.frameHeight = height;
        head.flags = flags;
        WriteRecord(writer, head);
        writer.WriteBytes(image);
    }
    return record;
}

std::string LandscapeChunk(const std::vector<std::string>& records, SInt32 count) {
    std::string chunk;
    {
        ByteWriter writer(chunk);
        ChunkHead head;
        // Any count from 0 up is written as given, even when it disagrees with the records; only a
        // negative one is replaced by their number.
        head.count = count >= 0 ? count : static_cast<SInt32>(records.size());
        // This adds to the length a new ChunkHead already holds, and it follows the records even
        // where the count does not.
        for (const std::string& r : records) head.length += static_cast<UInt32>(r.size());
        WriteRecord(writer, head);
        for (const std::string& r : records) writer.WriteBytes(r);
    }
    return chunk;
}

std::vector<int> SetSides(const CTrackItem::BoolRect& sides) {
    std::vector<int> set;
    // Rising k gives a sorted list, so a test can compare it with a literal list of sides.
    for (int k = 0; k < CTrackItem::BoolRect::kSideCount; ++k)
        if (sides.flag[k]) set.push_back(k);
    return set;
}

void LandscapeFixture::TearDown() {
    // Landscape items go first, while the cells that may still refer to them exist; the base
    // tear-down comes after.
    CLandscapeItem::ClearAll();
    EXPECT_TRUE(CLandscapeItem::GetsCLandscapeItemMap().empty());
    TrackFixture::TearDown();
}

CLandscapeItem* LandscapeFixture::Item(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom,
                                       bool hollow, UInt8 grey) {
    auto* item = new CLandscapeItem;
    // The record stores a size, not the far edges: left 100 and right 300 become width 200.
    const std::string record = ItemRecord(left, top, right - left, bottom - top,
                                          hollow ? CLandscapeItem::kHollowFlag : 0,
                                          CLandscapeItem::kDefaultHeight, FlatImage(grey));
    // A failed read marks the test as failed but still returns the item. The caller may delete it;
    // otherwise ClearAll does so in TearDown.
    EXPECT_TRUE(item->UnArchive(record, false, 0, 0));
    return item;
}

CTrackItem* StraightCell(SInt32 level, SInt16 column, SInt16 row) {
    TrackCell cell;
    cell.column = column;
    cell.row = row;
    CTrackItem* item = CTrackItem::CreateCTrackItem(cell, level);
    item->InitTrackRail(kTrackStraight);
    return item;
}

CTrackItem* LandscapeFixture::Ground(SInt16 column, SInt16 row) {
    return StraightCell(0, column, row);
}
