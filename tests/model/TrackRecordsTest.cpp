// Track cells in the layout file: the exact bytes of a cell record, the reading rules of
// its parts, damaged records, cells off the grid the file declares, and a layout with
// track on every level that loads back and saves to the bytes it came from.
#include "items3d/C3DObjectUtil.h"
#include "model/CImageItem.h"
#include "model/CTrackStructureItem.h"
#include "model/CVantorelDocument.h"
#include "tests/model/DocumentFixture.h"
#include "tests/model/TestBytes.h"
#include "tests/model/TrackFixture.h"
#include "util/CPng.h"

#include <random>

namespace {

using Doc = CVantorelDocument;
using Control = CTrackControlItem;

// Records are built by hand as bytes, read into the global cell maps and compared with what the
// model writes back. The small builders nest: line, structure and control parts follow a cell head
// that holds their offsets, and a chunk wraps the records. Later tests go through whole files: a
// layout is built, saved, cleared, loaded and saved again, and equal bytes prove that nothing was
// lost. Cells outlive the document object's reset in the base tear-down, so they are deleted here
// before the leak checks.
class TrackRecordsTest : public DocumentFixture {
protected:
    void TearDown() override {
        DocumentFixture::TearDown();
        CTrackItem::DisposeAllCTrackItem();
        EXPECT_TRUE(LineItem::GetLineItemMap().empty());
        EXPECT_TRUE(Control::GetCTrackControlItemMap().empty());
    }
};

TrackCell At(SInt16 column, SInt16 row) {
    TrackCell cell;
    cell.column = column;
    cell.row = row;
    return cell;
}

CTrackItem* Cell(SInt32 level, SInt16 column, SInt16 row) {
    return CTrackItem::CreateCTrackItem(At(column, row), level);
}

Rect Frame(SInt16 top, SInt16 left, SInt16 bottom, SInt16 right) {
    Rect r;
    r.top = top, r.left = left, r.bottom = bottom, r.right = right;
    return r;
}

// The chunk around records.
std::string ChunkOf(const std::string& records) {
    // The length counts the 24 bytes of the head too: 4 for the tag, 4 for the length and 16
    // zeros.
    return "TrkD" + Be32(UInt32(24 + records.size())) + Zeros(16) + records;
}

// The grid the chunks are read into: the largest a layout can have.
constexpr SInt32 kGrid = CVantorelDocument::kMaxGridSize;

bool ReadChunk(const std::string& chunk) {
    return CTrackItem::UnArchiveAll(chunk.data(), SInt32(chunk.size()), kGrid, kGrid);
}

// The head of a 'TrkP' record with its part offsets.
std::string CellHead(UInt32 length, UInt32 lines, UInt32 picture, UInt32 structure,
                     UInt32 controls, SInt32 level, SInt16 column, SInt16 row, SInt32 depth) {
    // The head is 52 bytes long, which is why the lines part starts at 52 in these tests. Offsets
    // count from the start of the record, and two equal offsets mean that the part between them is
    // absent. The numbers are written as given, so a test can also pass false ones.
    return "TrkP" + Be32(length) + Be32(lines) + Be32(picture) + Be32(structure) +
           Be32(controls) + Be32(UInt32(level)) + Be16(UInt16(column)) + Be16(UInt16(row)) +
           Be32(UInt32(depth)) + Zeros(16);
}

// A 'trck' part of one rail line between two points.
std::string TwoPointLines(SInt32 x0, SInt32 y0, SInt32 x1, SInt32 y1) {
    // The part takes 64 bytes: 28 for its head with the line count, 20 for the line's head with
    // its point count and kind, and 16 for the two points.
    return "trck" + Be32(64) + Be32(1) + Zeros(16) + Be32(2) + Be32(1) + Zeros(12) +
           Be32(UInt32(x0)) + Be32(UInt32(y0)) + Be32(UInt32(x1)) + Be32(UInt32(y1));
}

// A 'trck' part of one line from (0,20) to (40,20) of the kind.
std::string StraightLines(UInt32 kind) {
    std::string lines = TwoPointLines(0, 20, 40, 20);
    // The line's kind stands at byte 32, after the 28-byte head and the 4-byte point count.
    lines.replace(32, 4, Be32(kind));
    return lines;
}

TEST_F(TrackRecordsTest, ACellRecordIsWrittenExactly) {
    CTrackItem* item = Cell(2, 3, 4);
    item->SetElevatedTrackDepth(1);
    std::vector<Pt> line = Ends(0, 20, 40, 20);
    item->GetCTrack()->AppnedPtList(line, LineItem::kLineRail);
    auto* structure = new CTrackStructureItem(CTrackStructureItem::kStructureBuiltin2, item, "Ab");
    structure->SetFrame(Frame(1, 2, 3, 4));
    item->SetTrackStructureItem(structure);
    item->AppnedTrackControl(Control::kStopper);
    item->HasStopper();
    Control* stopper = item->HasControl(Control::kStopper);
    stopper->SetControlValue(5); // a held vehicle is not written
    stopper->SetControlTimeSeconds(9);

    const std::string lines = StraightLines(1);
    // The name follows a 28-byte head, hence the 28 as its offset. Its two letters have no
    // terminator and bring the part to 30 bytes.
    const std::string tkSt = "tkSt" + Be32(30) + Be32(201) + Be16(1) + Be16(2) + Be16(3) +
                             Be16(4) + Be32(28) + Zeros(4) + "Ab";
    // The count and the entry size come first, 8 bytes, then one 56-byte entry. The value 5 set
    // above appears as 0, while the time of 9 seconds is kept.
    const std::string controls = Be32(1) + Be32(56) + "tkOp" + Be32(56) + Be32(303) + Be16(12) +
                                 Be16(32) + Be16(28) + Be16(40) + Be32(0) + Zeros(4) + Be32(0) +
                                 Be32(9) + Zeros(20);
    // No picture was set, so the picture and the structure share the offset 52 + 64 = 116. The
    // controls start at 116 + 30 = 146, and the record is 146 + 64 = 210 bytes long.
    const UInt32 picture = 52 + 64;
    const std::string expected =
        CellHead(UInt32(picture + tkSt.size() + controls.size()), 52, picture, picture,
                 UInt32(picture + tkSt.size()), 2, 3, 4, 1) +
        lines + tkSt + controls;
    std::string bytes;
    item->Archive(bytes);
    EXPECT_EQ(bytes, expected);

    std::string chunk;
    CTrackItem::ArchiveAll(chunk);
    EXPECT_EQ(chunk, ChunkOf(expected));
}

TEST_F(TrackRecordsTest, AnEmptyChunkIsTwentyFourBytesAndReadsAsNothing) {
    Cell(0, 1, 1); // empty cells are not written
    std::string chunk;
    CTrackItem::ArchiveAll(chunk);
    EXPECT_EQ(chunk, ChunkOf(""));
    EXPECT_TRUE(ReadChunk(chunk));
    // One byte less than the 24-byte head is refused, even though the chunk holds no record.
    EXPECT_FALSE(CTrackItem::UnArchiveAll(chunk.data(), SInt32(chunk.size()) - 1, kGrid, kGrid));
}

TEST_F(TrackRecordsTest, ReadingRulesOfTheParts) {
    const std::string lines = StraightLines(0); // kind 0 is read as rail
    const UInt32 end = 52 + 64;
    // The depth of 3 is there to be ignored, since this record belongs to level 0. The structure
    // and control offsets equal the record's length, which marks these parts as absent.
    const std::string level0 = CellHead(end, 52, end, end, end, 0, 1, 1, 3) + lines;
    // An offset of 0 also means that the part is absent.
    const std::string twice = CellHead(end, 52, end, 0, 0, 2, 1, 1, 2) + lines;
    // A type-200 structure stands in its default frame; 201 keeps its own.
    const std::string tkSt200 = "tkSt" + Be32(28) + Be32(200) + Be16(5) + Be16(5) + Be16(9) +
                                Be16(9) + Be32(0) + Zeros(4);
    const std::string withStructure =
        CellHead(end + 28, 52, end, end, 0, 1, 2, 2, 0) + lines + tkSt200;

    // Both cells exist before the reading, and their pointers are used after it. A record for an
    // existing cell must fill that cell and not replace it.
    CTrackItem* ground = Cell(0, 1, 1);
    ground->AppnedTrackControl(Control::kSignal);
    CTrackItem* raised = Cell(2, 1, 1);
    const std::string chunk = ChunkOf(level0 + twice + twice + withStructure);
    ASSERT_TRUE(ReadChunk(chunk));

    EXPECT_EQ(ground->GetElevatedTrackDepth(), 0) << "a level-0 record keeps the depth";
    EXPECT_TRUE(ground->HasSignal()) << "no controls part: the controls stay";
    ASSERT_EQ(ground->GetLineCount(), 1);
    EXPECT_TRUE(ground->GetLineItem(0, LineItem::kLineNone)->IsRailType());
    EXPECT_EQ(raised->GetElevatedTrackDepth(), 2);
    EXPECT_EQ(raised->GetLineCount(), 1) << "the second record refills the same cell";
    CTrackItem* built = CTrackItem::FindTrackCell(1, At(2, 2));
    ASSERT_NE(built, nullptr);
    Rect frame;
    built->GetCTrackStructureItem()->GetFrame(frame);
    EXPECT_EQ(frame.bottom, 39);
    EXPECT_EQ(frame.right, 28);
}

TEST_F(TrackRecordsTest, APictPictureBecomesAnImageAndIsWrittenBackAsRead) {
    C3DObjectUtil::RegisterWithUtil();
    // A real image is needed here, because the picture is converted and later decoded; the short
    // byte string used in other tests would not do.
    const std::string png = SquarePng(8, 6, 2);
    std::string pict;
    ASSERT_TRUE(CPng::Png2Pict(png.data(), SInt32(png.size()), pict));
    const UInt32 picture = 52 + 64;
    const auto end = UInt32(picture + pict.size());
    const std::string chunk =
        ChunkOf(CellHead(end, 52, picture, end, end, 0, 1, 1, 0) + StraightLines(1) + pict);
    ASSERT_TRUE(ReadChunk(chunk));
    CImageItem* image = CTrackItem::FindTrackCell(0, At(1, 1))->GetCImageItem();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->GetImage(), nullptr);
    ASSERT_NE(image->GetMask(), nullptr);
    std::string saved;
    CTrackItem::ArchiveAll(saved);
    // An unchanged picture goes back byte for byte as it was read. Encoding it anew could give
    // other bytes and change a file that was only opened and saved.
    EXPECT_EQ(saved, chunk);
    // Once the pixels change, the bytes that were read no longer match them, so the next save has
    // to encode the picture again.
    image->Reverse_H();
    CTrackItem::ArchiveAll(saved);
    EXPECT_NE(saved.find("\x89PNG"), std::string::npos) << "a changed picture is saved as PNG";
}

