// Boxes of cells, structures and controls in world units, and the cells' box cache.
#include "geometry/COpenGLUtil.h"
#include "items3d/C3DItemObject.h"
#include "items3d/CPrimitive.h"
#include "model/CPaneControlerHook.h"
#include "model/CTrackStructureItem.h"
#include "tests/model/TrackFixture.h"

#include <algorithm>

namespace {

// Boxes are computed for a given cell size and compared by their lowest and highest corner,
// because a turned or mirrored box need not keep its corners in the same order. Column maps to x,
// row to z and level to y. Structures and controls report their boxes about the centre of a cell,
// and the cell then moves them to its own place in the world. The model keeps cells, named items
// and the hook in global state, so the fixture's tear-down has to clear all three before the next
// test.
constexpr double kTolerance = 1e-6;
constexpr const char* kItemName = "BoundsBox.vn3";

// The smallest and largest corner of a box, whatever its corner order.
struct Extent {
    // The limits start crossed, minimum high and maximum low, so that the first corner replaces
    // both. This holds for coordinates within 1e9 of zero.
    vertex min{1e9, 1e9, 1e9};
    vertex max{-1e9, -1e9, -1e9};
};

// Each corner is passed as both the minimum and the maximum of a box of its own, so merging the
// corners one by one gives the extent of the whole box.
Extent ExtentOf(const vertexBox& box) {
    Extent e;
    for (const vertex& c : box.corner)
        C3DObject::CompareMinMaxVertex(c, c, e.min, e.max);
    return e;
}

void ExpectVertex(const vertex& got, const vertex& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, kTolerance) << what;
    EXPECT_NEAR(got.y, want.y, kTolerance) << what;
    EXPECT_NEAR(got.z, want.z, kTolerance) << what;
}

void ExpectExtent(const vertexBox& box, const vertex& min, const vertex& max, const char* what) {
    const Extent e = ExtentOf(box);
    ExpectVertex(e.min, min, what);
    ExpectVertex(e.max, max, what);
}

// Monorail beams 0.2 raised over their line.
class RaisedBeamHook : public CPaneControlerHook {
public:
    void GetTrackRoadSize(SInt32, double size, double& width, double& height,
                          double& raise) override {
        // At the cell size 40 used below this gives a beam 4 wide and 4 high, raised by 8. The
        // sizes scale with the cell.
        width = height = 0.1 * size;
        raise = 0.2 * size;
    }
};

class TrackBoundsTest : public TrackFixture {
protected:
    // A test registers a hook that lives on its own stack and is gone by now, so the registration
    // is cleared before the base class runs more model code. The named items go last, after the
    // cells whose structures and controls look them up by name.
    void TearDown() override {
        CPaneControlerHook::Register(nullptr);
        TrackFixture::TearDown();
        C3DItemObject::DisposeAllC3DItemObject();
    }
    // A 2 x 1 x 4 box item registered under kItemName.
    static C3DItemObject* NamedBoxItem() {
        auto* item = new C3DItemObject();
        PrimitiveParam box{};
        box.type = CPrimitive::kBox;
        box.SetBoxSize(2, 1, 4);
        item->GetC3DObject()->AddCPrimitive(box);
        // The name map is how structures and controls find the item. The caller gets a plain
        // pointer and must not delete it, since the tear-down disposes of the items.
        C3DItemObject::GetC3DItemObjectNameMap()[kItemName] = item;
        return item;
    }
};

// With cells of size 2, cell (3, 4) has its centre at x = 3.5 * 2 = 7 and z = 4.5 * 2 = 9. The
// call returns false but still fills the box, so a caller who ignores the result gets a point
// inside the cell.
TEST_F(TrackBoundsTest, AnEmptyCellIsAPointAtItsCentre) {
    CTrackItem* cell = Cell(0, 3, 4);
    for (bool withLines : {false, true}) {
        vertexBox box;
        EXPECT_FALSE(cell->GetBoundingBox(2.0, 2.4, box, withLines));
        ExpectExtent(box, {7, 0, 9}, {7, 0, 9}, "empty");
    }
}

