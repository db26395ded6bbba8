// The walk-through's collision: the walker's range around the layout, the track parts that
// block it, and the search for a free start.
#include "items3d/C3DObject.h"
#include "tests/render/GroundCell.h"
#include "tests/render/TestRenderer.h"

namespace {

// A cell whose part boxes a test gives, keyed by scene level (-1: its lines).
class PartsCell : public GroundCell {
public:
    PartsCell(SInt16 column, SInt16 row, SInt32 key) : GroundCell(column, row, 0) {
        C3DObject::MinMaxVertex whole{vertex{double(column), -1.0, double(row)},
                                      vertex{column + 1.0, 1.0, row + 1.0}};
        parts.emplace(key, whole);
    }
    bool GetBoundingMinMaxVertexMap(double, C3DObject::MinMaxVertexMap& out) override {
        out = parts;
        return !out.empty();
    }
    C3DObject::MinMaxVertexMap parts;
};

class WalkCollisionTest : public RendererTest {
protected:
    void TearDown() override {
        CTrackItem::DisposeAllCTrackItem();
        RendererTest::TearDown();
    }
    TestRenderer* Walker(SInt32 columns, SInt32 rows) {
        TestRenderer* r = Make(columns, rows);
        r->Set3DViewType(CDocumentRenderer::kWalkthroughView);
        return r;
    }
};

} // namespace

// A 20 x 10 layout: centre (10, 0, 5), the eye may stand up to 30 from it.
TEST_F(WalkCollisionTest, TheWalkerStaysNearTheLayout) {
    TestRenderer* r = Walker(20, 10);
    vertex eye{40.01, 0.0, 5.0}, at{41.0, 0.0, 5.0};
    EXPECT_EQ(r->CheckCameraEye(eye, at, false), 0);
    eye = {40.0, 0.0, 5.0};
    EXPECT_EQ(r->CheckCameraEye(eye, at, false), 1);

    // Pulled back 1.1 past the excess, the target moved alike; the free place is taken.
    eye = {41.0, 0.0, 5.0};
    at = {42.0, 0.5, 5.0};
    EXPECT_EQ(r->CheckCameraEye(eye, at, true), 1);
    EXPECT_NEAR(eye.x, 39.9, 1e-9);
    EXPECT_NEAR(at.x, 40.9, 1e-9);
    EXPECT_EQ(at.y, 0.5);
    EXPECT_EQ(eye.z, 5.0);
}

TEST_F(WalkCollisionTest, OnlyPartsAndLinesBlockTheWalker) {
    TestRenderer* r = Walker(6, 6);
    new PartsCell(1, 1, 0); // a whole item's box
    new PartsCell(3, 1, 1);
    new PartsCell(1, 3, -1); // its lines
    new PartsCell(3, 3, 2);
    struct Case {
        double x, z;
        SInt32 free;
    };
    for (const Case& c : {Case{1.5, 1.5, 1}, Case{3.5, 1.5, 1}, Case{1.5, 3.5, 0},
                          Case{3.5, 3.5, 0}, Case{-0.5, 3.5, 1}, Case{0.75, 3.5, 0},
                          Case{0.7, 3.5, 1}}) {
        vertex eye{c.x, 0.5, c.z}, at{c.x, 0.5, c.z + 1.0};
        EXPECT_EQ(r->CheckCameraEye(eye, at, false), c.free) << c.x << ", " << c.z;
    }
}

TEST_F(WalkCollisionTest, TheWalkThroughStartsOffTheTrack) {
    TestRenderer* r = Walker(4, 10);
    for (SInt16 row : {5, 9, 10})
        new PartsCell(2, row, -1);
    r->SetCameraEye(vertex{2.5, 0.5, 5.5}, vertex{2.5, 0.5, 4.5});
    EXPECT_EQ(r->checkCameraEye(), 1);
    vertex eye, at;
    r->GetCameraEye(eye, at);
    EXPECT_EQ(eye.z, 12.0);
    EXPECT_EQ(eye.x, 2.5);

    // A way beside the track is free; without a walker (step 0) every way is.
    EXPECT_EQ(r->checkTranslateCameraEye(vertex{0.5, 0.5, 3.0}, vertex{0.5, 0.5, 7.0}), 1);
    r->Set3DViewType(CDocumentRenderer::kOverviewView);
    EXPECT_EQ(r->checkTranslateCameraEye(vertex{2.5, 0.5, 3.0}, vertex{2.5, 0.5, 7.0}), 1);
    EXPECT_EQ(r->checkCameraEye(), 1);
}

TEST_F(WalkCollisionTest, ALayoutOfMoreThan109RowsHasNoFurtherStart) {
    TestRenderer* r = Walker(2, 110);
    new PartsCell(0, 5, -1);
    r->SetCameraEye(vertex{0.5, 0.5, 5.5}, vertex{0.5, 0.5, 4.5});
    EXPECT_EQ(r->checkCameraEye(), 0);
    vertex eye, at;
    r->GetCameraEye(eye, at);
    EXPECT_EQ(eye.z, 5.5);
}
