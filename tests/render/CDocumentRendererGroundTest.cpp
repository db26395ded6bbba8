// The ground height read from the ground grid: outside the layout, the four-edge mean of a
// grid square, the cap and the lowest of several points.
#include "geometry/COpenGLUtil.h"
#include "model/CTrackItem.h"
#include "model/TrackCell.h"
#include "tests/render/GroundCell.h"
#include "tests/render/TestRenderer.h"

#include <cstdint>

namespace {

using GroundTest = RendererTest;

// A flat grid of four steps per cell for a layout of columns x rows.
std::vector<std::vector<vertex>> FlatGrid(SInt32 columns, SInt32 rows) {
    std::vector<std::vector<vertex>> grid(std::size_t(4 * rows + 1));
    for (std::size_t j = 0; j < grid.size(); ++j)
        for (SInt32 i = 0; i <= 4 * columns; ++i)
            grid[j].push_back({i * 0.25, 0.0, j * 0.25});
    return grid;
}

} // namespace

TEST_F(GroundTest, HeightsFromTheGrid) {
    TestRenderer* r = Make(20, 10);
    EXPECT_EQ(r->GetLandscapeDepth(5.0, 5.0), 0.0); // no grid yet
    r->landscapeVertexGrid = FlatGrid(20, 10);
    r->landscapeVertexGrid[8][8].y = 1.0; // the point (2, 2)
    struct Case {
        double x, z, height;
    };
    for (const Case& c : {Case{2.0, 2.0, 0.5}, Case{2.125, 2.0, 0.375}, Case{2.125, 2.125, 0.25},
                          Case{-0.001, 1.0, 0.0}, Case{1.0, 10.001, 0.0}, Case{20.0, 10.0, 0.0}}) {
        EXPECT_DOUBLE_EQ(r->GetLandscapeDepth(c.x, c.z), c.height) << c.x << ", " << c.z;
    }

    r->landscapeVertexGrid[8][8].y = 100.0; // above the layout's larger side: one cell
    EXPECT_DOUBLE_EQ(r->GetLandscapeDepth(2.0, 2.0), 1.0);

    r->landscapeVertexGrid[8][8].y = -2.0;
    const vertex points[3] = {{5, 0, 5}, {2, 0, 2}, {30, 0, 30}};
    EXPECT_DOUBLE_EQ(r->getLandscapeDepth(3, points), -1.0);
    EXPECT_DOUBLE_EQ(r->getLandscapeDepth(0, points), 0.0);
    EXPECT_DOUBLE_EQ(r->getLandscapeDepth(4, nullptr), 0.0);
}

namespace {

class CellGroundTest : public GroundTest {
protected:
    void TearDown() override {
        TestRenderer::sUseLandscapeClipping = false;
        CTrackItem::DisposeAllCTrackItem();
        GroundTest::TearDown();
    }
};

} // namespace

