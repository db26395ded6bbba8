// Track blocks: rectangles of cells copied into 'TrkV' blocks and placed back (replacing,
// keeping or appending, tiling a larger area), the selection's picture, the pixel
// rectangle of a cell range, and blocks whose heads or records lie.
#include "model/CImageItem.h"
#include "model/CTrackItemArchive.h"
#include "model/CVantorelDocument.h"
#include "model/TrackRecords.h"
#include "items3d/C3DObjectUtil.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PixelWords.h"
#include "tests/model/TrackFixture.h"
#include "util/image/OffscreenImages.h"
#include "util/image/PictImages.h"

#include <gtest/gtest.h>

namespace {

using namespace trackrecords;
using Archive = CTrackItemArchive;

// Sets only the column and row; the calls below pass the level as a separate argument.
TrackCell At(SInt16 column, SInt16 row) {
    TrackCell cell;
    cell.column = column;
    cell.row = row;
    return cell;
}

// The head is the first record of a block. The result of the read is not looked at, so the block
// must hold at least BlockHead::kSize bytes.
BlockHead HeadOf(const std::string& block) {
    ByteReader reader(block);
    BlockHead head;
    ReadRecord(reader, head);
    return head;
}

// Overwrites the head in place and leaves the records as they are, which lets a test build a block
// whose head disagrees with its contents.
void PutHead(std::string& block, const BlockHead& head) {
    std::string bytes;
    {
        // The inner scope ends the writer's life before the bytes are used.
        ByteWriter writer(bytes);
        WriteRecord(writer, head);
    }
    block.replace(0, BlockHead::kSize, bytes);
}

// The position is a byte offset from the start of the block and must be the start of a record:
// BlockHead::kSize for the first, and that plus the first record's length for the second.
CellHead RecordHeadAt(const std::string& block, std::size_t position) {
    ByteReader reader(block);
    reader.Seek(position);
    CellHead head;
    ReadRecord(reader, head);
    return head;
}

// Replaces only the fixed-size head of one record; its lines and picture, and the records after
// it, keep their places.
void PutRecordHead(std::string& block, std::size_t position, const CellHead& head) {
    std::string bytes;
    {
        ByteWriter writer(bytes);
        WriteRecord(writer, head);
    }
    block.replace(position, CellHead::kSize, bytes);
}

// The tests work on a layout of 10 x 10 cells, columns and rows 0 to 9, and those that paste past
// an edge count on this size. Most copy track from one place or level and paste it at another, so
// that the source cells do not disturb the counts at the destination.
class TrackBlockTest : public TrackFixture {
protected:
    void SetUp() override { CVantorelDocument::CreateCVantorelDocument(10, 10); }
    void TearDown() override {
        // The document goes first, while the track cells of the base fixture still exist.
        CVantorelDocument::DisposeCVantorelDocument();
        TrackFixture::TearDown();
    }
    // How many cells of the level hold track.
    static int Occupied(SInt32 level) {
        int count = 0;
        // A cell can be in the map without holding track, as Cell(0, 2, 3) in the next test, so
        // the size of the map would count too many.
        for (const auto& entry : *CTrackItem::GetTrackCellMap(level))
            if (!entry.second->IsEmpty()) ++count;
        return count;
    }
};

TEST_F(TrackBlockTest, CopyingAnAreaWritesItsNonEmptyCellsUnderItsCorners) {
    Cell(0, 3, 4)->InitTrackRail(kTrackStraight);
    Cell(0, 2, 3); // empty: no record
    std::string block;
    // The area covers 2 x 3 cells, of which one holds track: the head keeps the full corners while
    // its count is 1.
    Archive::ArchiveTrackArea(0, At(2, 3), At(3, 5), block);
    const BlockHead head = HeadOf(block);
    EXPECT_EQ(head.tag, kBlockTag);
    EXPECT_EQ(head.count, 1);
    // The length covers the whole block, its head included.
    EXPECT_EQ(head.length, block.size());
    EXPECT_EQ(head.firstColumn, 2);
    EXPECT_EQ(head.firstRow, 3);
    EXPECT_EQ(head.lastColumn, 3);
    EXPECT_EQ(head.lastRow, 5);
    std::string record;
    Cell(0, 3, 4)->Archive(record);
    // The block is exactly one head and one record, so the existing but empty cell has cost no
    // bytes.
    EXPECT_EQ(block.size(), BlockHead::kSize + record.size());
}

TEST_F(TrackBlockTest, ASmallBlockTilesALargerArea) {
    Cell(0, 0, 0)->InitTrackRail(kTrackStraight);
    Cell(0, 1, 0)->InitTrackRail(kTrackQuarterCurve);
    std::string block;
    Archive::ArchiveTrackArea(0, At(0, 0), At(1, 0), block); // 2 x 1
    // With all three flags false the paste replaces what stands in the area. The level is the
    // caller's choice: the block was copied from level 0.
    ASSERT_TRUE(Archive::UnArchiveTrackArea(block, 2, At(3, 4), At(7, 5), false, false, false));
    for (SInt16 row = 4; row <= 5; ++row) {
        for (SInt16 column = 3; column <= 7; ++column) {
            const CTrackItem* cell = CTrackItem::FindTrackCell(2, At(column, row));
            ASSERT_NE(cell, nullptr);
            // The pattern repeats from the first column of the area, not from column 0: columns 3,
            // 5 and 7 take the straight, 4 and 6 the curve. The block is one row high, so both
            // rows look the same.
            const eRailType expected = (column - 3) % 2 == 0 ? kRailStraight : kRailQuarterCurve;
            EXPECT_EQ(cell->GetLineItem(0, LineItem::kLineNone)->GetRailType(), expected)
                << column << ", " << row;
        }
    }
    EXPECT_EQ(Occupied(2), 10);
}

TEST_F(TrackBlockTest, PlacingReplacesKeepsOrAppends) {
    // A block cell with a picture and no line.
    CTrackItem* source = Cell(1, 0, 0);
    std::string png = PngBytes('a');
    source->SetImage(png);
    std::string pictureOnly;
    Archive::ArchiveTrackArea(source, pictureOnly);
    ASSERT_EQ(HeadOf(pictureOnly).count, 1);
    CTrackItem* destination = Cell(0, 5, 5);
    destination->InitTrackRail(kTrackStraight);
    // Pasted (keep): the destination's lines stay.
    ASSERT_TRUE(Archive::UnArchiveTrackArea(pictureOnly, 0, At(5, 5), At(5, 5), true, true, false));
    EXPECT_EQ(destination->GetLineCount(), 1);
    // Keeping applies to the cell as a whole: the source's picture is not added to a cell that
    // already has a line.
    EXPECT_EQ(destination->GetCImageItem(), nullptr);
    // Replaced: a copy of the source.
    ASSERT_TRUE(Archive::UnArchiveTrackArea(pictureOnly, 0, At(5, 5), At(5, 5), false, false, false));
    EXPECT_EQ(destination->GetLineCount(), 0);
    EXPECT_NE(destination->GetCImageItem(), nullptr);

    // Appended: a crossing straight joins the destination's.
    destination->InitTrackRail(kTrackStraight);
    CTrackItem* cross = Cell(1, 1, 0);
    cross->InitTrackRail(kTrackStraight);
    // Turned so that it crosses the destination's straight; the append below then has a different
    // line to add.
    cross->Rotate();
    std::string crossing;
    Archive::ArchiveTrackArea(cross, crossing);
    // The last flag appends. The area is two cells high and the block one, so (5, 5) gains a
    // second line and the empty (5, 6) gets its first.
    ASSERT_TRUE(Archive::UnArchiveTrackArea(crossing, 0, At(5, 5), At(5, 6), false, false, true));
    EXPECT_EQ(destination->GetLineCount(), 2);
    EXPECT_EQ(CTrackItem::FindTrackCell(0, At(5, 6))->GetLineCount(), 1) << "tiled";

    // A block without records empties the area unless appending.
    std::string none;
    Archive::ArchiveTrackArea(0, At(8, 8), At(8, 8), none);
    ASSERT_EQ(HeadOf(none).count, 0);
    // A block without records is still valid, so the call succeeds in both modes and only the
    // effect on the area differs.
    ASSERT_TRUE(Archive::UnArchiveTrackArea(none, 0, At(5, 5), At(5, 6), false, false, true));
    EXPECT_EQ(destination->GetLineCount(), 2);
    ASSERT_TRUE(Archive::UnArchiveTrackArea(none, 0, At(5, 5), At(5, 6), false, false, false));
    EXPECT_EQ(Occupied(0), 0);
}

TEST_F(TrackBlockTest, PlacingAtTheStoredCellsReplacesThemAndEdgesCutThePaste) {
    Cell(0, 1, 1)->InitTrackRail(kTrackStraight);
    std::string block;
    Archive::ArchiveTrackArea(0, At(1, 1), At(2, 1), block);
    Cell(0, 2, 1)->InitTrackRail(kTrackStraight); // later track in the block's empty cell
    Cell(0, 1, 1)->ClearTrack();
    // Without a target area the block goes back to the cells named in its head. The area counts as
    // a whole: (2, 1) has no record, so the track laid there later is removed.
    ASSERT_TRUE(Archive::UnArchiveTrackArea(block, 0));
    EXPECT_EQ(Cell(0, 1, 1)->GetLineCount(), 1);
    EXPECT_EQ(Cell(0, 2, 1)->GetLineCount(), 0);
    // The placed cell owns its line, and no line read from the block is left over.
    CTrackItem* placed = Cell(0, 1, 1);
    EXPECT_EQ(placed->GetLineItem(0, LineItem::kLineNone)->GetCTrackItem(), placed);
    // The map holds the lines of all cells, so a single entry shows that reading left no temporary
    // line behind and that the replaced ones are gone.
    EXPECT_EQ(LineItem::GetLineItemMap().size(), 1u);

    // Near the right edge of the 10 x 10 layout only the cells inside are placed.
    ASSERT_TRUE(Archive::UnArchiveTrackArea(block, 0, At(9, 0), At(12, 0), false, false, false));
    EXPECT_EQ(Cell(0, 9, 0)->GetLineCount(), 1);
    // Null means that no cell was even created outside the layout, not just that it is empty.
    EXPECT_EQ(CTrackItem::FindTrackCell(0, At(10, 0)), nullptr);
}

TEST_F(TrackBlockTest, APastedGroundCellNeverKeepsAnElevatedTrackBridgeStand) {
    CTrackItem* raised = Cell(1, 0, 0);
    raised->InitTrackRail(kTrackStraight);
    raised->AddControlItemBridgeStand(CTrackControlItem::kBridgeStand1);
    ASSERT_NE(raised->HasElevatedTrackBridgeStand(), nullptr);
    std::string block;
    Archive::ArchiveTrackArea(raised, block);
    // The same block is pasted twice: level 0 is the ground, where the stand is dropped, and level
    // 2 is raised, where it must survive. The block itself therefore still holds the stand.
    ASSERT_TRUE(Archive::UnArchiveTrackArea(block, 0, At(4, 4), At(4, 4), false, false, false));
    EXPECT_EQ(Cell(0, 4, 4)->HasElevatedTrackBridgeStand(), nullptr);
    ASSERT_TRUE(Archive::UnArchiveTrackArea(block, 2, At(4, 4), At(4, 4), false, false, false));
    EXPECT_NE(Cell(2, 4, 4)->HasElevatedTrackBridgeStand(), nullptr);
}

TEST_F(TrackBlockTest, TheSelectionIsCopiedAndPasted) {
    std::string block;
    EXPECT_EQ(Archive::ArchiveSelectedTrackData(block, false), 0) << "nothing selected";
    CTrackItem::SetSelectTrack(0, At(2, 2), At(3, 3));
    // Makes the cell exist without track, so the next call meets an empty cell rather than none.
    Cell(0, 2, 2);
    EXPECT_EQ(Archive::ArchiveSelectedTrackData(block, true), 0) << "only empty cells";
    // Without the flag, a selection of empty cells is still copied, as a block that can be pasted
    // to clear an area.
    EXPECT_GT(Archive::ArchiveSelectedTrackData(block, false), 0);
    Cell(0, 3, 3)->InitTrackRail(kTrackStraight);
    ASSERT_GT(Archive::ArchiveSelectedTrackData(block, true), 0);
    CTrackItem::SetSelectTrack(0, At(6, 6), At(8, 8));
    // The block is 2 x 2 with track at offset (1, 1), and the new selection is 3 x 3 from (6, 6).
    // The track lands on (7, 7), while (8, 8) is offset (2, 2), which wraps round to the empty (0,
    // 0).
    ASSERT_TRUE(Archive::UnArchiveSelectedTrackData(block));
    EXPECT_EQ(Cell(0, 7, 7)->GetLineCount(), 1);
    EXPECT_EQ(Cell(0, 6, 6)->GetLineCount(), 0);
    EXPECT_EQ(Cell(0, 8, 8)->GetLineCount(), 0) << "the tile starts again at (8, 8)";
    // These two are the original at (3, 3) and its copy at (7, 7).
    EXPECT_EQ(Occupied(0), 2);
}

TEST_F(TrackBlockTest, PlacedCellsKeepTheirSignalsAndFreeSwitchNumbers) {
    CTrackItem* signalled = Cell(0, 2, 2);
    signalled->InitTrackRail(kTrackStraight);
    signalled->AppnedTrackControl(CTrackControlItem::kSignal);
    CTrackItem* junction = Cell(0, 3, 2);
    junction->InitTrackRail(kTrackStraight);
    junction->AppnedTrackRail(kTrackQuarterCurve, LineItem::kLineRail);
    junction->SetSwitchControlIndexNumber(12);
    // Makes sure the number was accepted, or the checks on 12 further down would prove nothing.
    ASSERT_EQ(junction->GetSwitchControlIndexNumber(), 12);
    std::string block;
    Archive::ArchiveTrackArea(0, At(2, 2), At(3, 2), block);

    // A copy elsewhere: the signal comes along; number 12 stays with the live switch.
    ASSERT_TRUE(Archive::UnArchiveTrackArea(block, 0, At(2, 6), At(3, 6), false, false, false));
    EXPECT_TRUE(CTrackItem::FindTrackCell(0, At(2, 6))->HasSignal());
    EXPECT_TRUE(CTrackItem::FindTrackCell(0, At(3, 6))->HasSwitch());
    // A switch number belongs to one live switch at a time, so a copy whose number is taken
    // becomes a switch with number 0.
    EXPECT_EQ(CTrackItem::FindTrackCell(0, At(3, 6))->GetSwitchControlIndexNumber(), 0);
    EXPECT_EQ(junction->GetSwitchControlIndexNumber(), 12);

    // Emptied and put back, as an undone cut does: signal and number return.
    signalled->ClearTrack();
    // Clearing the junction frees number 12, and the copy at (3, 6) holds 0, so nothing stops the
    // block from bringing the number back.
    junction->ClearTrack();
    ASSERT_TRUE(Archive::UnArchiveTrackArea(block, 0, At(2, 2), At(3, 2), false, false, false));
    EXPECT_TRUE(signalled->HasSignal());
    EXPECT_EQ(junction->GetSwitchControlIndexNumber(), 12);
    std::string again;
    Archive::ArchiveTrackArea(0, At(2, 2), At(3, 2), again);
    // Equal bytes cover whatever a record holds, not just the signal and the number checked above.
    EXPECT_EQ(again, block);
}

TEST_F(TrackBlockTest, CellRectanglesAreCutToTheLayout) {
    Rect rect;
    // The corners may come in any order: this is columns 1 to 3 and rows 2 to 5. Pixels count from
    // 1, so left is 1 * 40 + 1 = 41 and top 2 * 40 + 1 = 81, while right is (3 + 1) * 40 = 160 and
    // bottom (5 + 1) * 40 = 240.
    Archive::CaclTrackCellRect(At(3, 5), At(1, 2), rect);
    EXPECT_EQ(rect.left, 41);
    EXPECT_EQ(rect.top, 81);
    EXPECT_EQ(rect.right, 160);
    EXPECT_EQ(rect.bottom, 240);
    // Columns -4 to 30 are cut to 0 to 9 and rows 8 to 12 to 8 to 9, so right and bottom both end
    // at 10 * 40 = 400.
    Archive::CaclTrackCellRect(At(-4, 8), At(30, 12), rect);
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.right, 400);
    EXPECT_EQ(rect.bottom, 400);
}

