// Switch numbers and the automatic switch and signal of junction and crossing cells.
#include "tests/model/TrackFixture.h"

namespace {

class AutomaticControlTest : public TrackFixture {
protected:
    // A level-0 cell with a straight and a quarter curve meeting at its left side.
    static CTrackItem* JunctionCell(SInt16 column) {
        CTrackItem* cell = Cell(0, column, 0);
        cell->InitTrackRail(kTrackStraight);
        cell->AppnedTrackRail(kTrackQuarterCurve, LineItem::kLineRail);
        return cell;
    }
};

TEST_F(AutomaticControlTest, SwitchesTakeTheSmallestFreeNumbers) {
    CTrackItem* a = JunctionCell(1);
    CTrackItem* b = JunctionCell(2);
    CTrackItem* c = JunctionCell(3);
    CTrackControlItem::ReCalcControlIndexNumber();
    EXPECT_EQ(a->GetSwitchControlIndexNumber(), 1);
    EXPECT_EQ(b->GetSwitchControlIndexNumber(), 2);
    EXPECT_EQ(c->GetSwitchControlIndexNumber(), 3);
    delete b;
    CTrackItem* d = JunctionCell(4);
    CTrackControlItem::ReCalcControlIndexNumber();
    EXPECT_EQ(d->GetSwitchControlIndexNumber(), 2);
    EXPECT_EQ(CTrackControlItem::GetControlIndexNumberCount(), 3);

    CTrackControlItem* control = a->HasControl(CTrackControlItem::kSwitch);
    control->insertControlIndexNumber(-5);
    EXPECT_EQ(control->GetControlIndexNumber(), 1);
    control->insertControlIndexNumber(2); // held by d's switch
    EXPECT_EQ(control->GetControlIndexNumber(), 1);
    control->insertControlIndexNumber(0);
    EXPECT_EQ(control->GetControlIndexNumber(), 0);
    EXPECT_EQ(CTrackControlItem::FindControlIndexNumber(1), nullptr);

    CTrackControlItem::SetControlIndexNumberValue(2, 1);
    EXPECT_EQ(CTrackControlItem::GetControlIndexNumberValue(2), 1);
    EXPECT_EQ(CTrackControlItem::GetControlIndexNumberValue(99), -1);
}

TEST_F(AutomaticControlTest, QueuedAndPaletteCellsGetNoNumber) {
    CTrackItem* queued = JunctionCell(1);
    CTrackItem::AddAutoReleaseCTrackItem(queued);
    TrackCell at;
    auto* palette = new CTrackItem(at, CTrackItem::kPaletteLevel);
    palette->AppnedTrackControl(CTrackControlItem::kSwitch);
    CTrackControlItem::ReCalcControlIndexNumber();
    EXPECT_EQ(queued->GetSwitchControlIndexNumber(), 0);
    EXPECT_EQ(palette->GetSwitchControlIndexNumber(), 0);
    delete palette;
}

TEST_F(AutomaticControlTest, RegeneratingKeepsTheSwitchNumberAndCrossingsGetASignal) {
    CTrackItem* junction = JunctionCell(1);
    CTrackControlItem::ReCalcControlIndexNumber();
    junction->GenerateTrackRailControl();
    EXPECT_EQ(junction->GetSwitchControlIndexNumber(), 1);
    Rect frame;
    junction->HasControl(CTrackControlItem::kSwitch)->GetFrame(frame);
    // The new switch's default frame is the top-left spot, so it moves on to the next
    // free corner, and its number goes to the spot still free after that.
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 31);
    const Pt& number = junction->HasControl(CTrackControlItem::kSwitch)->GetControlIndexNumberPt();
    EXPECT_EQ(number.x, 0);
    EXPECT_EQ(number.y, 0);

    CTrackItem* crossing = Cell(0, 2, 0);
    crossing->InitTrackRail(kTrackStraight);
    crossing->AppnedTrackRail(kTrackStraight, LineItem::kLineRail);
    crossing->ClearTrack();
    crossing->InitTrackRail(kTrackStraight);
    std::vector<Pt> vertical = Points({{20, 0}, {20, 40}});
    crossing->GetCTrack()->AppnedPtList(vertical, LineItem::kLineRail);
    crossing->GenerateTrackRailControl();
    EXPECT_TRUE(crossing->HasSignal());
    EXPECT_FALSE(crossing->HasSwitch());
}

