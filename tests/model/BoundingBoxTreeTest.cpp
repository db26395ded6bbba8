// The tree of track boxes: leaves hold the cells of their patch on their level, boxes merge
// up to the root from the renderer's raised cell boxes, and a tunnel below marks the nodes.
#include "model/CRendererHook.h"
#include "model/CTrackItemBoundingBox.h"
#include "tests/model/LandscapeFixture.h"

#include <gtest/gtest.h>

namespace {

using Tree = CTrackItemBoundingBox;

constexpr double kCell = 1.0;
constexpr double kLevel = 1.2;

// A renderer whose raised boxes are the cells' own boxes.
class BoxRenderer : public CRendererHook {
public:
    bool GetTrackWidth(vertex& out) override {
        out = {kCell, kLevel, kCell};
        return true;
    }
    bool GetTrackBoundingBoxDepth(CTrackItem* item, vertexBox& box, bool withLines) override {
        item->GetBoundingBox(kCell, kLevel, box, withLines);
        return true;
    }
    void DisposeTerrainDisplayList() override { ++terrainDropped; }
    int terrainDropped = 0;
};

class BoundingBoxTreeTest : public LandscapeFixture {
protected:
    void TearDown() override {
        Tree::DisposeRoot();
        CRendererHook::Register(nullptr);
        LandscapeFixture::TearDown();
    }
    // The root over an 8 x 8 layout whose leaves are 4 x 4 cells.
    static Tree* Build() {
        Tree* root = Tree::GetRoot();
        root->InitBoundingBox(0, vertex{0, 0, 0}, vertex{8, 0, 8}, 2.0, kCell, kLevel);
        return root;
    }
    BoxRenderer mRenderer;
};

TEST_F(BoundingBoxTreeTest, LeavesHoldTheCellsOfTheirPatchOnTheirLevel) {
    CTrackItem* near = Ground(1, 1);
    CTrackItem* far = Ground(6, 5);
    CTrackItem* raised = Cell(2, 6, 1);
    raised->InitTrackRail(kTrackStraight);
    Tree* root = Build();
    EXPECT_TRUE(root->IsRoot());
    EXPECT_FALSE(root->IsBottom());
    for (SInt32 level = 0; level < Tree::kLevelCount; ++level) {
        for (SInt32 q = 0; q < Tree::kQuadrantCount; ++q) {
            const Tree* leaf = root->GetChild(level, q);
            ASSERT_NE(leaf, nullptr);
            EXPECT_TRUE(leaf->IsBottom());
            EXPECT_FALSE(leaf->IsRoot());
        }
    }
    const auto holds = [](const Tree* leaf, const CTrackItem* item) {
        for (const auto& entry : leaf->GetCells())
            if (entry.second == item) return true;
        return false;
    };
    EXPECT_TRUE(holds(root->GetChild(0, 0), near));
    EXPECT_TRUE(holds(root->GetChild(0, 2), far)) << "across and down";
    EXPECT_TRUE(holds(root->GetChild(2, 3), raised)) << "across";
    EXPECT_FALSE(holds(root->GetChild(0, 3), raised));

    // A node for a level past the last stays empty.
    Tree beyond;
    beyond.InitBoundingBox(5, vertex{0, 0, 0}, vertex{8, 0, 8}, 2.0, kCell, kLevel);
    EXPECT_EQ(beyond.GetChild(0, 0), nullptr);
    EXPECT_FALSE(beyond.IsBottom());
}

TEST_F(BoundingBoxTreeTest, BoxesMergeUpToTheRootAndMarkTunnels) {
    CTrackItem* inside = Ground(1, 1);
    Ground(6, 6);
    auto* hill = new CLandscapeItem;
    Rect frame = {0, 0, 100, 100};
    hill->SetFrameRect(frame);
    CTrackItem::RecalcTrackTunnelInfo();
    ASSERT_TRUE(inside->IsTunnelTrack());
    Tree* root = Build();

    Tree::RecalcAllBoundingBox();
    vertex min, max;
    EXPECT_FALSE(root->GetBoundingBox(min, max, true)) << "no renderer, nothing computed";

    CRendererHook::Register(&mRenderer);
    Tree::RecalcAllBoundingBox();
    EXPECT_EQ(mRenderer.terrainDropped, 1);
    // Empty leaves hold all-zero boxes, which the root merges too.
    ASSERT_TRUE(root->GetBoundingBox(min, max, true));
    EXPECT_DOUBLE_EQ(max.x, 7.0);
    EXPECT_DOUBLE_EQ(max.z, 7.0);
    ASSERT_TRUE(root->GetChild(0, 0)->GetBoundingBox(min, max, true));
    EXPECT_DOUBLE_EQ(min.x, 1.0);
    EXPECT_DOUBLE_EQ(max.x, 2.0);
    EXPECT_TRUE(root->GetChild(0, 0)->IsTunnel());
    EXPECT_FALSE(root->GetChild(0, 2)->IsTunnel());
    EXPECT_TRUE(root->IsTunnel());
    ASSERT_TRUE(root->GetChild(1, 0)->GetBoundingBox(min, max, false));
    EXPECT_EQ(max.x, 0.0) << "an empty leaf's box is all zeros";

    // A deleted cell is skipped; a single cell's leaf recalculates alone.
    delete inside;
    Tree::RecalcBoundingBox(CTrackItem::FindTrackCell(0, TrackCell{6, 6}));
    ASSERT_TRUE(root->GetBoundingBox(min, max, true));
    Tree::RecalcAllBoundingBox();
    ASSERT_TRUE(root->GetChild(0, 0)->GetBoundingBox(min, max, true));
    EXPECT_EQ(max.x, 0.0);
    EXPECT_FALSE(root->GetChild(0, 0)->IsTunnel());
}

} // namespace
