// The ground mesh builder: the height field from landscape items and track, the draw
// classes and the meshes for an eye above and below the ground.
#include "model/CLandscapeItem.h"
#include "model/CTrackItem.h"
#include "render/CTerrain.h"
#include "tests/render/GroundCell.h"
#include "tests/render/LandscapeFixture.h"
#include "tests/render/TestRenderer.h"

#include <algorithm>

namespace {

constexpr double kItemScale = CLandscapeItem::kDefaultHeight * 11.0; // height of depth 1.0

class LandscapeTest : public RendererTest {
protected:
    void TearDown() override {
        CLandscapeItem::ClearAll();
        CTrackItem::DisposeAllCTrackItem();
        RendererTest::TearDown();
    }
    // An item over the cells [c0, c1] x [r0, r1] whose depth samples are all `depth`.
    static CLandscapeItem* Item(SInt16 c0, SInt16 r0, SInt16 c1, SInt16 r1, double depth,
                                bool hollow = false) {
        return LandscapeOver(c0, r0, c1, r1, depth, hollow);
    }
    // Builds the ground for an eye above (or below) the ground, as a frame would.
    static TestRenderer* Build(TestRenderer* r, bool eyeAbove = true) {
        r->realGround = true;
        r->Ground(eyeAbove);
        return r;
    }
    static double Height(TestRenderer* r, int j, int i) {
        return r->landscapeVertexGrid[std::size_t(j)][std::size_t(i)].y;
    }
    static double CellMin(TestRenderer* r, int c, int row) {
        double low = 1e9;
        for (int j = 4 * row; j <= 4 * row + 4; ++j)
            for (int i = 4 * c; i <= 4 * c + 4; ++i)
                low = std::min(low, Height(r, j, i));
        return low;
    }
    static double CellMax(TestRenderer* r, int c, int row) {
        double high = -1e9;
        for (int j = 4 * row; j <= 4 * row + 4; ++j)
            for (int i = 4 * c; i <= 4 * c + 4; ++i)
                high = std::max(high, Height(r, j, i));
        return high;
    }
};

} // namespace

TEST_F(LandscapeTest, AnEmptyLayoutIsFlatAndTwoTrianglesPerCell) {
    TestRenderer* r = Build(Make(5, 3));
    ASSERT_EQ(r->landscapeVertexGrid.size(), 13u);
    ASSERT_EQ(r->landscapeVertexGrid[0].size(), 21u);
    for (const auto& row : r->landscapeVertexGrid)
        for (const vertex& p : row)
            ASSERT_EQ(p.y, 0.0);
    ASSERT_NE(r->landscapeTerrain, nullptr);
    EXPECT_EQ(r->landscapeTerrain->GetTrianglesElementsCount(), 5 * 3 * 2 * 3);
    EXPECT_DOUBLE_EQ(r->landscapeVertexGrid[12][20].x, 5.0);
}

TEST_F(LandscapeTest, ItemsRaiseAndSinkTheGroundInRegistryOrder) {
    TestRenderer* r = Make(8, 6);
    Item(0, 0, 3, 3, 0.5);      // reaches the border
    Item(2, 2, 4, 4, 0.25);     // lower where it overlaps: the higher stays
    Item(5, 1, 6, 2, 0.5);
    Item(5, 1, 6, 2, 0.2, true); // a later hollow sinks the raised one
    Build(r);
    EXPECT_EQ(Height(r, 0, 4), 0.0);
    EXPECT_EQ(Height(r, 4, 0), 0.0);
    EXPECT_DOUBLE_EQ(Height(r, 4, 4), 0.5 * kItemScale);
    EXPECT_DOUBLE_EQ(Height(r, 10, 10), 0.5 * kItemScale);  // both items: the higher
    EXPECT_DOUBLE_EQ(Height(r, 18, 18), 0.25 * kItemScale); // only the lower one
    EXPECT_DOUBLE_EQ(Height(r, 6, 22), -0.2 * kItemScale);
    // Strip cells carry 32 triangles each, flat cells 2, of three vertices each.
    TestRenderer::TrackCellMap flat, fan, strip;
    r->object_landscape_get_draw_trackcell_map(flat, fan, strip);
    EXPECT_EQ(r->landscapeTerrain->GetTrianglesElementsCount(),
              SInt32(3 * (2 * flat.size() + 32 * strip.size())));
    EXPECT_TRUE(fan.empty());
}

