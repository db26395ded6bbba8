// How lines of a cell meet: junction and crossing counts, joining rules, the line-end
// summary and the free spot for an icon.
#include "tests/model/TrackFixture.h"

namespace {

// Lays lines into cells by their end points or by track type and checks what the cell works out
// from them: pairs that need a switch, crossings, flags for the sides and corners reached, and
// room for an icon. Lines that share an end are candidates for a junction, while lines that meet
// inside the cell are crossings. The outcome also depends on the kind of line, so the same shapes
// are tried as rail, road and a mixture. The last test follows one cell through laying, appending
// and clearing, where each step builds on the state left by the one before.
class JunctionTest : public TrackFixture {};

using Flags = CTrackItem::BoolRect;

// The values are compared from index 0 on, so a caller may pass no more of them than flag holds.
// The index is printed on failure.
void ExpectFlags(const Flags& flags, std::initializer_list<UInt32> expected) {
    int side = 0;
    for (UInt32 flag : expected) {
        EXPECT_EQ(flags.flag[side], flag) << side;
        ++side;
    }
}

// Takes left before top, unlike the fields of a QuickDraw Rect, which start with top.
void ExpectRect(const Rect& r, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

TEST_F(JunctionTest, JunctionsCountPairsOfLinesThatNeedASwitch) {
    CTrackItem* cell = CellWith(1, {Ends(0, 20, 40, 20), Ends(0, 20, 20, 0)});
    EXPECT_EQ(CTrackItem::calcTrackRailJunction(cell), 1);
    EXPECT_TRUE(CTrackItem::CheckAppendTrackRail(cell, cell));

    CTrackItem* more = CellWith(2, {Ends(0, 20, 20, 40)});
    // Together the cells have three lines starting at (0, 20), which make three pairs. That is too
    // many to append, while the single pair above is accepted.
    EXPECT_EQ(CTrackItem::calcAppendTrackRailJunction(more, cell), 3);
    EXPECT_EQ(CTrackItem::calcAppendTrackRailJunction(cell, more), 3);
    EXPECT_FALSE(CTrackItem::CheckAppendTrackRail(more, cell));
    // Lines that the cell already has are not counted twice.
    EXPECT_EQ(CTrackItem::calcAppendTrackRailJunction(cell, cell), 1);
    EXPECT_EQ(CTrackItem::calcAppendTrackRailJunction(nullptr, cell), 0);
}

TEST_F(JunctionTest, MeetingRulesByShapeAndKind) {
    const auto rail = LineItem::kLineRail;
    const auto road = LineItem::kLineRoad;
    const auto ballast = LineItem::kLineBallastRoad;
    EXPECT_TRUE(CTrackItem::checkNeedJunctionSwitch(4, 40, kRailLongCurve, kRailSideCurve, rail, rail));
    // Needing a switch is the narrower rule. A diagonal with a side curve, or a road with a
    // ballast road, may join without one, while a road and a rail do neither.
    EXPECT_FALSE(CTrackItem::checkNeedJunctionSwitch(4, 40, kRailDiagonal, kRailSideCurve, rail, rail));
    EXPECT_TRUE(CTrackItem::checkJunctionRailType(4, 40, kRailDiagonal, kRailSideCurve, rail, rail));
    EXPECT_FALSE(CTrackItem::checkNeedJunctionSwitch(0, 20, kRailStraight, kRailQuarterCurve, road, ballast));
    EXPECT_TRUE(CTrackItem::checkJunctionRailType(0, 20, kRailStraight, kRailQuarterCurve, road, ballast));
    EXPECT_FALSE(CTrackItem::checkJunctionRailType(0, 20, kRailStraight, kRailStraight, road, rail));
    EXPECT_FALSE(CTrackItem::checkNeedJunctionSwitch(0, 20, kRailStraight, kRailStraight, road, rail));

    // The same two shapes count as one junction when both are rail. As two roads, or as a rail and
    // a road, they count none.
    CTrackItem* roads = CellWith(1, {Ends(0, 20, 40, 20), Ends(0, 20, 20, 0)}, road);
    EXPECT_EQ(CTrackItem::calcTrackRailJunction(roads), 0);
    CTrackItem* mixed = CellWith(2, {Ends(0, 20, 40, 20)});
    std::vector<Pt> roadCurve = Ends(0, 20, 20, 0);
    mixed->GetCTrack()->AppnedPtList(roadCurve, road);
    EXPECT_EQ(CTrackItem::calcTrackRailJunction(mixed), 0);
}

TEST_F(JunctionTest, CrossingsCountLinesCrossingInsideTheCell) {
    // The two straights cross at (20, 20). The next two cells have none: parallel lines never
    // meet, and lines that only share an end do not cross inside.
    EXPECT_EQ(CTrackItem::calcTrackRailCrossing(CellWith(1, {Ends(0, 20, 40, 20), Ends(20, 0, 20, 40)})), 1);
    EXPECT_EQ(CTrackItem::calcTrackRailCrossing(CellWith(2, {Ends(0, 20, 40, 20), Ends(0, 4, 40, 4)})), 0);
    EXPECT_EQ(CTrackItem::calcTrackRailCrossing(CellWith(3, {Ends(0, 20, 40, 20), Ends(0, 20, 20, 0)})), 0);
    EXPECT_EQ(CTrackItem::calcTrackRailCrossing(
                  CellWith(4, {Ends(0, 20, 40, 20), Ends(20, 0, 20, 40)}, LineItem::kLineRoad)),
              0);
    // A road crossing a rail counts once the cell has rail.
    CTrackItem* level = CellWith(5, {Ends(0, 20, 40, 20)});
    std::vector<Pt> road = Ends(20, 0, 20, 40);
    level->GetCTrack()->AppnedPtList(road, LineItem::kLineRoad);
    EXPECT_EQ(CTrackItem::calcTrackRailCrossing(level), 1);
    EXPECT_EQ(CTrackItem::calcTrackRailCrossing(nullptr), 0);
}

TEST_F(JunctionTest, LineEndSummary) {
    CTrackItem::BoolRect flags;
    std::vector<Point> ends;
    ASSERT_TRUE(CellWith(1, {Ends(0, 20, 40, 20)})->GetLineThreshold(flags, &ends));
    // The ends at the middle of the left and right edges set flags 0 and 2. The diagonal below
    // reaches corners instead and sets 5 and 7.
    ExpectFlags(flags, {1, 0, 1, 0, 0, 0, 0, 0});
    EXPECT_EQ(ends.size(), 2u);

    CTrackItem* diagonal = Cell(0, 2, 0);
    diagonal->InitTrackRail(kTrackDiagonal);
    ASSERT_TRUE(diagonal->GetLineThreshold(flags, nullptr));
    ExpectFlags(flags, {0, 0, 0, 0, 0, 1, 0, 1});
    // The list still holds the two ends of the first cell, so finding it empty shows that a cell
    // without lines clears it.
    EXPECT_FALSE(Cell(0, 3, 0)->GetLineThreshold(flags, &ends));
    EXPECT_TRUE(ends.empty());
}

TEST_F(JunctionTest, FreeIconSpotAvoidsLineEndsAndIcons) {
    CTrackItem* cell = CellWith(1, {Ends(0, 20, 40, 20)});
    Rect spot;
    ASSERT_TRUE(cell->FindTrackRailEmptySpase(spot, true));
    ExpectRect(spot, 0, 0, 10, 10);

    // The signal is put exactly on the spot just found, which forces the next search to look
    // elsewhere.
    cell->AppnedTrackControl(CTrackControlItem::kSignal);
    cell->HasControl(CTrackControlItem::kSignal)->SetFrame(spot);
    Rect next;
    ASSERT_TRUE(cell->FindTrackRailEmptySpase(next, true));
    // The lower left corner: the spot ends at 41 and is 10 high, so it starts at 31.
    ExpectRect(next, 0, 31, 10, 41);
    // With false the search ends on the top edge instead of the lower left corner.
    ASSERT_TRUE(cell->FindTrackRailEmptySpase(next, false));
    EXPECT_EQ(next.top, 0);

    // Every spot taken: corners by four diagonal-ish ends, sides by two straights.
    CTrackItem* full = CellWith(2, {Ends(0, 20, 40, 20), Ends(20, 0, 20, 40), Ends(0, 4, 4, 0),
                                    Ends(36, 40, 40, 36), Ends(0, 36, 4, 40), Ends(36, 0, 40, 4)});
    EXPECT_FALSE(full->FindTrackRailEmptySpase(next, false));
    // The rectangle still holds the previous spot, so a right edge of 0 shows that a failed search
    // resets it.
    EXPECT_EQ(next.right, 0);
}

TEST_F(JunctionTest, LayingAppendingAndClearingACell) {
    CTrackItem* cell = Cell(0, 1, 1);
    cell->InitTrackRail(kTrackQuarterCurve);
    cell->AppnedTrackRail(kTrackStraight, LineItem::kLineRail);
    // Appending no type to a cell that has track adds nothing, so the count below stays at two.
    cell->AppnedTrackRail(kTrackTypeNone, LineItem::kLineRail);
    EXPECT_EQ(cell->GetLineCount(), 2);
    EXPECT_EQ(CTrackItem::calcTrackRailJunction(cell), 1);
    EXPECT_TRUE(cell->HasSwitch()); // the junction gets its switch
    cell->InitTrackRail(kTrackTypeNone);
    EXPECT_EQ(cell->GetLineCount(), 0);
    EXPECT_TRUE(cell->HasSwitch()); // laying alone leaves the controls
    // Unlike laying no track, this also removes the switch, without which the cell could not count
    // as empty.
    cell->ClearTrack();
    EXPECT_TRUE(cell->IsEmpty());

    // Appending nothing to the selected empty cell clears the selection.
    CTrackItem::SetSelectTrack(cell);
    cell->AppnedTrackRail(kTrackTypeNone, LineItem::kLineRail);
    EXPECT_EQ(CTrackItem::GetSelectTrackCount(), 0);

    // A monorail line is found only among every line.
    cell->AppnedTrackRail(kTrackStraight, LineItem::kLineMonorailStraddle);
    // Even asking for the line's own kind gives nullptr. kLineNone sets no kind to match, so index
    // 0 is the line just laid in the emptied cell.
    EXPECT_EQ(cell->GetLineItem(0, LineItem::kLineMonorailStraddle), nullptr);
    EXPECT_NE(cell->GetLineItem(0, LineItem::kLineNone), nullptr);
    EXPECT_TRUE(cell->HasMonorailStraddleTrack());
}

} // namespace
