// The ground height read from the ground grid: outside the layout, the four-edge mean of a
// grid square, the cap and the lowest of several points.
#include "tests/render/TestRenderer.h"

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
