// Landscape in the layout file: the 'LnI2' chunk is written with the items, read back in
// place, and a tunnel under a hill has its thresholds and halls after loading.
#include "model/CLandscapeItem.h"
#include "model/CTrackItem.h"
#include "model/CVantorelDocument.h"
#include "model/LandscapeRecords.h"
#include "tests/model/DocumentFixture.h"
#include "tests/model/LandscapeFixture.h"

#include <gtest/gtest.h>

namespace {

using Doc = CVantorelDocument;
using B = CTrackItem::BoolRect;

class LandscapeLayoutTest : public DocumentFixture {};

CLandscapeItem* ReadItem(const std::string& record) {
    auto* item = new CLandscapeItem;
    EXPECT_TRUE(item->UnArchive(record, false, 0, 0));
    return item;
}

TEST_F(LandscapeLayoutTest, LandscapeIsSavedInPlaceAndLoadsBackToTheSameBytes) {
    Doc& doc = *Doc::CreateCVantorelDocument(12, 8);
    std::string bytes = SavedBytes(doc, "empty.vn2");
    Doc::CVantorelDocumentInfoHeader header;
    ByteReader emptyReader(bytes);
    ReadRecord(emptyReader, header);
    EXPECT_EQ(header.chunkOffset[Doc::kChunkLandscape], 0u) << "no items, no chunk";

    for (SInt16 column = 0; column <= 4; ++column) StraightCell(0, column, 1);
    StraightCell(1, 6, 3);
    StraightCell(2, 7, 5);
    ReadItem(ItemRecord(30, 30, 140, 60, 0, 0.5, FlatImage(200)));       // a hill over row 1
    ReadItem(ItemRecord(200, 80, 160, 160, CLandscapeItem::kHollowFlag, 0.2,
                        FlatImage(100)));                                 // a hollow
    ReadItem(ItemRecord(240, 120, 80, 200, 0x40, 0.35, ""));              // no height image
    bytes = SavedBytes(doc, "first.vn2");
    ByteReader reader(bytes);
    ReadRecord(reader, header);
    const UInt32 at = header.chunkOffset[Doc::kChunkLandscape];
    ASSERT_NE(at, 0u);
    ASSERT_LT(at + 4, bytes.size());
    EXPECT_EQ(bytes.substr(at, 4), "LnI2");

    ASSERT_TRUE(doc.LoadFile(PathOf("first.vn2").c_str(), nullptr));
    EXPECT_FALSE(doc.IsPartiallyLoaded());
    ASSERT_EQ(CLandscapeItem::GetsCLandscapeItemMap().size(), 3u);
    EXPECT_EQ(SavedBytes(doc, "second.vn2"), bytes);

    // The tunnel under the hill, with its thresholds and halls, as read.
    TrackCell cell;
    cell.row = 1;
    B sides;
    cell.column = 3;
    EXPECT_TRUE(CTrackItem::FindTrackCell(0, cell)->IsTunnelThresholdTrack(sides));
    EXPECT_EQ(sides.flag[B::kRight], 1u);
    cell.column = 4;
    EXPECT_TRUE(CTrackItem::FindTrackCell(0, cell)->IsTunnelHallTrack(sides));
    EXPECT_EQ(sides.flag[B::kLeft], 1u);

    // Clearing the document deletes the landscape.
    doc.Clear(false);
    EXPECT_TRUE(CLandscapeItem::GetsCLandscapeItemMap().empty());
}

} // namespace
