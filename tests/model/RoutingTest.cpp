// Routing: the line continuing a line across cells and levels, switches, road branches,
// diagonal tolerance, and stepping positions by pixels.
#include "tests/model/TrackFixture.h"

namespace {

// Line() and Straight() return the line they add, so a test can compare it with the line a search
// ends on. Offsets count point intervals along a line: a straight's 40 pixels run from 0.0 to 8.0,
// so one unit is 5 pixels there.
class RoutingTest : public TrackFixture {
protected:
    void TearDown() override {
        // The random source is static and outlives the test, so Counting would otherwise go on
        // choosing branches in later tests.
        CTrackItem::SetRoadBranchRandom(nullptr);
        TrackFixture::TearDown();
    }
    // A cell of the level holding one line of the kind through the given points.
    static LineItem* Line(SInt32 level, SInt16 column, SInt16 row, std::vector<Pt> list,
                          LineItem::eLineItemType kind = LineItem::kLineRail) {
        CTrackItem* item = Cell(level, column, row);
        item->GetCTrack()->AppnedPtList(list, kind);
        // The new line is the last one, so a second call for the same cell returns the second
        // line. kLineNone does not filter by kind: road lines come back too.
        return item->GetLineItem(item->GetLineCount() - 1, LineItem::kLineNone);
    }
    static LineItem* Straight(SInt32 level, SInt16 column, SInt16 row) {
        std::vector<Pt> list;
        InitPtList(kTrackStraight, list);
        return Line(level, column, row, list);
    }
};

TEST_F(RoutingTest, AStraightContinuesToTheRightOnItsLevelThenBelowThenAbove) {
    LineItem* start = Straight(2, 5, 5);
    LineItem::StepInfo step{start, 8.0, 0};
    EXPECT_FALSE(CTrackItem::findNextCTrackItem(step, 3)) << "dead end";
    LineItem* above = Straight(3, 6, 5);
    // The candidates are added from least to most preferred, so each new one must beat those
    // already there. A successful search moves step onto the found line, hence the reset before
    // each further search.
    ASSERT_TRUE(CTrackItem::findNextCTrackItem(step, 3));
    EXPECT_EQ(step.line, above);
    step = {start, 8.0, 0};
    LineItem* below = Straight(1, 6, 5);
    ASSERT_TRUE(CTrackItem::findNextCTrackItem(step, 3));
    EXPECT_EQ(step.line, below);
    step = {start, 8.0, 0};
    LineItem* same = Straight(2, 6, 5);
    ASSERT_TRUE(CTrackItem::findNextCTrackItem(step, 3));
    EXPECT_EQ(step.line, same);
    EXPECT_EQ(step.offset, 0.0);
    EXPECT_EQ(step.direction, 0);
    EXPECT_FALSE(CTrackItem::findNextCTrackItem(step = {start, 8.0, 0}, 2)) << "mask 2";
    LineItem::StepInfo joint;
    ASSERT_TRUE(start->GetJointEndLine(joint));
    EXPECT_EQ(joint.line, same);
}

TEST_F(RoutingTest, DiagonalEndsJoinWithinFivePixelsAcrossACorner) {
    LineItem* diagonal = Line(0, 5, 5, Points({{0, 40}, {38, 3}}));
    ASSERT_EQ(diagonal->GetRailType(), kRailDiagonal);
    // Through the quadrant rule: the end (38, 3) lies near the upper right cell's corner.
    struct Case {
        SInt32 x, y;
        bool joins;
    };
    const Case cases[] = {{1, 38, true}, {3, 38, true}, {4, 38, false}, {1, 37, false},
                          {38 - 40, 38, false}};
    // In common pixels the diagonal ends at (5 * 40 + 38, 5 * 40 + 3) = (238, 203). The point (3,
    // 38) of cell (6, 4) is (243, 198), 5 away on each axis, and joins; (4, 38) is 6 away in x and
    // (1, 37) is 6 away in y. The last point, x = -2, is within 5 on both axes but outside its own
    // cell, and is refused.
    for (const Case& c : cases) {
        // Level 1 is emptied for each case, or the line of an earlier joining case would still be
        // found.
        CTrackItem::DisposeAllCTrackItem(1, false);
        Line(1, 6, 4, Points({{c.x, c.y}, {40, 0}}));
        LineItem::StepInfo step{diagonal, 1.0, 0};
        EXPECT_EQ(CTrackItem::findNextCTrackItem(step, 3), c.joins) << c.x << "," << c.y;
    }
}

TEST_F(RoutingTest, ASwitchChoosesBetweenTwoLinesSharingTheEntry) {
    LineItem* start = Straight(0, 1, 1);
    CTrackItem* junction = Cell(0, 2, 1);
    junction->InitTrackRail(kTrackStraight);
    junction->AppnedTrackRail(kTrackQuarterCurve, LineItem::kLineRail);
    ASSERT_TRUE(junction->HasSwitch());
    LineItem* first = junction->GetLineItem(0, LineItem::kLineNone);
    LineItem* second = junction->GetLineItem(1, LineItem::kLineNone);
    LineItem::StepInfo step{start, 8.0, 0};
    ASSERT_TRUE(CTrackItem::findNextCTrackItem(step, 3));
    EXPECT_EQ(step.line, first);
    junction->HasControl(CTrackControlItem::kSwitch)->SetControlValue(1);
    step = {start, 8.0, 0};
    ASSERT_TRUE(CTrackItem::findNextCTrackItem(step, 3));
    EXPECT_EQ(step.line, second);
}

int sNext = 0;
// Counts up instead of drawing by chance, so two searches in a row get different numbers and the
// outcome repeats on every run.
int Counting() {
    return sNext++;
}

TEST_F(RoutingTest, RoadVehiclesTakeARandomBranch) {
    std::vector<Pt> straight;
    InitPtList(kTrackStraight, straight);
    LineItem* start = Line(0, 1, 1, straight, LineItem::kLineRoad);
    Line(0, 2, 1, straight, LineItem::kLineRoad);
    std::vector<Pt> curve;
    InitPtList(kTrackQuarterCurve, curve);
    // The second branch joins the first in the same cell but is of another road kind, so the
    // choice for a kLineRoad start spans both kinds.
    Line(0, 2, 1, curve, LineItem::kLineBallastRoad);
    CTrackItem::SetRoadBranchRandom(Counting);
    sNext = 0;
    LineItem::StepInfo a{start, 8.0, 0}, b{start, 8.0, 0};
    ASSERT_TRUE(CTrackItem::findNextCTrackItem(a, 3));
    ASSERT_TRUE(CTrackItem::findNextCTrackItem(b, 3));
    EXPECT_NE(a.line, b.line);
}

TEST_F(RoutingTest, SteppingByPixels) {
    LineItem* first = Straight(0, 1, 1);
    LineItem* second = Straight(0, 2, 1);
    LineItem::StepInfo step{first, 4.0, 0}; // 20 pixels along
    bool changed = false;
    std::vector<LineItem*> lines;
    // 4.0 + 20 / 5 = 8.0 is exactly the end of the first line. The list receives the starting line
    // as well as the one reached.
    ASSERT_TRUE(CTrackItem::StepPixelLineItemPoint(step, &changed, 20.0, &lines));
    EXPECT_EQ(step.line, second) << "ending on the last point moves onto the next line";
    EXPECT_EQ(step.offset, 0.0);
    EXPECT_TRUE(changed);
    EXPECT_EQ(lines, (std::vector<LineItem*>{first, second}));

    ASSERT_TRUE(CTrackItem::StepPixelLineItemPoint(step, &changed, 10.0, nullptr));
    EXPECT_DOUBLE_EQ(step.offset, 2.0);
    EXPECT_FALSE(changed);

    const LineItem::StepInfo before = step;
    // Only 30 pixels are left on the second line and nothing follows it, so the call fails and
    // must leave the position alone; the next step starts from it.
    EXPECT_FALSE(CTrackItem::StepPixelLineItemPoint(step, &changed, 100.0, nullptr));
    EXPECT_EQ(step.line, before.line);
    EXPECT_EQ(step.offset, before.offset);

    // A negative distance turns the step round: 5 pixels back from 2.0 gives 1.0, now with
    // direction 1.
    ASSERT_TRUE(CTrackItem::StepPixelLineItemPoint(step, &changed, -5.0, nullptr));
    EXPECT_EQ(step.direction, 1);
    EXPECT_DOUBLE_EQ(step.offset, 1.0);

    LineItem::StepInfo next{first, 2.0, 0};
    ASSERT_TRUE(CTrackItem::FindNextCTrackItem(next, 0));
    EXPECT_EQ(next.line, second);
}

TEST_F(RoutingTest, LinesWithoutLengthNeverHoldAStep) {
    // Two lines of one point facing each other across a border: each leads to the other
    // without any length to travel.
    LineItem* a = Line(0, 1, 1, Points({{40, 20}}));
    Line(0, 2, 1, Points({{0, 20}}));
    ASSERT_EQ(a->GetPixelMax(), 0.0);
    LineItem::StepInfo step{a, 0.0, 0};
    // A hop between the two lines uses up none of the 10 pixels, so stepping until the distance is
    // spent would go back and forth without end. The call has to give up instead.
    EXPECT_FALSE(CTrackItem::StepPixelLineItemPoint(step, nullptr, 10.0, nullptr));
}

} // namespace