TEST_F(TrackBlockTest, HeadsAndRecordsThatLieAreRefusedOrSkipped) {
    Cell(0, 0, 0)->InitTrackRail(kTrackStraight);
    std::string block;
    Archive::ArchiveTrackArea(0, At(0, 0), At(0, 0), block);
    BlockHead head = HeadOf(block);

    // A head whose last cell lies before its first, or spans more than 999 cells.
    for (auto [lastColumn, lastRow] : {std::pair<SInt16, SInt16>{-1, 0}, {0, -5}, {999, 0},
                                       {32767, 32767}}) {
        std::string bad = block;
        BlockHead lying = head;
        lying.lastColumn = lastColumn;
        lying.lastRow = lastRow;
        PutHead(bad, lying);
        EXPECT_FALSE(Archive::UnArchiveTrackArea(bad, 0, At(0, 0), At(9, 9), false, false, false));
    }
    // The one cell left is the source itself, which lies inside the target area: a refused block
    // must neither place anything nor empty the area first.
    EXPECT_EQ(Occupied(0), 1) << "nothing placed";

    // A record outside the head's area is skipped; the rest is placed.
    std::string outside = block;
    BlockHead moved = head;
    // The record still names column 0 while the head now covers column 5 alone.
    moved.firstColumn = moved.lastColumn = 5;
    PutHead(outside, moved);
    EXPECT_FALSE(Archive::UnArchiveTrackArea(outside, 1, At(0, 0), At(2, 0), false, false, false));
    EXPECT_EQ(Occupied(1), 0);
    // This counts the cells in the map, empty ones included, so it is stricter than Occupied().
    EXPECT_EQ(CTrackItem::GetTrackCellCount(1), 0) << "no off-grid item entered the grid";

    // A head spanning 999 x 999 cells pastes only the layout's cells.
    BlockHead wide = head;
    // A last index of 998 makes 999 cells, the largest span accepted.
    wide.lastColumn = wide.lastRow = 998;
    std::string big = block;
    PutHead(big, wide);
    // The target area reaches far past the layout too, but only its 10 x 10 cells can be filled.
    // The pattern is wider than the layout and does not repeat there, so the one record lands
    // once.
    EXPECT_TRUE(Archive::UnArchiveTrackArea(big, 3, At(0, 0), At(30000, 30000), false, false, false));
    EXPECT_EQ(Occupied(3), 1);
}