TEST_F(TrackRecordsTest, DamagedRecordsAreLeftOutAndReported) {
    const std::string lines = StraightLines(1);
    const UInt32 end = 52 + 64;
    const std::string onePoint =
        "trck" + Be32(48) + Be32(1) + Zeros(16) + Be32(1) + Be32(1) + Zeros(12) + Be32(0) + Be32(20);
    struct Case {
        const char* what;
        std::string record;
    };
    // The reader must reject each record on its own, so a chunk holds just one. Level 7 and column
    // 1200 fit their fields and are wrong only by value; the control list announces three entries
    // but carries one.
    const Case cases[] = {
        {"lines offset past the record", CellHead(end, 300, end, end, end, 0, 1, 1, 0) + lines},
        {"offsets out of order", CellHead(end, 52, 60, 56, end, 0, 1, 1, 0) + lines},
        {"level outside 0 to 4", CellHead(end, 52, end, end, end, 7, 1, 1, 0) + lines},
        {"cell outside the grid", CellHead(end, 52, end, end, end, 0, 1200, 1, 0) + lines},
        {"negative cell", CellHead(end, 52, end, end, end, 0, -3, 1, 0) + lines},
        {"a line of one point", CellHead(52 + 48, 52, 100, 100, 100, 0, 1, 1, 0) + onePoint},
        // Coordinates outside 16 bits would overflow the shape rules and the routing.
        {"a coordinate near 2^31",
         CellHead(end, 52, end, end, end, 0, 1, 1, 0) + TwoPointLines(0x7FFFFFFF, 20, 40, 20)},
        {"a coordinate near -2^31",
         CellHead(end, 52, end, end, end, 0, 1, 1, 0) + TwoPointLines(0, 20, 40, INT32_MIN)},
        {"a coordinate just past 16 bits",
         CellHead(end, 52, end, end, end, 0, 1, 1, 0) + TwoPointLines(-32768, 20, 40, 20)},
        {"more controls than fit",
         CellHead(end + 8 + 56, 52, end, end, end, 0, 1, 1, 0) + lines + Be32(3) + Be32(56) +
             "tkOp" + Be32(56) + Be32(302) + Zeros(44)},
    };
    for (const Case& c : cases) {
        // Cells left by the row before would otherwise be found by the loop below and blamed on
        // this row.
        CTrackItem::DisposeAllCTrackItem();
        const std::string chunk = ChunkOf(c.record);
        EXPECT_FALSE(ReadChunk(chunk)) << c.what;
        // A refused record may still have made a cell. What matters is that a line left in the
        // maps has at least two points, which code using its first and last point relies on.
        for (SInt32 level = 0; level < CTrackItem::kLevelCount; ++level)
            for (const auto& entry : *CTrackItem::GetTrackCellMap(level))
                for (LineItem* line : *entry.second->GetLineItemList())
                    EXPECT_GE(line->GetPtList().size(), 2u) << c.what;
    }
    // The 16-bit range itself is read.
    CTrackItem::DisposeAllCTrackItem();
    // The accepted range is symmetric: -32767 and 32767 are read, while -32768 is refused in the
    // table above.
    const std::string edge =
        ChunkOf(CellHead(end, 52, end, end, end, 0, 1, 1, 0) + TwoPointLines(-32767, 20, 32767, 20));
    EXPECT_TRUE(ReadChunk(edge));
    EXPECT_EQ(CTrackItem::FindTrackCell(0, At(1, 1))->GetLineCount(), 1);
    CTrackItem::DisposeAllCTrackItem();
    EXPECT_TRUE(LineItem::GetLineItemMap().empty()) << "no cell outside the maps was made";
}

