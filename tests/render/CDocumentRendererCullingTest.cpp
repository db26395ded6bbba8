// Culling of the layout's real track cells: their boxes raised onto the ground, the far
// limit with its tunnel mouths, the fog cut, the frustum, the order of drawing and which
// cells cast shadows.
#include "geometry/COpenGLUtil.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/CTrackStructureItem.h"
#include "model/CVantorelDocument.h"
#include "render/RendererFlags.h"
#include "tests/render/GroundCell.h"
#include "tests/render/TestRenderer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTolerance = 1e-9;

// A cell whose tunnel state a test sets, counting how often its box is measured.
class ProbeCell : public CTrackItem {
public:
    ProbeCell(SInt16 column, SInt16 row, SInt32 level)
        : CTrackItem(CellAt(column, row), level) {}
    bool IsTunnelTrack() const override { return tunnel; }
    bool IsTunnelThresholdTrack(BoolRect& sides) const override {
        sides = BoolRect{};
        return mouth;
    }
    bool GetBoundingBox(double s, double h, vertexBox& out, bool withLines) override {
        ++measured;
        return CTrackItem::GetBoundingBox(s, h, out, withLines);
    }

    bool tunnel = false;
    bool mouth = false;
    int measured = 0;
};

ProbeCell* Rail(SInt16 column, SInt16 row, SInt32 level = 0,
                LineItem::eLineItemType kind = LineItem::kLineRail) {
    auto* cell = new ProbeCell(column, row, level);
    cell->AppnedTrackRail(kTrackStraight, kind);
    return cell;
}

double Height(const vertexBox& box) {
    return box[4].y - box[0].y;
}

class CullingTest : public RendererTest {
protected:
    void TearDown() override {
        CTrackItem::DisposeAllCTrackItem();
        RendererTest::TearDown();
    }
    // Every ground height of the renderer's grid at the value.
    static void FlatGround(TestRenderer* r, SInt32 columns, SInt32 rows, double height) {
        constexpr int kStepsPerCell = 4;
        r->landscapeVertexGrid.assign(
            std::size_t(rows * kStepsPerCell + 1),
            std::vector<vertex>(std::size_t(columns * kStepsPerCell + 1), vertex{0, height, 0}));
    }
    static bool Holds(const CDocumentRenderer::ItemDataMap& items, CTrackItem* cell) {
        return std::any_of(items.begin(), items.end(),
                           [&](const auto& entry) { return entry.second.trackItem == cell; });
    }
};

TEST_F(CullingTest, BoxesStandOnTheGroundButTrackNotInAHollow) {
    TestRenderer* r = Make(4, 4);
    FlatGround(r, 4, 4, -0.5);
    ProbeCell* rail = Rail(1, 1);
    auto* house = new ProbeCell(2, 1, 0);
    house->SetTrackStructureItem(
        new CTrackStructureItem(CTrackStructureItem::kStructureBuiltin1, house, nullptr));
    ProbeCell* bridge = Rail(3, 1, 1);
    bridge->AddControlItemBridgeStand(CTrackControlItem::kBridgeStand1);

    vertexBox box;
    EXPECT_EQ(r->calcTrackBoundingBoxDepth(rail, box, true), 0.0);
    EXPECT_NEAR(box[0].y, -0.05, kTolerance);
    EXPECT_EQ(r->calcTrackBoundingBoxDepth(house, box, true), -0.5);
    EXPECT_NEAR(box[0].y, -0.5, kTolerance);
    EXPECT_NEAR(box[4].y, 0.5, kTolerance);
    EXPECT_EQ(r->calcTrackBoundingBoxDepth(bridge, box, true), 0.0);
    EXPECT_NEAR(box[0].y, 0.0, kTolerance);

    // A null or dead cell adds nothing and leaves the box alone.
    box[0].y = 7.0;
    EXPECT_EQ(r->GetTrackBoundingBoxDepth(nullptr, box, true), 0.0);
    EXPECT_EQ(box[0].y, 7.0);
}