TEST_F(TrackBlockTest, EveryRecordIsCheckedAndAnOffsetGivenTwiceTakesItsLastTrack) {
    Cell(0, 0, 0)->InitTrackRail(kTrackStraight);
    Cell(0, 1, 0)->InitTrackRail(kTrackQuarterCurve);
    std::string block;
    Archive::ArchiveTrackArea(0, At(0, 0), At(1, 0), block); // 2 x 1
    // A record's length includes its own head, so adding it to the first record's start gives the
    // start of the second.
    const std::size_t second = BlockHead::kSize + RecordHeadAt(block, BlockHead::kSize).length;
    const CellHead curve = RecordHeadAt(block, second);

    // The second record's picture part starting before its lines: damaged, though its
    // cell is never placed.
    std::string damaged = block;
    CellHead lying = curve;
    lying.pictureOffset = 0;
    PutRecordHead(damaged, second, lying);
    // The target is a single cell, so only the first record has a place to go. It is placed
    // although the call reports failure because of the second.
    EXPECT_FALSE(Archive::UnArchiveTrackArea(damaged, 1, At(0, 0), At(0, 0), false, false, false));
    EXPECT_EQ(Occupied(1), 1);

    // The curve's record moved onto the first offset, then an empty record there: the
    // curve is placed, and the empty record replaces nothing.
    std::string twice = block;
    CellHead moved = curve;
    // Both records now name column 0, so the straight and the curve compete for it and the later
    // one wins. Column 1 is left without a record, which is why one cell is occupied at the end.
    moved.column = 0;
    PutRecordHead(twice, second, moved);
    twice.append(CellHead::kSize, '\0');
    PutRecordHead(twice, twice.size() - CellHead::kSize, CellHead{});
    EXPECT_TRUE(Archive::UnArchiveTrackArea(twice, 2, At(0, 0), At(1, 0), false, false, false));
    const CTrackItem* placed = CTrackItem::FindTrackCell(2, At(0, 0));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetLineItem(0, LineItem::kLineNone)->GetRailType(), kRailQuarterCurve);
    EXPECT_EQ(Occupied(2), 1);
}

