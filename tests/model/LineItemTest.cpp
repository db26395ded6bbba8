// Lines: registration with their lifetime, heights along a line, positions on the track,
// joints and the shared height splines.
#include "geometry/AtiFlyPath.h"
#include "geometry/AtiFlyUtil.h"
#include "model/LineItem.h"
#include "tests/model/TrackFixture.h"

namespace {

class LineItemTest : public TrackFixture {
protected:
    // A level-0 cell at (column 2, row 3) with the palette straight; its line.
    LineItem* Straight() {
        CTrackItem* item = Cell(0, 2, 3);
        item->InitTrackRail(kTrackStraight);
        return item->GetLineItem(0, LineItem::kLineNone);
    }
};

TEST_F(LineItemTest, LinesAreRegisteredExactlyWhileTheyLive) {
    LineItem* line = Straight();
    EXPECT_EQ(LineItem::FindLineItem(line), line);
    EXPECT_EQ(LineItem::FindLineItem(nullptr), nullptr);
    const LineItem::StepInfo step{line, 1.0, 0};
    EXPECT_TRUE(LineItem::ValidateStepInfo(step));
    Cell(0, 2, 3)->ClearTrack();
    EXPECT_EQ(LineItem::FindLineItem(line), nullptr);
    EXPECT_FALSE(LineItem::ValidateStepInfo(step));
    EXPECT_EQ(LineItem::GetDepth(step), 0.0);
}

TEST_F(LineItemTest, DepthInterpolatesBetweenPoints) {
    LineItem* line = Straight();
    line->GetPtList()[2].depth = 1.0f;
    line->GetPtList()[3].depth = 2.0f;
    EXPECT_DOUBLE_EQ(line->GetDepth(2.5, false), 1.5);
    EXPECT_DOUBLE_EQ(line->GetDepth(2.0, false), 1.0);
    line->ClearDepth();
    EXPECT_EQ(line->GetDepth(2.5, false), 0.0);
    EXPECT_EQ(line->GetDepth(2.5, true), -100.0);
    EXPECT_EQ(line->GetDepth(8.5, true), 0.0);
    EXPECT_EQ(line->GetDepth(-0.1, true), 0.0);
}

TEST_F(LineItemTest, PositionsPickTheNearestPointAndRewind) {
    LineItem* line = Straight();
    LineItem::StepInfo step{line, 3.5, 0};
    Point p;
    ASSERT_TRUE(LineItem::GetPoint(step, p));
    EXPECT_EQ(p.h, 20); // point 4
    step.offset = 3.49;
    ASSERT_TRUE(LineItem::GetPoint(step, p));
    EXPECT_EQ(p.h, 15); // point 3
    SPoint32 port;
    ASSERT_TRUE(LineItem::GetPortPoint(step, port));
    EXPECT_EQ(port.h, 15 + 2 * 40);
    EXPECT_EQ(port.v, 20 + 3 * 40);

    step.direction = 1;
    ASSERT_TRUE(LineItem::SeekStart(step));
    EXPECT_EQ(step.offset, 8.0);
    ASSERT_TRUE(LineItem::SeekEnd(step));
    EXPECT_EQ(step.offset, 0.0);
    step.direction = 0;
    ASSERT_TRUE(LineItem::SeekStart(step));
    EXPECT_EQ(step.offset, 0.0);
}

// An offset between the last point and the point count is a valid position; rounding up
// there must stay on the last point instead of reading past the list.
TEST_F(LineItemTest, PositionPastTheLastPointReportsTheLastPoint) {
    LineItem* line = Straight();
    const LineItem::StepInfo step{line, 8.7, 0};
    ASSERT_TRUE(LineItem::ValidateStepInfo(step));
    Point p;
    ASSERT_TRUE(LineItem::GetPoint(step, p));
    EXPECT_EQ(p.h, 40);
    EXPECT_EQ(p.v, 20);
    EXPECT_FALSE(LineItem::ValidateStepInfo({line, 9.0, 0}));
}

TEST_F(LineItemTest, PortAndOpenGLPoints) {
    LineItem* line = Straight();
    vertex p;
    ASSERT_TRUE(line->GetPortPoint(4.0, p));
    EXPECT_NEAR(p.x, 20.0 + 80.0, 1e-9);
    EXPECT_NEAR(p.z, 20.0 + 120.0, 1e-9);
    ASSERT_TRUE(line->GetPortPoint(4.0, vertex{4.0, 2.0, 4.0}, p));
    EXPECT_NEAR(p.x, 2 * 4.0 + 2.0, 1e-9);
    EXPECT_NEAR(p.z, 3 * 4.0 + 2.0, 1e-9);
    EXPECT_NEAR(p.y, 0.0, 1e-9);

    std::vector<Pt> list = Points({{0, 20}, {40, 20}});
    LineItem orphan(list, nullptr);
    EXPECT_FALSE(orphan.GetPortPoint(0.0, p));
}

TEST_F(LineItemTest, JointsHoldOnlyValidPositions) {
    LineItem* line = Straight();
    CTrackItem* next = Cell(0, 3, 3);
    next->InitTrackRail(kTrackStraight);
    LineItem* other = next->GetLineItem(0, LineItem::kLineNone);
    line->SetJointEndLine({other, 0.0, 0});
    line->SetJointBeginLine({other, 42.0, 0});
    LineItem::StepInfo joint;
    EXPECT_FALSE(line->GetJointBeginLine(joint));
    ASSERT_TRUE(line->GetJointEndLine(joint));
    EXPECT_EQ(joint.line, other);
    next->ClearTrack();
    EXPECT_FALSE(line->GetJointEndLine(joint));
}

TEST_F(LineItemTest, SharedSplinesLiveWhileRetained) {
    LineItem* a = Straight();
    CTrackItem* next = Cell(0, 3, 3);
    next->InitTrackRail(kTrackStraight);
    LineItem* b = next->GetLineItem(0, LineItem::kLineNone);

    auto* path = new AtiFlyPath;
    std::vector<vertex> points = {{0, 1, 0}, {40, 1, 0}, {80, 1, 0}};
    double tBegin = 0.0, tEnd = 0.0;
    AtiFlyUtil::SetPath(*path, points, tBegin, tEnd);
    a->RetainAtiFlyPath(path, 4.0, 5.0);
    b->RetainAtiFlyPath(path, 5.0, 6.0);
    EXPECT_EQ(LineItem::GetAtiFlyPathCount(), 1u);
    EXPECT_NEAR(a->GetDepth(4.0, false), 1.0, 1e-5);

    // Retaining the same path again keeps the count and replaces the times.
    a->RetainAtiFlyPath(path, 4.5, 5.5);
    a->ReleaseAtiFlyPath();
    EXPECT_TRUE(LineItem::GetLineItemAtiFlyPath(path));
    b->ReleaseAtiFlyPath();
    EXPECT_FALSE(LineItem::GetLineItemAtiFlyPath(path));
    EXPECT_EQ(LineItem::GetAtiFlyPathCount(), 0u);
    // Without its spline a line falls back on its point depths.
    EXPECT_EQ(a->GetDepth(4.0, false), 0.0);
}

TEST_F(LineItemTest, TheLastLineTakesTheRemainingSplinesWithIt) {
    LineItem* a = Straight();
    auto* path = new AtiFlyPath;
    a->RetainAtiFlyPath(path, 0.0, 1.0);
    LineItem::RetainAtiFlyPath(path); // a holder that never lets go
    Cell(0, 2, 3)->ClearTrack();
    EXPECT_EQ(LineItem::GetAtiFlyPathCount(), 0u);
}

} // namespace
