// Landscape items: covered cells and mesh sizes, containment, sampling of height images,
// the cells' landscape heights, the vertex mesh, and the records with their damage.
#include "model/CLandscapeItem.h"
#include "model/LandscapeRecords.h"
#include "tests/model/LandscapeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

using B = CTrackItem::BoolRect;

class LandscapeItemTest : public LandscapeFixture {};

TEST_F(LandscapeItemTest, CoveredCellsAndMeshSize) {
    CLandscapeItem* item = Item(0, 0, 120, 80); // top 0, left 0, bottom 80, right 120
    TrackCell first, last;
    item->calcTrackCount(first, last);
    EXPECT_EQ(first.column, 0);
    EXPECT_EQ(first.row, 0);
    EXPECT_EQ(last.column, 2);
    EXPECT_EQ(last.row, 1);
    SInt32 columns = 0, rows = 0;
    item->calcMeshCount(columns, rows);
    EXPECT_EQ(columns, 13);
    EXPECT_EQ(rows, 9);
}

TEST_F(LandscapeItemTest, ContainmentNamesTheSidesOfTheFrameTheCellLiesAcross) {
    // The frame (100, 100) to (300, 300); cell squares widened by 7 pixels.
    CLandscapeItem* item = Item(100, 100, 300, 300);
    const struct {
        SInt16 column, row;
        std::vector<int> sides;
    } kCases[] = {
        {4, 4, {0, 1, 2, 3, 4, 5, 6, 7}},                 // wholly inside
        {7, 4, {B::kRight}},                              // its left corners in
        {7, 7, {B::kRight, B::kBottom, B::kBottomRight}}, // only its top-left corner in
        {2, 4, {B::kLeft}},                               // its right corners in
        {4, 7, {B::kBottom}},                             // its top corners in
        {2, 2, {B::kLeft, B::kTop, B::kTopLeft}},         // only its bottom-right corner in
        {0, 0, {}},
    };
    for (const auto& c : kCases) {
        B sides;
        const bool any = item->ContainCTrackItem(Cell(0, c.column, c.row), sides);
        EXPECT_EQ(SetSides(sides), c.sides) << c.column << ", " << c.row;
        EXPECT_EQ(any, !c.sides.empty());
    }
}

TEST_F(LandscapeItemTest, PlaneImagesAreSampledAtTheMeshSizeWithAZeroBorder) {
    CLandscapeItem* item = Item(0, 0, 120, 80);
    // Each pixel's grey level tells where it lies.
    const std::string image = PlaneImage(128, 128, 1, [](UInt32 x, UInt32 y) {
        return UInt8((x + 2 * y) % 251);
    });
    CLandscapeItem::DepthList list;
    item->planeImage2DepthList(image.data(), SInt32(image.size()), list);
    ASSERT_EQ(list.size(), 9u);
    ASSERT_EQ(list[0].size(), 13u);
    for (UInt32 i = 0; i < 9; ++i) {
        for (UInt32 j = 0; j < 13; ++j) {
            const bool border = i == 0 || j == 0 || i == 8 || j == 12;
            const UInt32 x = j * 128 / 13, y = i * 128 / 9;
            const double expected = border ? 0.0 : ((x + 2 * y) % 251) / 255.0;
            EXPECT_DOUBLE_EQ(list[i][j], expected) << i << ", " << j;
        }
    }
}

TEST_F(LandscapeItemTest, PlaneImagesThatDoNotHoldTheirPixelsGiveNoDepthList) {
    CLandscapeItem* item = Item(0, 0, 120, 80);
    std::string image = FlatImage(200);
    CLandscapeItem::DepthList list;
    const auto bad = [&](std::string bytes) {
        item->planeImage2DepthList(bytes.data(), SInt32(bytes.size()), list);
        return list.empty();
    };
    std::string wrongTag = image;
    wrongTag[0] = 'X';
    EXPECT_TRUE(bad(wrongTag));
    EXPECT_TRUE(bad(image.substr(0, image.size() - 1))) << "length field disagrees";
    // Width, height and bytes per pixel whose product overflows 32 bits.
    std::string huge = image;
    for (std::size_t at : {8u, 12u, 16u}) {
        huge[at] = char(0x00);
        huge[at + 1] = char(0x10);
        huge[at + 2] = char(0x00);
        huge[at + 3] = char(0x01);
    }
    EXPECT_TRUE(bad(huge));
    // Three bytes a pixel are read as flat ground.
    const std::string wide = PlaneImage(16, 16, 3, [](UInt32, UInt32) { return UInt8(255); });
    item->planeImage2DepthList(wide.data(), SInt32(wide.size()), list);
    ASSERT_EQ(list.size(), 9u);
    for (const auto& line : list)
        for (double v : line) EXPECT_EQ(v, 0.0);
}