// Builds a layout with track on every level: the six shapes, every line kind, a picture,
// structures and every control type.
void BuildTrackLayout() {
    // The positions form a plan that later checks rely on: shapes in row 0, then in row 1 the line
    // kinds, the picture and the structures in columns 2 to 4, and one control per row in column 1
    // from row 2 down. Moving a cell means changing those checks as well.
    for (int shape = kTrackStraight; shape <= kTrackDiagonal; ++shape)
        Cell(0, SInt16(shape), 0)->InitTrackRail(static_cast<eTrackType>(shape));
    CTrackItem* kinds = Cell(0, 0, 1);
    const LineItem::eLineItemType lineKinds[] = {
        LineItem::kLineRoad, LineItem::kLineBallastRoad, LineItem::kLineRoadOther,
        LineItem::kLineMonorailStraddle, LineItem::kLineMonorailSuspended};
    for (LineItem::eLineItemType kind : lineKinds) kinds->AppnedTrackRail(kTrackStraight, kind);
    const std::string png = PngBytes('p');
    Cell(0, 1, 1)->SetImage(const_cast<std::string&>(png));
    const CTrackStructureItem::eStructureType structures[] = {
        CTrackStructureItem::kStructureBuiltin1, CTrackStructureItem::kStructureBuiltin2,
        CTrackStructureItem::kStructure3DItem};
    SInt16 column = 2;
    for (auto type : structures) {
        CTrackItem* cell = Cell(0, column++, 1);
        cell->InitTrackRail(kTrackStraight);
        auto* structure = new CTrackStructureItem(
            type, cell, type == CTrackStructureItem::kStructure3DItem ? "House" : nullptr);
        if (type == CTrackStructureItem::kStructureBuiltin2) structure->SetFrame(Frame(3, 4, 30, 31));
        cell->SetTrackStructureItem(structure);
    }
    SInt16 row = 2;
    // The loop needs the control types to have consecutive values, since each one is cast and the
    // control it creates is used without a null check.
    for (UInt32 type = Control::kSwitch; type <= Control::kBridgeStand6; ++type) {
        CTrackItem* cell = Cell(0, 1, row++);
        cell->InitTrackRail(kTrackQuarterCurve);
        cell->AppnedTrackControl(static_cast<Control::eControlType>(type));
        Control* control = cell->HasControl(static_cast<Control::eControlType>(type));
        control->SetFrame(Frame(1, 2, 11, 12));
        // All controls get 1, so that the loading test can tell which types keep their value: the
        // switch comes back with 1, the signal with 0.
        control->SetControlValue(1);
        // Each type gets its own time, for example 3 for type 303, so mixed-up records would show
        // in the saved bytes.
        control->SetControlTimeSeconds(SInt32(type) - 300);
    }
    for (SInt32 level = 1; level < CTrackItem::kLevelCount; ++level) {
        CTrackItem* cell = Cell(level, 4, 4);
        cell->InitTrackRail(kTrackStraight);
        // The depth differs per level so that a swap is noticed: level 3 gets 2, the number
        // checked after loading.
        cell->SetElevatedTrackDepth(level - 1);
    }
    // Numbering comes last, when all controls exist.
    Control::ReCalcControlIndexNumber();
}