// The ground seen from below has no hollows; the heights the queries read keep them.
TEST_F(LandscapeTest, SeenFromBelowAHollowLeavesNoDepressionButTheHeightsKeepIt) {
    TestRenderer* r = Make(6, 4);
    Item(2, 1, 3, 2, 0.3, true);
    Build(r, false);
    ASSERT_NE(r->undergroundLandscapeTerrain, nullptr);
    const CTerrain::TrianglesElements* below = r->undergroundLandscapeTerrain->GetTrianglesElementsArray();
    ASSERT_NE(below, nullptr);
    for (SInt32 k = 0; k < r->undergroundLandscapeTerrain->GetTrianglesElementsCount(); ++k)
        ASSERT_GE(below[k].position[1], 0.0f);
    EXPECT_LT(r->GetLandscapeDepth(2.5, 1.5), -0.5);
    EXPECT_DOUBLE_EQ(Height(r, 6, 10), -0.3 * kItemScale);
    // The view from above afterwards still shows the hollow.
    r->Ground(true);
    EXPECT_DOUBLE_EQ(Height(r, 6, 10), -0.3 * kItemScale);
}

TEST_F(LandscapeTest, TrackFlattensItsCellAndTunnelsRaiseTheirs) {
    TestRenderer* r = Make(8, 4);
    Item(0, 0, 7, 3, 0.1); // ground at 0.385 everywhere inside
    auto* tunnel = new GroundCell(2, 1, 0);
    tunnel->tunnel = true;
    new GroundCell(5, 1, 0);
    Build(r);
    EXPECT_GE(CellMin(r, 2, 1), 1.2);
    EXPECT_EQ(CellMax(r, 5, 1), 0.0);
    EXPECT_DOUBLE_EQ(Height(r, 6, 26), 0.1 * kItemScale); // untouched cell (6, 1)
}

TEST_F(LandscapeTest, AMouthOnTheLeftEdgeOfColumnZeroStaysInsideItsCell) {
    TestRenderer* r = Make(4, 3);
    Item(0, 0, 3, 2, 0.4);
    auto* mouth = new GroundCell(0, 1, 0);
    mouth->mouth = true;
    mouth->sides.flag[CTrackItem::BoolRect::kLeft] = 1;
    Build(r);
    ASSERT_EQ(r->landscapeRectList.size(), 1u);
    const Rect& quads = r->landscapeRectList.front();
    EXPECT_EQ(quads.top, 4);
    EXPECT_EQ(quads.bottom, 7);
    EXPECT_EQ(quads.left, -1);
    // Points 1 of the mouth's rows sit a hair inside the edge at H; the border stays 0.
    for (int j = 5; j <= 7; ++j) {
        EXPECT_NEAR(r->landscapeVertexGrid[std::size_t(j)][1].x, 0.00001, 1e-12);
        EXPECT_DOUBLE_EQ(Height(r, j, 1), 1.0);
        EXPECT_EQ(Height(r, j, 0), 0.0);
    }
}

TEST_F(LandscapeTest, DiagonalTrackMakesItsCellAndNeighboursFanCells) {
    TestRenderer* r = Make(6, 5);
    (new GroundCell(3, 2, 1))->diagonal = true;
    (new GroundCell(0, 0, 0))->diagonal = true; // at the corner: four cells
    Build(r);
    TestRenderer::TrackCellMap flat, fan, strip;
    r->object_landscape_get_draw_trackcell_map(flat, fan, strip);
    EXPECT_EQ(fan.size(), 13u);
    EXPECT_TRUE(fan.contains(CellAt(4, 3).Key()));
    EXPECT_EQ(flat.size() + fan.size() + strip.size(), 30u);
    EXPECT_EQ(r->landscapeTerrain->GetTrianglesElementsCount(),
              SInt32(3 * (2 * flat.size() + 32 * fan.size() + 32 * strip.size())));
}
