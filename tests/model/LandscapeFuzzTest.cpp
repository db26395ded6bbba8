// Mutated and cut landscape and track blocks: a layout with raised, hollow, bare and older
// ('LndI') landscape items, and blocks with pictures, structures and controls. Loading and
// pasting never crash nor leave cells off the grid, and whatever was loaded is saved,
// loaded and saved again to the same bytes.
#include "items3d/C3DObjectUtil.h"
#include "model/CLandscapeItem.h"
#include "model/CTrackItemArchive.h"
#include "model/CTrackStructureItem.h"
#include "model/CVantorelDocument.h"
#include "model/LandscapeRecords.h"
#include "tests/model/DocumentFixture.h"
#include "tests/model/LandscapeFixture.h"
#include "tests/support/ByteMutator.h"

#include <gtest/gtest.h>

namespace {

using namespace landscaperecords;
using Doc = CVantorelDocument;

constexpr int kRounds = 120;
constexpr unsigned kSeed = 20261215;

class LandscapeFuzzTest : public DocumentFixture {
protected:
    void TearDown() override {
        CLandscapeItem::ClearAll();
        DocumentFixture::TearDown();
    }
};

// An older 'LndI' record holding a few JPEG-looking bytes.
std::string OlderRecord() {
    std::string record;
    ByteWriter writer(record);
    OlderItemHead head;
    const std::string jpeg = "\xFF\xD8\xFF\xE0" + std::string(12, 'j');
    head.length = static_cast<UInt32>(OlderItemHead::kSize + jpeg.size());
    head.itemHeight = 0.4;
    head.frame = Rect{40, 200, 120, 280};
    head.imageOffset = OlderItemHead::kSize;
    head.imageLength = static_cast<UInt32>(jpeg.size());
    WriteRecord(writer, head);
    writer.WriteBytes(jpeg);
    writer.Flush();
    return record;
}

// The saved layout with its landscape chunk followed by one holding an older record too.
std::string WithOlderItems(const std::string& layout) {
    std::string landscape;
    CLandscapeItem::ArchiveAll(landscape);
    const std::vector<std::string> records = {landscape.substr(ChunkHead::kSize), OlderRecord()};
    std::string chunk = LandscapeChunk(records, 0);
    // The count: the items written and the older one.
    ByteReader reader(landscape);
    ChunkHead head;
    ReadRecord(reader, head);
    for (int i = 0; i < 4; ++i) chunk[8 + i] = char(UInt32(head.count + 1) >> (24 - 8 * i));
    return layout + chunk;
}

TEST_F(LandscapeFuzzTest, DamagedLandscapeNeverCrashesAndWhatLoadsSavesTheSame) {
    Doc& doc = *Doc::CreateCVantorelDocument(16, 12);
    for (SInt16 column = 0; column <= 6; ++column) StraightCell(0, column, 1);
    StraightCell(1, 8, 4);
    StraightCell(3, 9, 9);
    for (const std::string& record :
         {ItemRecord(30, 30, 140, 60, 0, 0.5, FlatImage(200)),
          ItemRecord(200, 80, 160, 160, CLandscapeItem::kHollowFlag, 0.2, FlatImage(90)),
          ItemRecord(320, 200, 80, 120, 0x80, 0.35, "")}) {
        auto* item = new CLandscapeItem;
        ASSERT_TRUE(item->UnArchive(record, false, 0, 0));
    }
    const std::string base = WithOlderItems(SavedBytes(doc, "base.vn2"));
    WriteBytes("older.vn2", base);
    ASSERT_TRUE(doc.LoadFile(PathOf("older.vn2").c_str(), nullptr));
    ASSERT_EQ(CLandscapeItem::GetsCLandscapeItemMap().size(), 4u);
    const std::size_t landscapeAt = base.find("LnI2");
    ASSERT_NE(landscapeAt, std::string::npos);

    ByteMutator mutator(kSeed);
    for (int round = 0; round < kRounds; ++round) {
        // Half the rounds damage only the landscape and what follows it.
        const std::string bytes = mutator.Mutate(base, round % 2 == 0 ? landscapeAt : 4);
        WriteBytes("fuzz.vn2", bytes);
        if (!doc.LoadFile(PathOf("fuzz.vn2").c_str(), nullptr)) continue;
        const std::string first = SavedBytes(doc, "first.vn2");
        ASSERT_TRUE(doc.LoadFile(PathOf("first.vn2").c_str(), nullptr)) << "round " << round;
        EXPECT_FALSE(doc.IsPartiallyLoaded()) << "round " << round;
        ASSERT_EQ(SavedBytes(doc, "second.vn2"), first) << "round " << round;
    }
}

TEST_F(LandscapeFuzzTest, DamagedBlocksPasteOnlyIntoTheLayout) {
    Doc::CreateCVantorelDocument(10, 10);
    C3DObjectUtil::RegisterWithUtil(); // PNG pictures are made through the 3D models
    CTrackItem* pictured = StraightCell(0, 1, 1);
    std::string png = SquarePng(20, 20, 4);
    pictured->SetImage(png);
    CTrackItem* built = StraightCell(0, 2, 1);
    built->SetTrackStructureItem(
        new CTrackStructureItem(CTrackStructureItem::kStructureBuiltin1, built, nullptr));
    StraightCell(0, 1, 2)->AppnedTrackControl(CTrackControlItem::kSignal);
    StraightCell(0, 2, 2)->AppnedTrackControl(CTrackControlItem::kSwitch);
    TrackCell first, last;
    first.column = first.row = 1;
    last.column = last.row = 2;
    std::string block;
    CTrackItemArchive::ArchiveTrackArea(0, first, last, block);

    ByteMutator mutator(kSeed + 1);
    TrackCell to, far;
    to.column = to.row = 0;
    far.column = far.row = 30000;
    for (int round = 0; round < kRounds; ++round) {
        const std::string bytes = mutator.Mutate(block, 4);
        CTrackItemArchive::UnArchiveTrackArea(bytes, 1 + round % 4, to, far, round % 3 == 0,
                                              false, round % 2 == 0);
        CTrackItemArchive::UnArchiveTrackArea(bytes, 0);
        for (SInt32 level = 0; level < CTrackItem::kLevelCount; ++level)
            for (const auto& entry : *CTrackItem::GetTrackCellMap(level))
                ASSERT_TRUE(entry.second->GetTrackCell().column < 10 &&
                            entry.second->GetTrackCell().row < 10)
                    << "round " << round;
    }
}

} // namespace
