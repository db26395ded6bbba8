// Tunnels: ground track under raised landscape becomes tunnel cells, with thresholds where
// the track leaves the block or comes down into it, and halls in front of thresholds.
#include "model/CLandscapeItem.h"
#include "tests/model/LandscapeFixture.h"

#include <gtest/gtest.h>

namespace {

using B = CTrackItem::BoolRect;

class TunnelTest : public LandscapeFixture {};

// A hill wholly over cells 1 to 3 of row 1 (their squares widened by 7 pixels lie inside).
CLandscapeItem* Hill() {
    auto* item = new CLandscapeItem;
    Rect frame = {30, 30, 90, 170}; // top, left, bottom, right
    item->SetFrameRect(frame);
    return item;
}

TEST_F(TunnelTest, GroundTrackWhollyUnderARaisedItemIsATunnelUnlessAHollowCoversIt) {
    for (SInt16 column = 0; column <= 4; ++column) Ground(column, 1);
    Hill();
    CTrackItem::RecalcTrackTunnelInfo();
    EXPECT_FALSE(Cell(0, 0, 1)->IsTunnelTrack());
    EXPECT_TRUE(Cell(0, 1, 1)->IsTunnelTrack());
    EXPECT_TRUE(Cell(0, 3, 1)->IsTunnelTrack());
    EXPECT_FALSE(Cell(0, 4, 1)->IsTunnelTrack()) << "only partly under the hill";

    auto* hollow = new CLandscapeItem;
    hollow->SetHollow(true);
    Rect frame = {0, 60, 120, 140};
    hollow->SetFrameRect(frame); // wholly over cell 2
    CTrackItem::RecalcTrackTunnelInfo();
    EXPECT_TRUE(Cell(0, 2, 1)->IsOnHollowLandscapeItem());
    EXPECT_FALSE(Cell(0, 2, 1)->IsTunnelTrack());
    EXPECT_TRUE(Cell(0, 1, 1)->IsTunnelTrack());
}

TEST_F(TunnelTest, TrackLeavingTheBlockMakesAThresholdAndAHallBeforeIt) {
    for (SInt16 column = 0; column <= 4; ++column) Ground(column, 1);
    CTrackItem* empty = Cell(0, 2, 2); // under the hill's edge, without track
    Hill();
    CTrackItem::RecalcTrackTunnelInfo();
    B sides;
    EXPECT_TRUE(Cell(0, 3, 1)->IsTunnelThresholdTrack(sides));
    EXPECT_EQ(SetSides(sides), std::vector<int>{B::kRight});
    EXPECT_TRUE(Cell(0, 4, 1)->IsTunnelHallTrack(sides));
    EXPECT_EQ(SetSides(sides), std::vector<int>{B::kLeft});
    EXPECT_TRUE(Cell(0, 1, 1)->IsTunnelThresholdTrack(sides));
    EXPECT_EQ(SetSides(sides), std::vector<int>{B::kLeft});
    EXPECT_TRUE(Cell(0, 0, 1)->IsTunnelHallTrack(sides));
    EXPECT_EQ(SetSides(sides), std::vector<int>{B::kRight});
    EXPECT_FALSE(Cell(0, 2, 1)->IsTunnelThresholdTrack(sides)) << "tunnel on both sides";
    EXPECT_FALSE(Cell(0, 2, 1)->IsTunnelHallTrack(sides));
    EXPECT_FALSE(empty->IsTunnelTrack());
    EXPECT_FALSE(empty->IsTunnelHallTrack(sides));
    EXPECT_FALSE(empty->IsTunnelThresholdTrack(sides));
}

TEST_F(TunnelTest, RaisedTrackComingDownIntoATunnelMakesAThresholdOnThatSide) {
    // A vertical straight on level 1 above cell (2, 1), which runs down into the tunnel.
    CTrackItem* raised = Cell(1, 2, 0);
    raised->InitTrackRail(kTrackStraight);
    raised->Rotate();
    CTrackItem* below = Cell(0, 2, 1);
    below->InitTrackRail(kTrackStraight);
    below->Rotate();
    Hill();
    CTrackItem::RecalcTrackTunnelInfo();
    B sides;
    EXPECT_TRUE(raised->IsTunnelConnectElevatedTrack(sides));
    EXPECT_EQ(SetSides(sides), std::vector<int>{B::kBottom});
    EXPECT_TRUE(below->IsTunnelThresholdTrack(sides));
    EXPECT_EQ(SetSides(sides), std::vector<int>{B::kTop});
    EXPECT_FALSE(raised->IsTunnelTrack()) << "only ground cells are tunnels";
}

// A pass clears what an earlier one set, also where no landscape reaches any more, and
// passes over cells deleted in between.
TEST_F(TunnelTest, RemovingTheHillClearsTunnelsThresholdsAndHalls) {
    for (SInt16 column = 0; column <= 4; ++column) Ground(column, 1);
    CLandscapeItem* hill = Hill();
    CTrackItem::RecalcTrackTunnelInfo();
    ASSERT_TRUE(Cell(0, 2, 1)->IsTunnelTrack());
    delete Cell(0, 3, 1);
    delete hill;
    CTrackItem::RecalcTrackTunnelInfo();
    B sides;
    for (SInt16 column : {0, 1, 2, 4}) {
        const CTrackItem* cell = Cell(0, column, 1);
        EXPECT_FALSE(cell->IsTunnelTrack()) << column;
        EXPECT_FALSE(cell->IsTunnelThresholdTrack(sides)) << column;
        EXPECT_FALSE(cell->IsTunnelHallTrack(sides)) << column;
    }
}

} // namespace