TEST_F(TrackBoundsTest, LinesSpanTheCellAtTheirHeight) {
    struct Case {
        const char* what;
        SInt32 level;
        eTrackType shape;
        LineItem::eLineItemType kind;
        // The diagonal needs 24 instead of 20: its box reaches 4 beyond each side of a cell of
        // size 40.
        double half;   // plan half side about the centre
        double bottom; // y
        double top;
    };
    // Cell (1, 2) of size 40 has its centre at x = 60 and z = 100, the numbers used in the check
    // below. Level 2 lies at 2 * 48 = 96, so the straight rail spans y from 94 to 98.
    const double s = 40.0, h = 48.0;
    const Case cases[] = {
        {"straight on level 2", 2, kTrackStraight, LineItem::kLineRail, 20, 2 * h - 2, 2 * h + 2},
        {"diagonal on the ground", 0, kTrackDiagonal, LineItem::kLineRail, 24, -2, 2},
        {"straddle monorail", 0, kTrackStraight, LineItem::kLineMonorailStraddle, 20, -6, 6},
    };
    RaisedBeamHook beams;
    // The hook stays registered for all rows, yet the two rail rows expect only 2 above and below
    // their level. Only the monorail row shows a different height.
    CPaneControlerHook::Register(&beams);
    for (const Case& c : cases) {
        CTrackItem* cell = Cell(c.level, 1, 2);
        cell->AppnedTrackRail(c.shape, c.kind);
        vertexBox box;
        EXPECT_TRUE(cell->GetBoundingBox(s, h, box, true)) << c.what;
        ExpectExtent(box, {60 - c.half, c.bottom, 100 - c.half}, {60 + c.half, c.top, 100 + c.half},
                     c.what);
        // Without lines a cell of track alone has no box.
        EXPECT_FALSE(cell->GetBoundingBox(s, h, box, false)) << c.what;
        // The last two rows use the same cell of level 0. Without this the diagonal would still
        // lie in it when the monorail is added, and the box would cover both.
        CTrackItem::DisposeAllCTrackItem();
    }
}

TEST_F(TrackBoundsTest, BuiltInStructures) {
    CTrackStructureItem block(CTrackStructureItem::kStructureBuiltin1, nullptr, nullptr);
    vertex min, max;
    ASSERT_TRUE(block.GetBoundingBox(40.0, min, max));
    ExpectVertex(min, {-5 * 40.0 / 12, 0, -22}, "block min");
    ExpectVertex(max, {40.0 / 12, 40, -2}, "block max");

    CTrackStructureItem wide(CTrackStructureItem::kStructureBuiltin2, nullptr, nullptr);
    C3DObject::MinMaxVertex box;
    ASSERT_TRUE(wide.GetBoundingBox(1.0, box));
    ExpectVertex(box.min, {-0.5, 0, -0.5}, "wide min");
    ExpectVertex(box.max, {0.2, 0.9375, 0.5}, "wide max");
    C3DObject::MinMaxVertexMap parts;
    // True with an empty map is a valid answer: the structure has a box but no separate parts to
    // list. A caller must not take true to mean that the map holds an entry.
    EXPECT_TRUE(wide.GetBoundingMinMaxVertexMap(1.0, parts));
    EXPECT_TRUE(parts.empty());

    // All three types get the same unregistered name. A structure of the item type whose item
    // can't be found therefore counts as empty, just like one of no type.
    for (auto type : {CTrackStructureItem::kStructureNone, CTrackStructureItem::kStructureBuiltin3,
                      CTrackStructureItem::kStructure3DItem}) {
        CTrackStructureItem none(type, nullptr, "Missing.vn3");
        EXPECT_TRUE(none.IsEmpty()) << type;
        EXPECT_FALSE(none.GetBoundingMinMaxVertexMap(1.0, parts)) << type;
        EXPECT_EQ(none.GetC3DItemObject(), nullptr) << type;
    }
}