TEST_F(CullingTest, ATunnelBoxFillsItsHill) {
    TestRenderer* r = Make(4, 4);
    FlatGround(r, 4, 4, 0.8);
    ProbeCell* tunnel = Rail(1, 2);
    tunnel->tunnel = true;
    vertexBox box;
    EXPECT_EQ(r->calcTrackBoundingBoxDepth(tunnel, box, true), 0.0);
    EXPECT_NEAR(box[0].y, -0.05, kTolerance);
    EXPECT_NEAR(Height(box), 0.995, kTolerance);
    EXPECT_NEAR(box[6].x - box[4].x, 0.97, kTolerance);
    EXPECT_NEAR(box[6].z - box[4].z, 0.97, kTolerance);
    EXPECT_NEAR(box[0].x, 1.015, kTolerance);
    EXPECT_NEAR(box[2].z, 2.985, kTolerance);
}

// The box is measured once per flag; dropping the cell's lists measures it anew.
TEST_F(CullingTest, TheRaisedBoxIsCachedInTheCell) {
    TestRenderer* r = Make(4, 4);
    ProbeCell* rail = Rail(0, 0);
    vertexBox first, second;
    r->getTrackBoundingBoxDepth(rail, first, true);
    r->getTrackBoundingBoxDepth(rail, second, true);
    EXPECT_EQ(rail->measured, 1);
    EXPECT_EQ(second[6].x, first[6].x);
    r->getTrackBoundingBoxDepth(rail, second, false);
    EXPECT_EQ(rail->measured, 2);
    CDocumentRenderer::DisposeTrackDisplayList(rail);
    r->GetTrackBoundingBoxDepth(rail, second, true);
    EXPECT_EQ(rail->measured, 3);
}

// The walker stands at (30, 0.5, 60) looking along -z: far limit 20, fog end 20.
TEST_F(CullingTest, CellsAreCulledByDistanceTunnelMouthFogAndFrustum) {
    TestRenderer* r = Make(60, 60);
    r->initCamera(CDocumentRenderer::kWalkthroughView, false);
    ProbeCell* near = Rail(29, 54);
    ProbeCell* raised = Rail(30, 50, 2);
    ProbeCell* far = Rail(29, 34);
    ProbeCell* mouth = Rail(30, 34);
    mouth->mouth = true;
    ProbeCell* aside = Rail(5, 54);
    CTrackItem* empty = CTrackItem::CreateCTrackItem(CellAt(30, 55), 0);

    CDocumentRenderer::ItemDataMap items;
    r->Collect(items, false);
    EXPECT_TRUE(Holds(items, near));
    EXPECT_TRUE(Holds(items, raised));
    EXPECT_FALSE(Holds(items, far));
    EXPECT_TRUE(Holds(items, mouth));
    EXPECT_FALSE(Holds(items, aside));
    EXPECT_FALSE(Holds(items, empty));
    EXPECT_EQ(items.size(), 3u);
    // The raised cell's distance is taken from its level's height.
    for (const auto& [distance, item] : items) {
        if (item.trackItem == raised) {
            EXPECT_NEAR(distance, std::hypot(0.5, 2 * 1.2 - 0.5, 9.5), 1e-6);
        }
    }

    Document()->SetEnvironmentControlFlg(CVantorelDocument::kEnvFog, true);
    r->Collect(items, false);
    EXPECT_FALSE(Holds(items, mouth));
    EXPECT_EQ(items.size(), 2u);

    Document()->SetEnvironmentControlFlg(CVantorelDocument::kEnvFog, false);
    Document()->SetPreferenceDataFlg(rendererflags::kDetailAndFarLimitOff, true);
    r->Collect(items, false);
    EXPECT_TRUE(Holds(items, far));
    EXPECT_EQ(items.size(), 4u);
}

