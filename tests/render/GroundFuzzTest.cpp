// The ground build fed random landscape items and track: items partly or wholly outside,
// empty, of any height (0, negative, huge, not finite) and any mesh shape; tunnels, mouths
// at the border and diagonals on levels 0 and 1; layouts from 1 x 1 to 30 x 20. Every mesh
// is built, the grid keeps a zero border and only finite heights.
#include "model/CLandscapeItem.h"
#include "render/CTerrain.h"
#include "tests/render/GroundCell.h"
#include "tests/render/TestRenderer.h"

#include <cmath>
#include <limits>
#include <random>

namespace {

// Runs twelve rounds that fill the shared item and track lists with random content, build the
// ground, tunnels and surroundings from them, and check the results. Items and cells must be in
// place before the build calls, and both lists are emptied at the end of a round so that the next
// layout starts bare. TearDown empties them again, because a failed ASSERT leaves the test before
// the round's own clearing.
class GroundFuzzTest : public RendererTest {
protected:
    void TearDown() override {
        CLandscapeItem::ClearAll();
        CTrackItem::DisposeAllCTrackItem();
        RendererTest::TearDown();
    }
};

// Zero, negative, huge and non-finite heights sit beside two ordinary ones, so a mesh can mix
// usable and unusable values.
constexpr double kOddValues[] = {0.0, -1.0, 1e12, -1e12,
                                 std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN(), 0.5, 1.0};

void RandomItems(std::mt19937& random, SInt32 columns, SInt32 rows) {
    std::uniform_int_distribution<int> count(0, 4), place(0, 40 * 32), size(0, 400);
    std::uniform_int_distribution<int> odd(0, int(std::size(kOddValues)) - 1), shape(0, 12);
    for (int n = count(random); n > 0; --n) {
        auto* item = new CLandscapeItem;
        Rect frame;
        // Frames use 40 units per cell and start anywhere from one cell before the layout to
        // almost one cell past it. With one column, left runs from -40 to 79. A size of 0 gives an
        // empty frame, and the largest right edge, 1239 + 400, still fits SInt16.
        frame.left = SInt16(place(random) % (40 * columns + 80) - 40);
        frame.top = SInt16(place(random) % (40 * rows + 80) - 40);
        frame.right = SInt16(frame.left + size(random));
        frame.bottom = SInt16(frame.top + size(random));
        item->SetFrameRect(frame);
        if (odd(random) == 0) item->SetHeight(kOddValues[std::size_t(odd(random))]);
        auto& depths = item->GetDepthList();
        // Either dimension may be 0, which gives a list without rows or rows without values.
        // Otherwise the mesh starts out uniform.
        depths.assign(std::size_t(shape(random)),
                      std::vector<double>(std::size_t(shape(random)),
                                          kOddValues[std::size_t(odd(random))]));
        // About a quarter of the values are redrawn, which puts a NaN or an infinity next to
        // finite neighbours.
        for (auto& row : depths)
            for (double& v : row)
                if (odd(random) < 2) v = kOddValues[std::size_t(odd(random))];
        item->SetLandscapeFlg(CLandscapeItem::kHollowFlag, odd(random) % 2 == 0);
    }
}

void RandomTrack(std::mt19937& random, SInt32 columns, SInt32 rows) {
    std::uniform_int_distribution<int> count(0, 12), coin(0, 3), side(0, 7);
    std::uniform_int_distribution<int> column(0, columns - 1), row(0, rows - 1);
    for (int n = count(random); n > 0; --n) {
        const SInt16 c = SInt16(column(random)), r = SInt16(row(random));
        const SInt32 level = coin(random) == 0 ? 1 : 0;
        // A place already taken on that level is skipped, so a level holds at most one cell per
        // place and a round may end up with fewer cells than it drew.
        if (CTrackItem::FindTrackCell(level, CellAt(c, r)) != nullptr) continue;
        auto* cell = new GroundCell(c, r, level);
        cell->tunnel = coin(random) == 0;
        cell->mouth = coin(random) == 0;
        cell->hall = coin(random) == 0;
        cell->diagonal = coin(random) == 0;
        // One of the eight sides is marked whether or not the cell is a mouth, and with no regard
        // to the border, so mouths may also open out of the layout.
        cell->sides.flag[side(random)] = 1;
    }
}

} // namespace

TEST_F(GroundFuzzTest, RandomGroundBuildsSafely) {
    // The fixed seed repeats the same rounds on each run with a given standard library, so a
    // failure can be reproduced from the round number in its message.
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> width(1, 30), depth(1, 20);
    for (int round = 0; round < 12; ++round) {
        // The first round is pinned to 1 x 1, the smallest layout, which random sizes might never
        // hit.
        const SInt32 columns = round == 0 ? 1 : width(random);
        const SInt32 rows = round == 0 ? 1 : depth(random);
        TestRenderer* r = Make(columns, rows);
        RandomItems(random, columns, rows);
        RandomTrack(random, columns, rows);
        r->realGround = true;
        r->realEnvironment = true;
        r->Set3DViewType(CDocumentRenderer::kWalkthroughView);
        r->Ground(false);
        r->Ground(true);
        r->Tunnels();
        r->Surroundings();
        const auto& grid = r->landscapeVertexGrid;
        // Each cell is split into four steps and one closing point is added: a 30 x 20 layout has
        // 81 rows of 121 points.
        ASSERT_EQ(grid.size(), std::size_t(4 * rows + 1));
        for (std::size_t j = 0; j < grid.size(); ++j) {
            ASSERT_EQ(grid[j].size(), std::size_t(4 * columns + 1));
            for (std::size_t i = 0; i < grid[j].size(); ++i) {
                ASSERT_TRUE(std::isfinite(grid[j][i].y)) << round << ": " << i << ", " << j;
                const bool border =
                    j == 0 || i == 0 || j + 1 == grid.size() || i + 1 == grid[j].size();
                if (border) {
                    ASSERT_EQ(grid[j][i].y, 0.0) << round;
                }
            }
        }
        // Flat cells give 2 triangles, fan and strip cells 32 less their mouths' quads.
        TestRenderer::TrackCellMap flat, fan, strip;
        r->object_landscape_get_draw_trackcell_map(flat, fan, strip);
        // The element count is in vertices, hence the factor 3. Two flat cells and one fan cell
        // allow at most 3 * (4 + 32) = 108, and the flat cells alone require at least 12.
        const SInt32 most = SInt32(3 * (2 * flat.size() + 32 * (fan.size() + strip.size())));
        const SInt32 drawn = r->landscapeTerrain->GetTrianglesElementsCount();
        EXPECT_LE(drawn, most) << round;
        EXPECT_GE(drawn, SInt32(3 * 2 * flat.size())) << round;
        for (CTerrain* mesh : {r->landscapeTerrain, r->undergroundLandscapeTerrain,
                               r->tunnelWallTerrain, r->tunnelFloorTerrain}) {
            ASSERT_NE(mesh, nullptr);
            const CTerrain::TrianglesElements* e = mesh->GetTrianglesElementsArray();
            // A mesh without vertices may have no array at all, so the pointer is tested before
            // the elements are read.
            for (SInt32 k = 0; e != nullptr && k < mesh->GetTrianglesElementsCount(); ++k)
                ASSERT_TRUE(std::isfinite(e[k].position[1])) << round;
        }
        CLandscapeItem::ClearAll();
        CTrackItem::DisposeAllCTrackItem();
    }
}