// The frame (0, 1, 28, 40) reads as a quarter turn (-90): the box turns by +90 about the
// cell's centre, x taking -z and z taking x, before it moves into the cell.
TEST_F(TrackBoundsTest, ATurnedStructureTurnsTheCellBox) {
    // The untouched box runs from -0.5 to 0.2 in x and from -0.5 to 0.5 in z. After the turn x
    // covers -0.5 to 0.5 and z covers -0.5 to 0.2, and adding the centre at 0.5 gives 0 to 1 and 0
    // to 0.7.
    CTrackItem* cell = Cell(0, 0, 0);
    auto* wide = new CTrackStructureItem(CTrackStructureItem::kStructureBuiltin2, cell, nullptr);
    wide->SetFrame(Rect{0, 1, 28, 40});
    cell->SetTrackStructureItem(wide);
    vertexBox box;
    EXPECT_TRUE(cell->GetBoundingBox(1.0, 1.2, box, false));
    ExpectExtent(box, {0, 0, 0}, {1, 0.9375, 0.7}, "turned");

    // The frame is changed on the structure the cell already holds, and the next call must see it.
    // Negating x turns -0.5 to 0.2 into -0.2 to 0.5, which becomes 0.3 to 1 in the cell.
    wide->SetFrame(Rect{0, 12, 39, 40}); // mirrored: x negated
    EXPECT_TRUE(cell->GetBoundingBox(1.0, 1.2, box, false));
    ExpectExtent(box, {0.3, 0, 0}, {1, 0.9375, 1}, "mirrored");
}

TEST_F(TrackBoundsTest, ControlBoxes) {
    CTrackItem* raised = Cell(1, 0, 0);
    raised->AppnedTrackRail(kTrackStraight, LineItem::kLineRail);
    struct Case {
        const char* what;
        CTrackControlItem::eControlType type;
        bool found;
        vertex min, max;
    };
    const Case cases[] = {
        {"signal", CTrackControlItem::kSignal, true, {-0.6, 0, -0.6}, {-0.4, 1.2, -0.4}},
        {"stand", CTrackControlItem::kBridgeStand, true, {-0.25, 0, -0.25}, {0.25, 1.1, 0.25}},
        {"stand variant",
         CTrackControlItem::kBridgeStand1,
         true,
         {-0.25, 0, -0.25},
         {0.25, 1.1, 0.25}},
        {"switch", CTrackControlItem::kSwitch, false, {}, {}},
        {"station", CTrackControlItem::kStation1, false, {}, {}},
    };
    for (const Case& c : cases) {
        CTrackControlItem control(c.type, raised);
        // The corners start at 9 to show that a control without a box sets both to zero instead of
        // leaving the caller's old values.
        vertex min{9, 9, 9}, max{9, 9, 9};
        EXPECT_EQ(control.GetBoundingBox(1.0, min, max), c.found) << c.what;
        ExpectVertex(min, c.min, c.what);
        ExpectVertex(max, c.max, c.what);
    }

    // A stand on the top raised depth, or on a cell without a line, or of a dead cell.
    CTrackControlItem stand(CTrackControlItem::kBridgeStand, raised);
    vertex min, max;
    raised->SetElevatedTrackDepth(CTrackItem::kMaxElevatedDepth);
    // The call succeeds although the upper corner is zero, so at this depth a stand is reported as
    // found but has no size.
    EXPECT_TRUE(stand.getBridgeStandBoundingBox(1.0, min, max));
    ExpectVertex(max, {}, "top depth");
    CTrackControlItem bare(CTrackControlItem::kBridgeStand, Cell(1, 5, 5));
    EXPECT_FALSE(bare.getBridgeStandBoundingBox(1.0, min, max));
    CTrackControlItem orphan(CTrackControlItem::kBridgeStand, nullptr);
    EXPECT_FALSE(orphan.getBridgeStandBoundingBox(1.0, min, max));
    // A signal does have a box, as the table shows, but this call answers for bridge stands only
    // and refuses other types.
    CTrackControlItem signal(CTrackControlItem::kSignal, raised);
    EXPECT_FALSE(signal.getBridgeStandBoundingBox(1.0, min, max));
}