TEST_F(LandscapeItemTest, CellsKeepTheExtremesOfTheirRaisedItemsOnly) {
    CTrackItem* cell = Ground(1, 1);
    CTrackItem* other = Ground(8, 8);
    CLandscapeItem::DepthList grid;
    CTrackItem::TrackLandscapeHeight height;
    other->GetLandscapeHeight(height);
    EXPECT_EQ(height.highest, 0.0);
    EXPECT_EQ(height.lowest, 0.0);

    CLandscapeItem* hill = Item(0, 0, 200, 200, false, 255);
    EXPECT_TRUE(cell->IsInsideLandscapeItem());
    EXPECT_FALSE(other->IsInsideLandscapeItem());
    cell->GetLandscapeHeight(height);
    EXPECT_DOUBLE_EQ(height.highest, CLandscapeItem::kDefaultHeight);
    EXPECT_DOUBLE_EQ(height.lowest, CLandscapeItem::kDefaultHeight);

    // Turned hollow, the item leaves its cells; a hollow item never enters them.
    hill->SetHollow(true);
    EXPECT_FALSE(cell->IsInsideLandscapeItem());
    CLandscapeItem* hollow = Item(0, 0, 200, 200, true, 255);
    EXPECT_FALSE(cell->IsInsideLandscapeItem());
    // Kept by hand, a hollow item's values are negated and scaled by its height.
    cell->SetLandscapeItem(hollow);
    cell->GetLandscapeHeight(height);
    EXPECT_DOUBLE_EQ(height.highest, -CLandscapeItem::kDefaultHeight);
    hill->SetHollow(false);
    EXPECT_TRUE(cell->IsInsideLandscapeItem());
    delete hollow;
    delete hill;
    EXPECT_FALSE(cell->IsInsideLandscapeItem());
}

// The extremes of the cell's height grid (both 0.0 for none), scaled by the item's height.
CTrackItem::TrackLandscapeHeight GridExtremes(const CLandscapeItem* item, const CTrackItem* cell) {
    CLandscapeItem::DepthList grid;
    item->calcTrackDepthList(cell, grid, false);
    CTrackItem::TrackLandscapeHeight out;
    bool first = true;
    for (const auto& line : grid) {
        for (double v : line) {
            out.highest = first ? v : std::max(out.highest, v);
            out.lowest = first ? v : std::min(out.lowest, v);
            first = false;
        }
    }
    out.highest *= item->GetHeight();
    out.lowest *= item->GetHeight();
    return out;
}

