// TrackFixture: builders of point lists and cells, and a tear-down that checks leaks.
#include "tests/model/TrackFixture.h"

#include "model/CTrackControlItem.h"
#include "model/LineItem.h"
#include "tests/support/TestGWorld.h"
#include "util/CPng.h"

// Short builders turn coordinates into point lists, PNG bytes and cells with lines, and a
// recording hook counts what the model asks of its panes. Cells come from the model's global maps
// and are not owned by the test that asked for them. The tear-down therefore empties these maps
// and then checks that lines, controls and flight paths went with the cells.
std::vector<Pt> Points(std::initializer_list<std::pair<SInt32, SInt32>> coords) {
    std::vector<Pt> list;
    for (const auto& c : coords) list.emplace_back(c.first, c.second);
    return list;
}

std::vector<Pt> Ends(SInt32 ax, SInt32 ay, SInt32 bx, SInt32 by) {
    return Points({{ax, ay}, {bx, by}});
}

std::string PngBytes(char tag) {
    // The signature is followed by the tag and seven zero bytes, 16 in all. This is no decodable
    // image; it suits tests that only need the bytes kept as given.
    return std::string("\x89PNG\r\n\x1a\n", 8) + tag + std::string(7, '\0');
}

std::string SquarePng(SInt16 width, SInt16 height, SInt16 inset) {
    constexpr UInt32 kWhite = 0x00FFFFFF;
    constexpr UInt32 kBlack = 0x00000000;
    TestGWorld image(32, width, height);
    image.Fill(kWhite);
    // The black part is the width and height less twice the inset: 8 by 6 with inset 2 gives 4 by
    // 2 pixels.
    for (SInt16 v = inset; v < height - inset; ++v)
        for (SInt16 h = inset; h < width - inset; ++h) image.Set(h, v, kBlack);
    std::string png;
    GWorldPtr world = image.World();
    EXPECT_TRUE(CPng::GWorld2Png(world, png));
    return png;
}

CTrackItemPane* RecordingPaneHook::CreateCTrackItemPane(CTrackItem*, SInt32) {
    ++created;
    // Any non-null address stands for a pane; the model never looks inside it.
    static char sPane;
    return reinterpret_cast<CTrackItemPane*>(&sPane);
}

void RecordingPaneHook::UnhiliteTrackArea(SInt32 level, Rect const& cells) {
    ++unhilited;
    unhiliteLevel = level;
    unhiliteRect = cells;
}

void TrackFixture::TearDown() {
    // The hook usually belongs to the test, so it is removed before the cells are deleted and
    // can't be called by their deletion.
    CTrackItemPaneHook::Register(nullptr);
    CTrackItem::ExecuteAutoReleaseCTrackItem();
    CTrackItem::DisposeAllCTrackItem();
    // The selection is global too and must not carry a deleted cell into the next test.
    CTrackItem::SetSelectTrack(nullptr);
    for (SInt32 level = 0; level < CTrackItem::kLevelCount; ++level)
        EXPECT_EQ(CTrackItem::GetTrackCellCount(level), 0);
    EXPECT_TRUE(LineItem::GetLineItemMap().empty());
    EXPECT_TRUE(CTrackControlItem::GetCTrackControlItemMap().empty());
    EXPECT_EQ(LineItem::GetAtiFlyPathCount(), 0u);
}

CTrackItem* TrackFixture::Cell(SInt32 level, SInt16 column, SInt16 row) {
    TrackCell cell;
    cell.column = column;
    cell.row = row;
    return CTrackItem::CreateCTrackItem(cell, level);
}

CTrackItem* TrackFixture::CellWith(SInt16 column, std::initializer_list<std::vector<Pt>> lines,
                                   LineItem::eLineItemType kind) {
    CTrackItem* item = Cell(0, column, 0);
    // Elements of an initializer_list are const, so each list is copied to hand over one that may
    // be changed.
    for (std::vector<Pt> list : lines) item->GetCTrack()->AppnedPtList(list, kind);
    return item;
}
