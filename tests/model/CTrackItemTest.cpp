// Track cells: registries and level counts, deferred deletion, selection, heights,
// pictures, pane calls, copying, appending and moving a cell.
#include "model/CImageItem.h"
#include "model/CRendererHook.h"
#include "model/CTrackStructureItem.h"
#include "model/CTrainItem.h"
#include "model/CVantorelDocument.h"
#include "tests/model/TrackFixture.h"

namespace {

// The tests drive track cells through registries that outlive a single call: one cell map per
// level, the set of living cells, the queue of cells awaiting deletion, the selection, and the
// hooks for panes and renderer. The fixture's Cell(level, column, row) hands back the cell at that
// place and makes it when there is none, so one test can name a cell repeatedly. Tests that move
// or queue a cell then run the idle pass or a level disposal by hand, because that is the step
// where a stale pointer would show.
class CTrackItemTest : public TrackFixture {};

TrackCell At(SInt16 column, SInt16 row) {
    TrackCell cell;
    cell.column = column;
    cell.row = row;
    return cell;
}

TEST_F(CTrackItemTest, ACellHoldsOneItemPerLevel) {
    CTrackItem* first = Cell(1, 5, 6);
    EXPECT_EQ(Cell(1, 5, 6), first);
    EXPECT_EQ(CTrackItem::GetTrackCellCount(1), 1);
    // The column fills the upper 16 bits and the row the lower 16, so column 5, row 6 gives
    // 0x00050006.
    EXPECT_EQ(At(5, 6).Key(), 0x00050006u);

    // Built directly at an occupied cell: alive, but not in the map.
    auto* second = new CTrackItem(At(5, 6), 1);
    // Lookup by pointer searches the living cells, while lookup by level and place searches the
    // level's map. The second cell is found by the first way and not by the other.
    EXPECT_EQ(CTrackItem::FindTrackCell(second), second);
    EXPECT_EQ(CTrackItem::FindTrackCell(1, At(5, 6)), first);
    delete second;
    // The destructor must not erase the map entry by key alone: that would drop the first cell,
    // which still owns the place.
    EXPECT_EQ(CTrackItem::FindTrackCell(1, At(5, 6)), first);
    EXPECT_EQ(CTrackItem::GetTrackCellCount(1), 1);

    // Off the grid or off the levels: alive, in no map.
    auto* pasted = new CTrackItem(At(1000, 2), 0);
    auto* palette = new CTrackItem(At(0, 0), CTrackItem::kPaletteLevel);
    EXPECT_EQ(CTrackItem::GetTrackCellCount(0), 0);
    // A level outside the range gives null from both lookups, so callers need no range check of
    // their own.
    EXPECT_EQ(CTrackItem::FindTrackCell(7, At(0, 0)), nullptr);
    EXPECT_EQ(CTrackItem::GetTrackCellMap(5), nullptr);
    delete pasted;
    delete palette;
}

TEST_F(CTrackItemTest, HighestOccupiedLevel) {
    // Zero means either no cells at all or cells on level 0 alone; the result cannot tell the two
    // apart.
    EXPECT_EQ(CTrackItem::GetMaxExsistLevel(), 0);
    Cell(0, 1, 1);
    EXPECT_EQ(CTrackItem::GetMaxExsistLevel(), 0);
    Cell(3, 1, 1);
    Cell(4, 2, 2);
    // Levels 0, 3 and 4 are occupied, and the answer is the highest of them, not their number:
    // gaps do not matter.
    EXPECT_EQ(CTrackItem::GetMaxExsistLevel(), 4);
    CTrackItem::DisposeAllCTrackItem(4, false);
    EXPECT_EQ(CTrackItem::GetMaxExsistLevel(), 3);
}

TEST_F(CTrackItemTest, DisposingEmptyCellsKeepsThoseWithTrack) {
    CTrackItem* structureOnly = Cell(2, 1, 1);
    structureOnly->SetTrackStructureItem(
        new CTrackStructureItem(CTrackStructureItem::kStructureBuiltin1, structureOnly, nullptr));
    // A structure does not count as content. This cell therefore goes in the disposal below, while
    // the one with a rail stays.
    EXPECT_TRUE(structureOnly->IsEmpty());
    Cell(2, 2, 1)->InitTrackRail(kTrackStraight);
    CTrackItem::DisposeAllCTrackItem(2, true);
    EXPECT_EQ(CTrackItem::GetTrackCellCount(2), 1);
    EXPECT_EQ(CTrackItem::FindTrackCell(2, At(1, 1)), nullptr);
}

TEST_F(CTrackItemTest, DeferredDeletionSkipsItemsDeletedMeanwhile) {
    CTrackItem* item = Cell(0, 1, 1);
    CTrackItem::AddAutoReleaseCTrackItem(item);
    CTrackItem::AddAutoReleaseCTrackItem(item);
    // Queuing the same cell twice leaves one entry, so the idle pass cannot delete it a second
    // time.
    EXPECT_EQ(CTrackItem::GetAutoReleaseCount(), 1);
    delete item;
    // Deleting a queued cell also takes it out of the queue; otherwise the idle pass would work on
    // freed memory.
    EXPECT_EQ(CTrackItem::GetAutoReleaseCount(), 0);
    EXPECT_FALSE(CTrackItem::ExecuteAutoReleaseCTrackItem());

    CTrackItem* queued = Cell(0, 2, 2);
    CTrackItem::AddAutoReleaseCTrackItem(queued);
    // The result is true when the pass deleted something. An empty queue, or one whose cell has
    // content again, gives false.
    EXPECT_TRUE(CTrackItem::ExecuteAutoReleaseCTrackItem());
    EXPECT_EQ(CTrackItem::FindTrackCell(0, At(2, 2)), nullptr);

    // A queued cell that was filled again before the idle pass keeps its content.
    CTrackItem* refilled = Cell(0, 3, 3);
    CTrackItem::AddAutoReleaseCTrackItem(refilled);
    refilled->InitTrackRail(kTrackStraight);
    EXPECT_FALSE(CTrackItem::ExecuteAutoReleaseCTrackItem());
    EXPECT_EQ(CTrackItem::FindTrackCell(0, At(3, 3)), refilled);
}

// A moved cell is queued; when the level's empty cells are disposed before the idle task
// runs, a new cell may reuse its address. The idle task must not delete the new cell.
TEST_F(CTrackItemTest, ACellMadeAfterAQueuedOneWasDisposedSurvivesTheIdleTask) {
    CTrackItem* source = Cell(0, 1, 1);
    source->InitTrackRail(kTrackStraight);
    CTrackItem* destination = Cell(0, 2, 1);
    destination->MoveTrack(source);
    ASSERT_TRUE(CTrackItem::IsAutoReleaseCTrackItem(source));
    // The move emptied the source, so this disposal deletes it and its queue entry with it, while
    // the destination survives because it holds the rail.
    CTrackItem::DisposeAllCTrackItem(0, true);
    ASSERT_EQ(CTrackItem::FindTrackCell(0, At(1, 1)), nullptr);
    EXPECT_EQ(CTrackItem::GetAutoReleaseCount(), 0);

    // Twenty cells, columns 10 to 29, make it likely that one lands on the freed address. Reuse is
    // up to the allocator, so the test also checks above that the queue is empty.
    std::vector<CTrackItem*> fresh;
    for (SInt16 column = 10; column < 30; ++column) fresh.push_back(Cell(0, column, 1));
    EXPECT_FALSE(CTrackItem::ExecuteAutoReleaseCTrackItem());
    for (CTrackItem* item : fresh) EXPECT_EQ(CTrackItem::FindTrackCell(item), item);
}

TEST_F(CTrackItemTest, SelectionOfARectangle) {
    CTrackItem* corner = Cell(2, 3, 4);
    // The corners may come in any order and both belong to the selection: columns 3 to 5 and rows
    // 4 to 9 make 3 * 6 = 18.
    CTrackItem::SetSelectTrack(2, At(5, 9), At(3, 4));
    // The count is of grid places, not of existing cells: at this point a single cell exists in
    // the rectangle.
    EXPECT_EQ(CTrackItem::GetSelectTrackCount(), 18);
    EXPECT_EQ(CTrackItem::GetSelectTrack(), corner);
    SInt32 level = 0;
    Rect cells;
    EXPECT_EQ(CTrackItem::GetSelectTrackRange(level, cells), 18);
    EXPECT_EQ(level, 2);
    // The range holds the last selected column and row themselves, not one past them as a pixel
    // rectangle would.
    EXPECT_EQ(cells.left, 3);
    EXPECT_EQ(cells.bottom, 9);
    // The level is not compared.
    EXPECT_TRUE(Cell(0, 4, 5)->IsSelected());
    EXPECT_FALSE(Cell(0, 6, 5)->IsSelected());

    RecordingPaneHook panes;
    CTrackItemPaneHook::Register(&panes);
    // Clearing tells the panes the old level and rectangle so they can remove the highlight. With
    // nothing selected, the second clear below makes no call and the count stays 1.
    CTrackItem::SetSelectTrack(nullptr);
    EXPECT_EQ(CTrackItem::GetSelectTrackCount(), 0);
    EXPECT_EQ(CTrackItem::GetSelectTrack(), nullptr);
    EXPECT_EQ(panes.unhilited, 1);
    EXPECT_EQ(panes.unhiliteLevel, 2);
    EXPECT_EQ(panes.unhiliteRect.right, 5);
    CTrackItem::SetSelectTrack(nullptr);
    EXPECT_EQ(panes.unhilited, 1);
}

TEST_F(CTrackItemTest, HeightsOfElevatedCells) {
    CTrackItem* item = Cell(2, 1, 1);
    EXPECT_EQ(item->GetElevatedTrackHeight(1), 5);
    unsigned char text[16] = {};
    // The text has its length in the first byte and the characters after it: 2, then '5' and 'm'.
    // The returned value is that length.
    EXPECT_EQ(item->GetElevatedTrackHeightString(text, 1), 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "5m");
    // A depth out of range is dropped, not clamped: 4 leaves the 0 in place, while 2 is taken.
    item->SetElevatedTrackDepth(4);
    EXPECT_EQ(item->GetElevatedTrackDepth(), 0);
    item->SetElevatedTrackDepth(2);
    EXPECT_EQ(item->GetElevatedTrackDepth(), 2);
    // A cell on level 0 refuses even a depth that is valid higher up.
    Cell(0, 1, 1)->SetElevatedTrackDepth(2);
    EXPECT_EQ(Cell(0, 1, 1)->GetElevatedTrackDepth(), 0);
}

TEST_F(CTrackItemTest, PicturesArePngBytes) {
    CTrackItem* item = Cell(0, 1, 1);
    item->SetPngImage("not a png", 9);
    // Bytes that are not a PNG create no picture item, so a null item reliably means that the cell
    // has no picture.
    EXPECT_EQ(item->GetCImageItem(), nullptr);
    std::string png = PngBytes('a');
    item->SetImage(png);
    ASSERT_NE(item->GetCImageItem(), nullptr);
    // Unlike a structure, a picture alone makes the cell non-empty and keeps it from being
    // disposed as an empty one.
    EXPECT_FALSE(item->IsEmpty());
    std::string out;
    item->GetCImageItem()->GetPNGData(out);
    EXPECT_EQ(out, png);
    // Refused bytes leave the earlier picture as it was, which the next read confirms.
    EXPECT_FALSE(item->GetCImageItem()->SetPNGData("junk!", 5));
    item->GetCImageItem()->GetPNGData(out);
    EXPECT_EQ(out, png);

    CTrackItem* other = Cell(0, 2, 1);
    std::string png2 = PngBytes('b');
    other->SetImage(png2);
    other->AppendImage(item); // a picture that is there stays
    other->GetCImageItem()->GetPNGData(out);
    EXPECT_EQ(out, png2);
    // Copying replaces the picture that appending left alone.
    other->CopyImage(item);
    other->GetCImageItem()->GetPNGData(out);
    EXPECT_EQ(out, png);
    CTrackItem* blank = Cell(0, 3, 1);
    blank->AppendImage(item);
    ASSERT_NE(blank->GetCImageItem(), nullptr);
}

// Counts the calls that name a place by three numbers; the two other overloads do nothing, so they
// cannot blur the count.
class CountingRenderer : public CRendererHook {
public:
    void DisposeTrackDisplayList(SInt32, SInt32, SInt32) override { ++cells; }
    void DisposeTrackDisplayList(CTrackItem*) override {}
    void DisposeTrackDisplayList() override {}
    int cells = 0;
};

TEST_F(CTrackItemTest, PaneAndRendererCallsGoThroughTheHooks) {
    CTrackItem* item = Cell(0, 1, 1);
    EXPECT_EQ(item->CreateLPane(), nullptr); // no editor: no pane
    // Without registered hooks, clearing a cell must simply run through. This call also comes
    // before the renderer is registered and so adds nothing to its count.
    item->ClearTrack();

    RecordingPaneHook panes;
    CountingRenderer renderer;
    CTrackItemPaneHook::Register(&panes);
    CRendererHook::Register(&renderer);
    ASSERT_NE(item->CreateLPane(), nullptr);
    // A cell keeps the pane it has: the second request creates no other, and the count stays 1.
    item->CreateLPane();
    EXPECT_EQ(panes.created, 1);
    item->ClearTrack();
    EXPECT_EQ(panes.iconsCleared, 1);
    EXPECT_GE(panes.refreshed, 1);
    // The renderer hears 5 * 9 = 45 calls from the one ClearTrack above. The check is exact, so a
    // change in how many places are invalidated shows here.
    EXPECT_EQ(renderer.cells, 5 * 9);
    // Every change of the picture drops the pane's decoded one.
    const int cleared = panes.iconsCleared;
    std::string png = PngBytes('a');
    item->SetImage(png);
    // The cell had no picture before, so there is no decoded one to drop and the count stands
    // still.
    EXPECT_EQ(panes.iconsCleared, cleared);
    png = PngBytes('b');
    item->SetImage(png);
    EXPECT_EQ(panes.iconsCleared, cleared + 1);
    CTrackItem* source = Cell(0, 2, 1);
    source->SetImage(png);
    item->CopyImage(source);
    item->AppendImage(source);
    // Replacing the picture gave cleared + 1, and the copy and the append add two more between
    // them.
    EXPECT_EQ(panes.iconsCleared, cleared + 3);
    // Deleting the cell disposes its pane through the hook, so the hook must still be registered
    // here.
    delete item;
    EXPECT_EQ(panes.disposed, 1);
    // The renderer is a local object; left registered, it would be called after its lifetime
    // ended.
    CRendererHook::Register(nullptr);
}

TEST_F(CTrackItemTest, CopyTakesLinesPictureStructureAndControls) {
    CTrackItem* source = Cell(1, 1, 1);
    source->InitTrackRail(kTrackQuarterCurve);
    source->SetElevatedTrackDepth(2);
    std::string png = PngBytes('c');
    source->SetImage(png);
    source->SetTrackStructureItem(
        new CTrackStructureItem(CTrackStructureItem::kStructure3DItem, source, "House"));
    source->AppnedTrackControl(CTrackControlItem::kStopper);
    source->HasControl(CTrackControlItem::kStopper)->SetControlTimeSeconds(7);

    CTrackItem* copy = Cell(1, 2, 1);
    // The straight gives the copy something to lose: one line afterwards, a quarter curve, proves
    // that copying replaces and does not add.
    copy->InitTrackRail(kTrackStraight);
    copy->CopyTrack(source);
    EXPECT_EQ(copy->GetLineCount(), 1);
    EXPECT_EQ(copy->GetLineItem(0, LineItem::kLineRail)->GetRailType(), kRailQuarterCurve);
    // Lines and controls are duplicated, not shared, so either cell can be deleted or edited
    // without touching the other.
    EXPECT_NE(copy->GetLineItem(0, LineItem::kLineRail), source->GetLineItem(0, LineItem::kLineRail));
    EXPECT_EQ(copy->GetElevatedTrackDepth(), 2);
    ASSERT_TRUE(copy->HasStructure());
    EXPECT_STREQ(copy->GetCTrackStructureItem()->Get3DItemObjectName(), "House");
    ASSERT_TRUE(copy->HasStopper());
    EXPECT_EQ(copy->HasControl(CTrackControlItem::kStopper)->GetControlTimeSeconds(), 7);
    EXPECT_NE(copy->HasControl(CTrackControlItem::kStopper),
              source->HasControl(CTrackControlItem::kStopper));
    // Copying a cell onto itself must return before the target is cleared, or the source would be
    // lost with it.
    copy->CopyTrack(copy);
    EXPECT_EQ(copy->GetLineCount(), 1);
}

TEST_F(CTrackItemTest, AppendFromACellWithoutStructureRemovesTheStructure) {
    CTrackItem* source = Cell(0, 1, 1);
    source->InitTrackRail(kTrackStraight);
    CTrackItem* target = Cell(0, 2, 1);
    target->InitTrackRail(kTrackQuarterCurve);
    target->SetTrackStructureItem(
        new CTrackStructureItem(CTrackStructureItem::kStructureBuiltin2, target, nullptr));
    // Appending merges lines but takes the structure state from the source: curve plus straight
    // make two lines, and the source's lack of a structure removes the target's.
    target->AppendTrack(source);
    EXPECT_FALSE(target->HasStructure());
    EXPECT_EQ(target->GetLineCount(), 2);
    target->AppendTrack(source); // the same straight again adds nothing
    EXPECT_EQ(target->GetLineCount(), 2);
}

TEST_F(CTrackItemTest, MoveLeavesTheSourceQueuedEmptyAndWithoutVehicles) {
    CTrackItem* source = Cell(0, 1, 1);
    source->InitTrackRail(kTrackStraight);
    auto* vehicle = new CTrainItem(source, CTrainItem::kLocomotive, "loco");
    auto* elsewhere = new CTrainItem(Cell(0, 5, 5), CTrainItem::kCar, "car");
    CTrackItem::SetSelectTrack(source);
    CTrackItem* destination = Cell(0, 2, 1);
    // The move deletes the vehicles standing on the source, ends the selection that held it and
    // queues the cell instead of deleting it, so pointers to it stay usable until the idle pass.
    destination->MoveTrack(source);
    EXPECT_EQ(destination->GetLineCount(), 1);
    EXPECT_TRUE(source->IsEmpty());
    EXPECT_TRUE(CTrackItem::IsAutoReleaseCTrackItem(source));
    // The vehicle is already gone here. The check can take such a pointer because it asks whether
    // it is registered, not what it points to.
    EXPECT_FALSE(CTrainItem::IsValidate(vehicle));
    EXPECT_TRUE(CTrainItem::IsValidate(elsewhere));
    EXPECT_EQ(CTrackItem::GetSelectTrackCount(), 0);
    EXPECT_TRUE(CTrackItem::ExecuteAutoReleaseCTrackItem());
    delete elsewhere;
}

TEST_F(CTrackItemTest, TurningACellTurnsItsLinesStructureAndControls) {
    CTrackItem* item = Cell(0, 1, 1);
    item->InitTrackRail(kTrackStraight);
    item->AppnedTrackControl(CTrackControlItem::kSwitch);
    item->SetTrackStructureItem(
        new CTrackStructureItem(CTrackStructureItem::kStructureBuiltin1, item, nullptr));
    // Rotate without an argument is a clockwise quarter turn in a cell 40 units wide: (x, y)
    // becomes (40 - y, x). The corners (0, 0) and (10, 10) go to (40, 0) and (30, 10).
    item->Rotate();
    EXPECT_EQ(item->GetLineItem(0, LineItem::kLineNone)->GetPtList().front().x, 20);
    EXPECT_EQ(item->GetLineItem(0, LineItem::kLineNone)->GetPtList().front().y, 0);
    Rect frame;
    item->HasControl(CTrackControlItem::kSwitch)->GetFrame(frame);
    EXPECT_EQ(frame.left, 30); // (0, 0, 10, 10) turned a quarter about the centre
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.right, 40);
    EXPECT_EQ(frame.bottom, 10);
    item->Reverse_H();
    item->HasControl(CTrackControlItem::kSwitch)->GetFrame(frame);
    // The mirror takes x to 40 - x, so 30 and 40 become 10 and 0. The edges are put back in order,
    // keeping left below right.
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.right, 10);
}

TEST_F(CTrackItemTest, DocumentClearLeavesNoCellLineOrControl) {
    Cell(0, 1, 1)->InitTrackRail(kTrackStraight);
    Cell(3, 1, 1)->AppnedTrackControl(CTrackControlItem::kSignal);
    CVantorelDocument document(10, 10);
    // Lines and controls go with their cells: emptying the level maps has to empty both registries
    // too, or they would keep pointers to freed objects.
    document.Clear(false);
    for (SInt32 level = 0; level < CTrackItem::kLevelCount; ++level)
        EXPECT_EQ(CTrackItem::GetTrackCellCount(level), 0);
    EXPECT_TRUE(LineItem::GetLineItemMap().empty());
    EXPECT_TRUE(CTrackControlItem::GetCTrackControlItemMap().empty());
}

} // namespace