// A frame draws the cells from the farthest to the nearest; in the shadow pass only raised
// track and ground monorail cast a shadow.
TEST_F(CullingTest, FramesDrawFarToNearAndGroundTrackCastsNoShadow) {
    TestRenderer* r = Make(60, 60);
    r->initCamera(CDocumentRenderer::kWalkthroughView, false);
    ProbeCell* nearest = Rail(30, 57);
    ProbeCell* middle = Rail(30, 52, 1);
    ProbeCell* farthest = Rail(30, 45, 0, LineItem::kLineMonorailStraddle);
    CDocumentRenderer::ItemDataMap items;
    r->Collect(items, false);
    ASSERT_EQ(items.size(), 3u);

    r->drawRendererItemDataGL(items, false, 0);
    using Drawn = std::vector<std::pair<CTrackItem*, bool>>;
    EXPECT_EQ(r->tracksDrawn, (Drawn{{farthest, false}, {middle, false}, {nearest, false}}));
    r->tracksDrawn.clear();
    r->drawRendererItemDataGL(items, true, 0);
    EXPECT_EQ(r->tracksDrawn, (Drawn{{farthest, true}, {middle, true}}));
}

} // namespace

namespace {

// The culling walks a packed copy of the cells: cells made or deleted after a frame, and a
// cell whose lists were dropped after a change, are seen as they now are.
TEST_F(CullingTest, CellsMadeDeletedOrChangedAfterAFrameAreSeenAsTheyAre) {
    TestRenderer* r = Make(60, 60);
    r->initCamera(CDocumentRenderer::kWalkthroughView, false);
    ProbeCell* kept = Rail(29, 54);
    ProbeCell* gone = Rail(30, 54);
    CDocumentRenderer::ItemDataMap items;
    r->Collect(items, false);
    EXPECT_EQ(items.size(), 2u);

    delete gone;
    r->Collect(items, false);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(Holds(items, kept));
    ProbeCell* added = Rail(31, 55);
    r->Collect(items, false);
    EXPECT_EQ(items.size(), 2u);
    EXPECT_TRUE(Holds(items, added));

    ProbeCell* mouth = Rail(30, 34);
    r->Collect(items, false);
    EXPECT_FALSE(Holds(items, mouth));
    mouth->mouth = true;
    CDocumentRenderer::DisposeTrackDisplayList(mouth);
    r->Collect(items, false);
    EXPECT_TRUE(Holds(items, mouth));
}

} // namespace

namespace {

// The culling walks the cells in the order of the last frame's distances: as the eye moves
// round a field of cells, now and then jumping, every frame finds what a first frame finds,
// in the same order (by distance, equal distances in the cells' order).
TEST_F(CullingTest, AMovingEyeFindsWhatAFirstFrameFinds) {
    TestRenderer* r = Make(30, 30);
    for (SInt16 row = 0; row < 30; row += 2)
        for (SInt16 column = 0; column < 30; column += 3) Rail(column, row, row % 4 == 0 ? 0 : 1);
    r->initCamera(CDocumentRenderer::kWalkthroughView, false);
    Document()->SetPreferenceDataFlg(rendererflags::kDetailAndFarLimitOff, true);
    auto entries = [](const CDocumentRenderer::ItemDataMap& items) {
        std::vector<std::pair<double, CTrackItem*>> out;
        for (const auto& [distance, item] : items) out.emplace_back(distance, item.trackItem);
        return out;
    };
    const vertex at{15.0, 0.0, 15.0};
    CDocumentRenderer::ItemDataMap items;
    CDocumentRenderer::ItemDataMap first;
    for (int step = 0; step < 24; ++step) {
        const double angle = step % 7 == 6 ? step * 2.5 : step * 0.15;
        r->SetCameraEye({15.0 + 25.0 * std::cos(angle), 4.0, 15.0 + 25.0 * std::sin(angle)}, at);
        r->Collect(items, false);
        // Dropping the lists makes the next collection a first frame again.
        CDocumentRenderer::DisposeTrackDisplayList();
        r->Collect(first, false);
        ASSERT_GT(items.size(), 10u) << step;
        ASSERT_EQ(entries(items), entries(first)) << step;
    }
}

} // namespace