TEST_F(TrackRecordsTest, ALayoutWithTrackLoadsBackAndSavesToTheSameBytes) {
    Doc& doc = *Doc::CreateCVantorelDocument(20, 20);
    BuildTrackLayout();
    const std::string saved = SavedBytes(doc, "track.vn2");

    // The new document empties the cell maps; without it the checks below could pass on cells that
    // were never read from the file.
    doc.New(0, 0);
    EXPECT_EQ(CTrackItem::GetTrackCellCount(0), 0);
    ASSERT_TRUE(doc.LoadFile(PathOf("track.vn2").c_str(), nullptr));
    EXPECT_FALSE(doc.IsPartiallyLoaded());
    EXPECT_EQ(CTrackItem::GetMaxExsistLevel(), 4);
    EXPECT_EQ(CTrackItem::FindTrackCell(3, At(4, 4))->GetElevatedTrackDepth(), 2);
    const Control* sw = CTrackItem::FindTrackCell(0, At(1, 2))->HasControl(Control::kSwitch);
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->GetControlValue(), 1) << "a switch keeps its position";
    EXPECT_EQ(sw->GetControlIndexNumber(), 1);
    EXPECT_EQ(CTrackItem::FindTrackCell(0, At(1, 3))->HasControl(Control::kSignal)->GetControlValue(), 0);
    std::string png;
    CTrackItem::FindTrackCell(0, At(1, 1))->GetCImageItem()->GetPNGData(png);
    EXPECT_EQ(png, PngBytes('p'));
    EXPECT_STREQ(CTrackItem::FindTrackCell(0, At(4, 1))->GetCTrackStructureItem()->Get3DItemObjectName(),
                 "House");
    // The single checks above cover a few fields. Comparing the whole file also catches a change
    // in one that none of them looks at.
    EXPECT_EQ(SavedBytes(doc, "again.vn2"), saved);
}