TEST_F(LandscapeItemTest, JoinedCellsKeepTheExtremesOfTheirGrids) {
    // Items 40 cells wide: the mesh (161 columns) is wider than the image, so grids past
    // column 31 read 0.0 beyond the depth list. Over many cells the extremes are found
    // once per covered place for every level; over a few, cell by cell.
    const std::string image = PlaneImage(128, 128, 1, [](UInt32 x, UInt32 y) {
        return x == 0 || y == 0 || x == 127 || y == 127 ? UInt8(0) : UInt8((x * 7 + y * 3) % 256);
    });
    const struct {
        SInt16 top;
        std::vector<std::array<SInt16, 3>> cells; // level, column, row
    } kCases[] = {
        {0, {}}, // every cell of levels 0 and 2 in columns 0 to 41, rows 0 to 3
        {400, {{0, 0, 10}, {0, 30, 11}, {2, 31, 10}, {0, 32, 11}, {0, 40, 10}, {2, 41, 11}}},
    };
    std::vector<std::array<SInt16, 3>> dense;
    for (SInt16 level : {0, 2})
        for (SInt16 column = 0; column <= 41; ++column)
            for (SInt16 row = 0; row <= 3; ++row) dense.push_back({level, column, row});
    for (const auto& c : kCases) {
        std::vector<CTrackItem*> cells;
        for (const auto& [level, column, row] : c.cells.empty() ? dense : c.cells)
            cells.push_back(StraightCell(level, column, row));
        auto* item = new CLandscapeItem;
        ASSERT_TRUE(item->UnArchive(ItemRecord(0, c.top, 1600, 80, 0, CLandscapeItem::kDefaultHeight, image),
                                    false, 0, 0));
        for (CTrackItem* cell : cells) {
            const TrackCell at = cell->GetTrackCell();
            B sides;
            ASSERT_EQ(cell->IsInsideLandscapeItem(), item->ContainCTrackItem(cell, sides)) << at.column << ", " << at.row;
            CTrackItem::TrackLandscapeHeight kept, expected = GridExtremes(item, cell);
            cell->GetLandscapeHeight(kept);
            EXPECT_EQ(kept.highest, expected.highest) << at.column << ", " << at.row;
            EXPECT_EQ(kept.lowest, expected.lowest) << at.column << ", " << at.row;
        }
        delete item;
        for (CTrackItem* cell : cells) EXPECT_FALSE(cell->IsInsideLandscapeItem());
    }
}

TEST_F(LandscapeItemTest, CellGridsCopyTheirSamplesWithZerosOutsideTheList) {
    CLandscapeItem* item = Item(0, 0, 120, 80, false, 255);
    CLandscapeItem::DepthList grid;
    item->calcTrackDepthList(Cell(0, 0, 0), grid, true);
    ASSERT_EQ(grid.size(), 7u); // four steps and one more each side
    EXPECT_EQ(grid[0][0], 0.0) << "outside the list";
    EXPECT_EQ(grid[1][1], 0.0) << "the list's border";
    EXPECT_DOUBLE_EQ(grid[2][2], 1.0);
    item->calcTrackDepthList(Cell(0, 5, 5), grid, false);
    EXPECT_TRUE(grid.empty()) << "a cell outside the item";
}

TEST_F(LandscapeItemTest, MeshCoversTheCellsAndSamplesOutsideTheListAreZero) {
    CLandscapeItem* item = Item(0, 0, 120, 80, false, 255);
    std::vector<std::vector<vertex>> mesh;
    item->calcMeshVertex(mesh, 118.0, 78.0, 2.0);
    ASSERT_EQ(mesh.size(), 8u);
    ASSERT_EQ(mesh[0].size(), 12u);
    EXPECT_DOUBLE_EQ(mesh[0][0].x, 118.0 * (0 - 1) / 118.0);
    EXPECT_DOUBLE_EQ(mesh[2][3].x, 118.0 * (30 - 1) / 118.0);
    EXPECT_DOUBLE_EQ(mesh[2][3].z, 78.0 * (20 - 1) / 78.0);
    EXPECT_DOUBLE_EQ(mesh[2][3].y, 2.0);
    EXPECT_EQ(mesh[7][3].y, 0.0) << "the last sample row";
    EXPECT_EQ(mesh[3][11].y, 0.0) << "the last sample column";

    // A depth list smaller than the mesh: what it lacks reads as flat ground.
    CLandscapeItem* wide = Item(0, 0, 4000, 80, false, 255);
    wide->calcMeshVertex(mesh, 1.0, 1.0, 1.0);
    ASSERT_EQ(mesh.size(), 8u);
    ASSERT_EQ(mesh[0].size(), 400u);
    EXPECT_EQ(mesh[4][300].y, 0.0) << "past the 128 samples of the image";
    EXPECT_GT(mesh[4][100].y, 0.0);

    // A frame with no width inside its one-pixel inset gives no mesh.
    CLandscapeItem* thin = Item(0, 0, 2, 80, false, 255);
    thin->calcMeshVertex(mesh, 1.0, 1.0, 1.0);
    EXPECT_TRUE(mesh.empty());
}

} // namespace