TEST_F(TrackBoundsTest, NamedItemsGiveTheirItemsBox) {
    C3DItemObject* item = NamedBoxItem();
    vertex want_min, want_max;
    // The expected corners come from the item itself at the same cell size, so the test checks the
    // forwarding and not the item's own arithmetic.
    ASSERT_TRUE(item->GetBoundingBox(2.0, want_min, want_max));

    // A switch without a name has no box, and this one has no cell either, so the box found below
    // can only come from the named item.
    CTrackControlItem control(CTrackControlItem::kSwitch, nullptr);
    control.Set3DItemObjectName(kItemName);
    CTrackStructureItem structure(CTrackStructureItem::kStructure3DItem, nullptr, kItemName);
    vertex min, max;
    EXPECT_TRUE(control.GetBoundingBox(2.0, min, max));
    ExpectVertex(min, want_min, "control");
    ExpectVertex(max, want_max, "control");
    EXPECT_TRUE(structure.GetBoundingBox(2.0, min, max));
    ExpectVertex(max, want_max, "structure");
    EXPECT_FALSE(structure.IsEmpty());
    EXPECT_EQ(structure.GetC3DItemObject(), item);

    // The name is resolved again after the change: an unknown name gives no box, even though the
    // control had one a moment ago.
    control.Set3DItemObjectName("Missing.vn3");
    EXPECT_FALSE(control.GetBoundingBox(2.0, min, max));
}

// Controls merge into one box under key -1; a structure's levels come with it.
TEST_F(TrackBoundsTest, PartBoxesArePlacedInTheCell) {
    CTrackItem* cell = Cell(0, 2, 0);
    C3DObject::MinMaxVertexMap parts;
    EXPECT_FALSE(cell->GetBoundingMinMaxVertexMap(1.0, parts));

    cell->AppnedTrackControl(CTrackControlItem::kSignal);
    cell->AppnedTrackControl(CTrackControlItem::kSwitch);
    ASSERT_TRUE(cell->GetBoundingMinMaxVertexMap(1.0, parts));
    ASSERT_EQ(parts.size(), 1u);
    // The switch adds nothing, so the merged box is the signal's. Its x from -0.6 to -0.4 moves by
    // the centre of column 2, at 2.5, to 1.9 to 2.1, and its z moves by 0.5 to -0.1 to 0.1.
    ExpectVertex(parts.find(-1)->second.min, {1.9, 0, -0.1}, "controls min");
    ExpectVertex(parts.find(-1)->second.max, {2.1, 1.2, 0.1}, "controls max");

    NamedBoxItem();
    cell->SetTrackStructureItem(
        new CTrackStructureItem(CTrackStructureItem::kStructure3DItem, cell, kItemName));
    ASSERT_TRUE(cell->GetBoundingMinMaxVertexMap(1.0, parts));
    // At least one entry for the structure is expected beside the controls' key. The number of
    // levels the item yields is left open.
    EXPECT_GE(parts.size(), 2u);
    // A cell with a structure takes the structure's box and ignores its controls.
    vertexBox box;
    EXPECT_TRUE(cell->GetBoundingBox(1.0, 1.2, box, false));
    const Extent e = ExtentOf(box);
    // The signal would reach up to 1.2, so a top of 0.125 shows that the controls were left out.
    EXPECT_NEAR(e.max.y, 0.125, kTolerance);
}

TEST_F(TrackBoundsTest, TheBoxCache) {
    CTrackItem* a = Cell(0, 0, 0);
    // One cell on the lowest level and one on the highest, so that the reset further down is seen
    // to reach both ends of the level range.
    CTrackItem* b = Cell(4, 1, 1);
    double depth = 1.0;
    vertexBox box;
    // A value is planted in one corner to show that a miss clears the caller's box.
    box[3].x = 5.0;
    EXPECT_FALSE(a->GetBoundingBoxDepth(depth, box, true));
    EXPECT_EQ(box[3].x, 0.0);

    vertexBox stored;
    COpenGLUtil::convertMinMaxVertex2VertexBox({0, 0.5, 0}, {1, 1, 1}, stored);
    for (CTrackItem* cell : {a, b})
        cell->SetBoundingBoxDepth(0.5, stored, true);
    EXPECT_TRUE(a->GetBoundingBoxDepth(depth, box, true));
    EXPECT_EQ(depth, 0.5);
    // Corner 6 belongs to the upper side of the box, so it carries the stored maximum height of 1.
    EXPECT_EQ(box[6].y, 1.0);
    EXPECT_FALSE(a->GetBoundingBoxDepth(depth, box, false)); // the other flag's entry

    // The reset drops the stored entries of all levels at once; after it each cell misses until a
    // box is set again.
    CTrackItem::RecalcBoundingBoxDepth();
    for (CTrackItem* cell : {a, b})
        EXPECT_FALSE(cell->GetBoundingBoxDepth(depth, box, true));
}

} // namespace