// A cell outside the grid its file declares would stand where no view shows it and no
// command reaches it: it is left out, the load is partial and a save no longer holds it.
TEST_F(TrackRecordsTest, CellsOffTheDeclaredGridAreLeftOutAndMarkThePartialLoad) {
    Doc& doc = *Doc::CreateCVantorelDocument(30, 20);
    // The grid has columns 0 to 29 and rows 0 to 19, so (29, 19) is the last cell inside, and (30,
    // 0) and (0, 20) are the first ones outside in each direction.
    const TrackCell inside[] = {At(0, 0), At(29, 19)};
    const TrackCell outside[] = {At(30, 0), At(0, 20), At(140, 0)};
    for (const TrackCell& cell : inside)
        Cell(0, cell.column, cell.row)->InitTrackRail(kTrackStraight);
    // The model itself accepts these cells and the save writes them; the grid is checked when the
    // file is read.
    for (const TrackCell& cell : outside)
        Cell(0, cell.column, cell.row)->InitTrackRail(kTrackStraight);
    SavedBytes(doc, "past.vn2");

    doc.New(0, 0);
    // Left-out cells don't make the load fail. It returns true, and only the partial flag tells
    // that something is missing.
    ASSERT_TRUE(doc.LoadFile(PathOf("past.vn2").c_str(), nullptr));
    EXPECT_TRUE(doc.IsPartiallyLoaded());
    for (const TrackCell& cell : inside)
        EXPECT_NE(CTrackItem::FindTrackCell(0, cell), nullptr) << cell.column;
    for (const TrackCell& cell : outside)
        EXPECT_EQ(CTrackItem::FindTrackCell(0, cell), nullptr) << cell.column;
    SavedBytes(doc, "saved.vn2");
    doc.New(0, 0);
    ASSERT_TRUE(doc.LoadFile(PathOf("saved.vn2").c_str(), nullptr));
    // The second file holds just the two inner cells, so it loads completely.
    EXPECT_FALSE(doc.IsPartiallyLoaded());
    EXPECT_EQ(CTrackItem::GetTrackCellCount(0), 2);
}

