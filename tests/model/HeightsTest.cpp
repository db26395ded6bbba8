// Track heights: cell heights, line ends halfway to their neighbours, point heights, and
// chains of raised lines fitted on shared splines that ramp down to the ground.
#include "tests/model/TrackFixture.h"

namespace {

class HeightsTest : public TrackFixture {
protected:
    static CTrackItem* Straight(SInt32 level, SInt16 column, SInt32 depth = 0) {
        CTrackItem* item = Cell(level, column, 1);
        item->InitTrackRail(kTrackStraight);
        item->SetElevatedTrackDepth(depth);
        return item;
    }
    static LineItem* LineOf(CTrackItem* item) { return item->GetLineItem(0, LineItem::kLineNone); }
};

TEST_F(HeightsTest, CellHeights) {
    EXPECT_EQ(Straight(2, 1)->CalcTrackDepth(), 2.0);
    EXPECT_EQ(Straight(2, 2, 3)->CalcTrackDepth(), 1.0);
    CTrackItem* ground = Straight(0, 3);
    ground->SetElevatedTrackDepth(2);
    EXPECT_EQ(ground->CalcTrackDepth(), 0.0);
    CTrackItem* raised = Straight(1, 4, 1);
    raised->SetElevatedTrackDepth(-1);
    EXPECT_EQ(raised->GetElevatedTrackDepth(), 1);
    EXPECT_DOUBLE_EQ(raised->CalcTrackDepth(3.0), 2.0);
}

TEST_F(HeightsTest, LineEndsMeetHalfwayBetweenCells) {
    CTrackItem* raised = Straight(1, 1);
    Straight(0, 2);
    double begin = -1.0, end = -1.0;
    raised->CalcLineBeginEndDepth(LineOf(raised), begin, end);
    EXPECT_EQ(begin, 1.0) << "nothing on the left: the cell height";
    EXPECT_EQ(end, 0.5);
    EXPECT_DOUBLE_EQ(raised->CalcPointDepth(LineOf(raised), 4, false), 0.75);
    std::vector<double> list;
    raised->CalcLinePointDepthList(LineOf(raised), list);
    ASSERT_EQ(list.size(), 9u);
    EXPECT_DOUBLE_EQ(list[8], 0.5);

    CTrackItem* alone = Straight(3, 8);
    alone->CalcLineBeginEndDepth(LineOf(alone), begin, end);
    EXPECT_EQ(begin, 3.0);
    EXPECT_EQ(end, 3.0);
}

TEST_F(HeightsTest, ARampFitsSmoothlyDownToTheGround) {
    // Ground, two raised cells on level 1, ground again.
    Straight(0, 0);
    CTrackItem* up = Straight(1, 1);
    CTrackItem* top = Straight(1, 2);
    Straight(0, 3);
    CTrackItem::RecalcLineItemVertexPoint();
    // The raised line before the end of the track starts a chain down to the right; the
    // other then starts at its full-height end and runs down to the left.
    EXPECT_EQ(LineItem::GetAtiFlyPathCount(), 2u);
    for (CTrackItem* item : {up, top}) {
        for (const Pt& p : LineOf(item)->GetPtList()) {
            EXPECT_NE(p.depth, Pt::kUnknownDepth);
            EXPECT_GE(p.depth, 0.0f);
            EXPECT_LE(p.depth, 1.2f);
            EXPECT_EQ(p.position.y, p.depth);
        }
    }
    // The two raised lines meet at one height.
    EXPECT_NEAR(LineOf(up)->GetPtList().back().depth, LineOf(top)->GetPtList().front().depth,
                1e-4);
    // Heights between points come from the spline.
    EXPECT_GT(LineOf(up)->GetDepth(4.5, false), 0.0);

    // After a reset every point is unknown again.
    CTrackItem::ResetLineItemVertexPoint();
    EXPECT_EQ(LineOf(up)->GetPtList()[3].depth, Pt::kUnknownDepth);
}

TEST_F(HeightsTest, ARingOfRaisedTrackEndsAtTheVisitedLine) {
    // A loop of four quarter curves on level 2.
    const std::pair<SInt16, SInt16> cells[] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
    const std::vector<Pt> curves[] = {Points({{20, 40}, {40, 20}}), Points({{0, 20}, {20, 40}}),
                                      Points({{20, 0}, {0, 20}}), Points({{40, 20}, {20, 0}})};
    for (int i = 0; i < 4; ++i) {
        CTrackItem* item = Cell(2, cells[i].first, cells[i].second);
        std::vector<Pt> list = curves[i];
        item->GetCTrack()->AppnedPtList(list, LineItem::kLineRail);
    }
    CTrackItem::RecalcLineItemVertexPoint();
    for (const auto& entry : *CTrackItem::GetTrackCellMap(2))
        for (const Pt& p : LineOf(entry.second)->GetPtList()) EXPECT_NEAR(p.depth, 2.0, 0.05);
}

TEST_F(HeightsTest, RaisedCellsFlagTheSidesThatLeadDown) {
    CTrackItem* raised = Straight(2, 1);
    Straight(1, 2);
    CTrackItem::BoolRect sides;
    EXPECT_TRUE(raised->IsConnectElevatedTrack(sides));
    EXPECT_EQ(sides.flag[CTrackItem::BoolRect::kRight], 1u);
    EXPECT_EQ(sides.flag[CTrackItem::BoolRect::kLeft], 0u);
    EXPECT_FALSE(Straight(0, 5)->IsConnectElevatedTrack(sides));
}

} // namespace