TEST_F(AutomaticControlTest, MoveKeepsTheSwitchNumberOnTheDestination) {
    CTrackItem* source = JunctionCell(1);
    CTrackControlItem::ReCalcControlIndexNumber();
    CTrackItem* destination = Cell(0, 5, 5);
    destination->MoveTrack(source);
    EXPECT_EQ(destination->GetSwitchControlIndexNumber(), 1);
    EXPECT_TRUE(source->IsEmpty());
}

TEST_F(AutomaticControlTest, ResetAllSignalFreesSignalsAndStationsOnly) {
    CTrackItem* cell = Cell(0, 1, 1);
    cell->AppnedTrackControl(CTrackControlItem::kSignal);
    cell->AppnedTrackControl(CTrackControlItem::kStopper);
    cell->AppnedTrackControl(CTrackControlItem::kStation1);
    for (auto& entry : *cell->GetCTrackControlItem()) entry.second->SetControlValue(7);
    CTrackControlItem::ResetAllSignal();
    EXPECT_EQ(cell->HasControl(CTrackControlItem::kSignal)->GetControlValue(), 0);
    EXPECT_EQ(cell->HasControl(CTrackControlItem::kStation1)->GetControlValue(), 0);
    EXPECT_EQ(cell->HasControl(CTrackControlItem::kStopper)->GetControlValue(), 7);
}

} // namespace

namespace {

class StationRunTest : public TrackFixture {
protected:
    static CTrackItem* StationCell(SInt16 column, SInt32 hold) {
        CTrackItem* cell = Cell(0, column, 0);
        cell->InitTrackRail(kTrackStraight);
        cell->AppnedTrackControl(CTrackControlItem::kStation1);
        cell->HasStation()->SetControlTimeSeconds(hold);
        return cell;
    }
};

TEST_F(StationRunTest, ARunOfThreeStationsFromAnyOfItsCells) {
    CTrackItem* cells[] = {StationCell(1, 1), StationCell(2, 2), StationCell(3, 3)};
    Cell(0, 4, 0)->InitTrackRail(kTrackStraight); // track goes on without a station
    for (CTrackItem* cell : cells) {
        std::vector<CTrackControlItem*> run;
        EXPECT_EQ(cell->GetSameStationList(run), 3);
        EXPECT_EQ(run.front(), cell->HasStation());
    }
    // Copying a station into the run gives the whole run its hold time.
    CTrackItem* source = Cell(0, 9, 9);
    source->InitTrackRail(kTrackStraight);
    source->AppnedTrackControl(CTrackControlItem::kStation1);
    source->HasStation()->SetControlTimeSeconds(-2);
    cells[1]->CopyTrack(source);
    EXPECT_EQ(cells[0]->HasStation()->GetControlTimeSeconds(), -2);
    EXPECT_EQ(cells[2]->HasStation()->GetControlTimeSeconds(), -2);
}

// A ring of station cells that comes back through a switch without passing the calling
// cell again must end instead of walking for ever.
TEST_F(StationRunTest, ARunThatLoopsBackEnds) {
    // Cell (1,1): station with a straight and a curve up (a switch cell). Cells (1,0),
    // (2,0), (2,1) close the loop back into the curve of (1,1) from above.
    CTrackItem* start = Cell(0, 0, 1);
    start->InitTrackRail(kTrackStraight);
    start->AppnedTrackControl(CTrackControlItem::kStation1);
    CTrackItem* fork = Cell(0, 1, 1);
    fork->InitTrackRail(kTrackStraight);
    std::vector<Pt> up = Points({{40, 20}, {20, 0}});
    fork->GetCTrack()->AppnedPtList(up, LineItem::kLineRail);
    fork->AppnedTrackControl(CTrackControlItem::kStation1);
    CTrackItem* top = Cell(0, 1, 0);
    std::vector<Pt> topCurve = Points({{20, 40}, {40, 20}});
    top->GetCTrack()->AppnedPtList(topCurve, LineItem::kLineRail);
    top->AppnedTrackControl(CTrackControlItem::kStation1);
    CTrackItem* corner = Cell(0, 2, 0);
    std::vector<Pt> cornerCurve = Points({{0, 20}, {20, 40}});
    corner->GetCTrack()->AppnedPtList(cornerCurve, LineItem::kLineRail);
    corner->AppnedTrackControl(CTrackControlItem::kStation1);
    CTrackItem* back = Cell(0, 2, 1);
    std::vector<Pt> backCurve = Points({{20, 0}, {0, 20}});
    back->GetCTrack()->AppnedPtList(backCurve, LineItem::kLineRail);
    back->AppnedTrackControl(CTrackControlItem::kStation1);
    std::vector<CTrackControlItem*> run;
    EXPECT_EQ(start->GetSameStationList(run), 5);
}

} // namespace