// Mutated and cut track chunks: loading never crashes or hangs, and whatever was loaded
// saves, loads and saves again to the same bytes.
TEST_F(TrackRecordsTest, MutatedTrackChunksLoadSafelyAndSaveStably) {
    constexpr int kRounds = 120;
    // The track chunk starts right after the document's info header.
    constexpr std::size_t kTrkD = Doc::CVantorelDocumentInfoHeader::kSize;
    // Zero, sizes that occur in the records such as 24, 28, 52 and 56, and values around the
    // signed and unsigned limits, where sums of offsets and lengths may overflow.
    const UInt32 awkward[] = {0, 1, 2, 7, 8, 19, 20, 24, 28, 52, 56, 1000, 0x7FFF, 0x8000,
                              0xFFFF8000, 0x7FFFFFFE, 0x7FFFFFFF, 0x80000000, 0x80000001,
                              0xFFFFFFFF};
    Doc& doc = *Doc::CreateCVantorelDocument(20, 20);
    BuildTrackLayout();
    const std::string base = SavedBytes(doc, "base.vn2");
    // The chunk's length is a big-endian number in its bytes 4 to 7. Only the lower two bytes are
    // read, so the layout's track chunk must stay below 65536 bytes.
    const std::size_t chunkEnd = kTrkD + ((UInt8(base[kTrkD + 6]) << 8) | UInt8(base[kTrkD + 7]));

    int partial = 0;
    std::mt19937 random(20261214);
    auto below = [&](std::size_t n) {
        // The count must be at least 1, because 0 - 1 wraps to the largest size.
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    for (int round = 0; round < kRounds; ++round) {
        std::string bytes = base;
        // Positions start 24 bytes into the chunk, so its tag and length stay intact and the
        // reader gets as far as the records.
        const std::size_t at = kTrkD + 24 + below(chunkEnd - kTrkD - 24);
        switch (round % 3) {
        case 0:
            // One to six bytes change. The mask runs from 1 to 255 and is never 0, so each flip
            // alters the byte it hits.
            for (int flips = 1 + int(below(6)); flips > 0; --flips)
                bytes[kTrkD + 24 + below(chunkEnd - kTrkD - 24)] ^= char(1 + below(255));
            break;
        // The number lands on any byte, not only on field borders, so it can also spread over two
        // neighbouring fields.
        case 1: bytes.replace(at, 4, Be32(awkward[below(std::size(awkward))])); break;
        // The cut leaves a chunk whose length promises more than the file holds, and drops all
        // that follows it.
        default: bytes.resize(at); break;
        }
        WriteBytes("mutated.vn2", bytes);
        doc.New(0, 0);
        // Damage inside the chunk must not refuse the whole file; it may only make the load
        // partial.
        ASSERT_TRUE(doc.LoadFile(PathOf("mutated.vn2").c_str(), nullptr)) << round;
        partial += doc.IsPartiallyLoaded() ? 1 : 0;
        // The mutated bytes can't be the reference, because the reader may have dropped parts of
        // them. The first save is what the model made of the damage, and from there on the bytes
        // must no longer change.
        const std::string first = SavedBytes(doc, "first.vn2");
        doc.New(0, 0);
        ASSERT_TRUE(doc.LoadFile(PathOf("first.vn2").c_str(), nullptr)) << round;
        EXPECT_FALSE(doc.IsPartiallyLoaded()) << round;
        EXPECT_EQ(SavedBytes(doc, "second.vn2"), first) << round;
    }
    // More than 30 of the 120 rounds have to end in a partial load. Otherwise the mutations would
    // mostly hit harmless bytes and the test would prove little.
    EXPECT_GT(partial, kRounds / 4) << "the mutations reach the readers' checks";
}

} // namespace