TEST_F(TrackBlockTest, TheSelectionPictureOutlinesEachCellAndDrawsItsPicture) {
    C3DObjectUtil::RegisterWithUtil();
    std::string png = SquarePng(40, 40, 10);
    Cell(0, 5, 5)->SetImage(png);
    std::string picture;
    Archive::ArchiveSelectedTrackImage(picture);
    EXPECT_TRUE(picture.empty()) << "nothing selected";
    // Two cells side by side, the left one empty, make a picture of 2 * 40 by 40 pixels.
    CTrackItem::SetSelectTrack(0, At(4, 5), At(5, 5));
    Archive::ArchiveSelectedTrackImage(picture);
    ASSERT_FALSE(picture.empty());
    Handle handle = nullptr;
    PtrToHand(picture.data(), &handle, SInt32(picture.size()));
    GWorldPtr image = nullptr;
    pictH2GWorld(handle, &image, nullptr, 32);
    // The handle is needed only while the picture is drawn; the image is released separately by
    // DisposeOP once its pixels have been read.
    DisposeHandle(handle);
    ASSERT_NE(image, nullptr);
    Rect bounds;
    GetPortBounds(image, &bounds);
    EXPECT_EQ(bounds.right, 80);
    EXPECT_EQ(bounds.bottom, 40);
    PixMapHandle pm = GetGWorldPixMap(image);
    const auto pixel = [&](SInt16 h, SInt16 v) {
        // At 32 bits a pixel takes 4 bytes, and rows are found by the row bytes of the pixmap
        // rather than by its width. The mask drops the top byte, leaving red, green and blue.
        return LoadPixelWord(GetPixBaseAddr(pm) + v * GetPixRowBytes(pm) + h * 4, 4) & 0xFFFFFF;
    };
    EXPECT_EQ(pixel(0, 0), 0xA0A0A0u) << "outline";
    EXPECT_EQ(pixel(20, 20), 0xFFFFFFu) << "an empty cell";
    // x = 60 is 20 pixels into the second cell, inside the black square; x = 45 is only 5 pixels
    // in and still shows white.
    EXPECT_EQ(pixel(60, 20), 0x000000u) << "the cell's picture";
    EXPECT_EQ(pixel(45, 20), 0xFFFFFFu);
    DisposeOP(image);

    // Past 819 cells a side a picture's 16-bit frame would overflow: no picture.
    CTrackItem::SetSelectTrack(0, At(0, 0), At(819, 0));
    Archive::ArchiveSelectedTrackImage(picture);
    EXPECT_TRUE(picture.empty());
}

} // namespace
