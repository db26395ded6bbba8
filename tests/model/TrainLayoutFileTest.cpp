// Vehicles in the layout file: saved in the 'TrnC' chunk and loaded with the layout.
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "tests/model/DocumentFixture.h"

namespace {

using Doc = CVantorelDocument;

// Saves a layout with two coupled vehicles, loads it back and compares, then damages one record's
// length and loads again. The damaged file is a copy of the good one's bytes, so offsets worked
// out in saved hold for it too. The controller's vehicle list is held by reference and read after
// both loads.
class TrainLayoutFileTest : public DocumentFixture {};

TEST_F(TrainLayoutFileTest, VehiclesComeBackWithTheLayoutAndACutChunkIsPartial) {
    Doc& doc = *Doc::CreateCVantorelDocument(0, 0);
    for (SInt16 column = 0; column < 4; ++column) {
        TrackCell cell;
        cell.column = column;
        cell.row = 2;
        CTrackItem::CreateCTrackItem(cell, 0)->InitTrackRail(kTrackStraight);
    }
    TrackCell cell;
    cell.column = 3;
    cell.row = 2;
    // Built-in steam locomotives need no item file.
    auto* front = new CTrainItem(CTrackItem::FindTrackCell(0, cell), CTrainItem::kBuiltInSteam, "");
    auto* back = new CTrainItem(CTrackItem::FindTrackCell(0, cell), CTrainItem::kBuiltInSteam, "");
    front->AdjustTrain(back, true);
    front->SetJoinEndTrain(back);
    back->SetJoinBeginTrain(front);
    const std::string saved = SavedBytes(doc, "trains.vn2");

    ASSERT_TRUE(doc.LoadFile(PathOf("trains.vn2").c_str(), nullptr));
    EXPECT_FALSE(doc.IsPartiallyLoaded());
    const std::vector<CTrainItem*>& list = CTrainControler::GetCTrainControler()->GetCTrainItemList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->GetJoinEndTrain(), list[1]);
    EXPECT_EQ(list[0]->GetCTrackItem()->GetTrackCell(), cell);
    EXPECT_EQ(SavedBytes(doc, "again.vn2"), saved);

    // The second record's length runs past the chunk: the first is kept, the load partial.
    std::string damaged = saved;
    // Bytes 34 and 35 give the chunk's position, high byte first: 0x01 0x20 would be 256 + 32 =
    // 288.
    const auto trnc = std::size_t(UInt8(saved[34])) << 8 | UInt8(saved[35]);
    ASSERT_EQ(saved.substr(trnc, 4), "TrnC");
    // The first record starts 28 bytes into the chunk, and its length, counted from its own tag,
    // leads to the second. Only the low two of the four length bytes are read.
    const std::size_t second = trnc + 28 + (std::size_t(UInt8(saved[trnc + 34])) << 8 |
                                            UInt8(saved[trnc + 35]));
    ASSERT_EQ(saved.substr(second, 4), "TrnP");
    // The count of 4 is needed, as the string would otherwise end at the first zero byte.
    damaged.replace(second + 4, 4, std::string("\x7f\0\0\0", 4));
    WriteBytes("damaged.vn2", damaged);
    ASSERT_TRUE(doc.LoadFile(PathOf("damaged.vn2").c_str(), nullptr));
    EXPECT_TRUE(doc.IsPartiallyLoaded());
    EXPECT_EQ(list.size(), 1u);
}

} // namespace