TEST_F(CellGroundTest, HeightsAtPointsOfACell) {
    TestRenderer* r = Make(20, 10);
    r->landscapeVertexGrid = FlatGrid(20, 10);
    r->landscapeVertexGrid[8][8].y = 1.0;   // the corner of cell (2, 2)
    r->landscapeVertexGrid[14][14].y = 1.0; // the centre of cell (3, 3)
    EXPECT_DOUBLE_EQ(r->getLandscapeTrackDepth(CellAt(2, 2), 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(r->getLandscapeTrackDepth(CellAt(2, 2), 5, 0), 0.375);
    EXPECT_DOUBLE_EQ(r->getLandscapeTrackDepth(CellAt(1, 1), 40, 40), 0.5);
    EXPECT_DOUBLE_EQ(r->getLandscapeTrackCenterDepth(CellAt(3, 3)), 0.5);
    EXPECT_DOUBLE_EQ(r->getLandscapeTrackCenterDepth(CellAt(2, 2)), 0.0);
    // The corner reads the grid's own height; cells off the grid read 0.
    struct Case {
        SInt32 column, row;
        double height;
    };
    for (const Case& c : {Case{2, 2, 1.0}, Case{3, 3, 0.0}, Case{20, 2, 0.0}, Case{2, 10, 0.0},
                          Case{-1, 0, 0.0}, Case{0, -1, 0.0}, Case{70000, 2, 0.0}}) {
        EXPECT_DOUBLE_EQ(r->getLandscapeTrackOriginDepth(c.column, c.row), c.height)
            << c.column << ", " << c.row;
    }
    r->landscapeVertexGrid.clear();
    EXPECT_EQ(r->getLandscapeTrackOriginDepth(2, 2), 0.0);
}

TEST_F(CellGroundTest, SignalsStandAtTheMiddleOfTheFirstLine) {
    TestRenderer* r = Make(4, 4);
    auto* high = new GroundCell(2, 1, 1);
    std::vector<Pt>& points = high->GetLineItem(0, LineItem::kLineNone)->GetPtList();
    ASSERT_GE(points.size(), 2u);
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i].depth = i == points.size() / 2 ? 0.5 : 3.0;
    EXPECT_DOUBLE_EQ(r->getLandscapeTrackLineDepth(high), 0.5 * 1.2);
    EXPECT_EQ(r->getLandscapeTrackLineDepth(nullptr), 0.0);
    auto* bare = new CTrackItem(CellAt(3, 1), 0); // no line
    EXPECT_EQ(r->getLandscapeTrackLineDepth(bare), 0.0);
    // Only the address is asked about after the delete: the registry knows it no more.
    const volatile std::uintptr_t gone = reinterpret_cast<std::uintptr_t>(high);
    delete high;
    EXPECT_EQ(r->getLandscapeTrackLineDepth(reinterpret_cast<CTrackItem*>(gone)), 0.0);
}

// A ridge of height 2 along column 2 (grid columns 8 to 12) of a 6 x 3 layout.
TEST_F(CellGroundTest, RaisedGroundClipsOnlyBehindItsSwitch) {
    TestRenderer* r = Make(6, 3);
    r->landscapeVertexGrid = FlatGrid(6, 3);
    for (auto& row : r->landscapeVertexGrid)
        for (std::size_t i = 8; i <= 12; ++i)
            row[i].y = 2.0;
    const vertex eye{0.5, 0.5, 1.5};
    vertexBox box;
    COpenGLUtil::convertMinMaxVertex2VertexBox(vertex{4.2, 0.0, 1.2}, vertex{4.8, 0.5, 1.8}, box);
    EXPECT_EQ(r->calcLandscapeClipping(eye, box), 0); // the switch is off
    EXPECT_TRUE(r->boundingBoxMap.empty());

    TestRenderer::sUseLandscapeClipping = true;
    EXPECT_EQ(r->calcLandscapeClipping(eye, box), 1);
    EXPECT_EQ(r->calcLandscapeClipping(eye, vertex{4.5, 5.0, 1.5}), 0); // seen over it
    vertexBox column;
    EXPECT_DOUBLE_EQ(r->calcLandscapeClippingBoundingBox(CellAt(2, 1), column), 2.0);
    EXPECT_DOUBLE_EQ(column[5].y, 2.0);
    EXPECT_DOUBLE_EQ(r->calcLandscapeClippingBoundingBox(CellAt(4, 1), column), 0.0);

    // Tunnel halls open the ridge; a diagonal beside a low cell leaves it unclipped.
    r->boundingBoxMap.clear();
    for (SInt16 column = 1; column <= 3; ++column)
        (new GroundCell(column, 1, 0))->hall = true;
    EXPECT_EQ(r->calcLandscapeClipping(eye, box), 0);
    EXPECT_DOUBLE_EQ(r->calcLandscapeClippingBoundingBox(CellAt(2, 1), column), 0.0);
    (new GroundCell(0, 0, 1))->diagonal = true;
    EXPECT_DOUBLE_EQ(r->calcLandscapeClippingBoundingBox(CellAt(1, 0), column), 0.0);
    // Over a tunnel the column starts one cell up: height 2 - 1.
    auto* tunnel = new GroundCell(2, 2, 0);
    tunnel->tunnel = true;
    EXPECT_DOUBLE_EQ(r->calcLandscapeClippingBoundingBox(CellAt(2, 2), column), 1.0);
    EXPECT_DOUBLE_EQ(column[0].y, 1.0);

    r->boundingBoxMap.clear();
    r->calcLandscapeClippingBoundingBox();
    EXPECT_EQ(r->boundingBoxMap.size(), 18u);
}
