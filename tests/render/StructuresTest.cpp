// Houses and trees: the board walls, ribbed roofs and windows near and their cheap forms
// far, the leaf cards, the turns and mirrors of a structure's frame, and one list per kind,
// detail and pass.
#include "tests/render/TrackRenderer.h"

#include "model/CTrackStructureItem.h"
#include "model/CellUnits.h"
#include "tests/render/CaptureBounds.h"
#include "tests/support/GLFeedbackCapture.h"

#include <algorithm>
#include <cmath>

namespace {

using Capture = GLFeedbackCapture;
using cellunits::MakeRect;

class StructuresTest : public TrackRendererTest {
protected:
    TrackRenderer* r = nullptr;
    void SetUp() override { r = MakeForCapture(); }
    void TearDown() override {
        CTrackItem::DisposeAllCTrackItem();
        TrackRendererTest::TearDown();
    }
    // A cell at (0, 0) with a structure of the type and frame.
    CTrackStructureItem* Place(CTrackStructureItem::eStructureType type, const Rect& frame,
                               const char* name = nullptr) {
        CTrackItem* cell = CTrackItem::CreateCTrackItem(TrackCell{0, 0}, 0);
        auto* structure = new CTrackStructureItem(type, cell, name);
        structure->SetFrame(frame);
        cell->SetTrackStructureItem(structure);
        return structure;
    }
    static std::vector<Capture::Primitive> Draw(const std::function<void()>& draw) {
        return Capture::Capture(draw);
    }
};

const Rect kUnturned = MakeRect(0, 0, 40, 39);

} // namespace

// Near, a wall is a strip of sloping boards (thick at their bottom edge) ending in a gable
// that narrows to a point; far, one flat panel; its back is drawn near only.
TEST_F(StructuresTest, WoodenWallBoardsNearFlatPanelFar) {
    const double L = 1.0, h = 0.25, t = 0.0125;
    const auto nearOne = Draw([&] {
        r->object_structure_wooden_wall(4, 3, L, h, t, 0, 0, 1, 1, false, false, kDetailFull);
    });
    const Bounds b = Of(Capture::AllVertices(nearOne));
    EXPECT_NEAR(b.z0, 0.0, 1e-5);
    EXPECT_NEAR(b.z1, t, 1e-5);
    EXPECT_NEAR(b.y0, -h / 2, 1e-5);
    EXPECT_NEAR(b.y1, h / 2 + 3 * (h / 4), 1e-5); // three gable planks over the strip
    // The apex is a point: the top vertices meet at x = 0.
    for (const auto& v : Capture::AllVertices(nearOne))
        if (std::fabs(v.y - b.y1) < 1e-5) {
            EXPECT_NEAR(v.x, 0.0, 1e-5);
        }
    // 2 + 4 per plank vertices as one strip: a quad of two triangles per pair.
    EXPECT_EQ(Capture::Count(nearOne, GL_POLYGON_TOKEN), 2 * (4 * 7) / 2);
    // The boards face up and out: (0, t, dh) normalised.
    const auto normals = Capture::AllVertices(Capture::Capture(
        [&] { r->object_structure_wooden_wall(4, 0, L, h, t, 0, 0, 1, 1, false, false,
                                              kDetailFull); },
        Capture::Content::kNormals));
    const double dh = h / 4, n = std::hypot(t, dh);
    EXPECT_TRUE(std::any_of(normals.begin(), normals.end(), [&](const Capture::Vertex& v) {
        return std::fabs(v.s) < 1e-6 && std::fabs(v.t - t / n) < 1e-5 &&
               std::fabs(v.p - dh / n) < 1e-5;
    }));

    const auto farOne = Draw([&] {
        r->object_structure_wooden_wall(4, 3, L, h, t, 0, 0, 1, 1, true, false, eDetail(1));
    });
    // One side only: the panel and its gable point, flat at z = 0.
    const Bounds f = Of(Capture::AllVertices(farOne));
    EXPECT_NEAR(f.z0, 0.0, 1e-5);
    EXPECT_NEAR(f.z1, 0.0, 1e-5);
    EXPECT_NEAR(f.y1, h / 2 + 3 * (h / 4), 1e-5);
    const int farPolygons = Capture::Count(farOne, GL_POLYGON_TOKEN);
    EXPECT_GE(farPolygons, 3); // the panel's two triangles and the gable
    EXPECT_LE(farPolygons, 4);
    // Near and two-sided, the back adds a flat panel.
    const auto nearTwo = Draw([&] {
        r->object_structure_wooden_wall(4, 3, L, h, t, 0, 0, 1, 1, true, false, kDetailFull);
    });
    EXPECT_EQ(Capture::Count(nearTwo, GL_POLYGON_TOKEN),
              Capture::Count(nearOne, GL_POLYGON_TOKEN) + farPolygons);
}

// A roof slope: ridge high and inside, eave low and out; near, ribs with grooves; far, one
// quad whose far edge keeps the near edge's heights; one segment has no far form.
TEST_F(StructuresTest, RoofSlopeRibbedNearOneQuadFar) {
    const double L = 1.15, W = 0.35, H = 0.1875;
    const auto ribbed = Draw([&] {
        r->object_structure_roof(L, W, H, 0.0, 10, 0, 0, 1, 1, false, false, kDetailFull);
    });
    EXPECT_EQ(Capture::Count(ribbed, GL_POLYGON_TOKEN), 2 * (6 * 10 - 2) / 2);
    const Bounds b = Of(Capture::AllVertices(ribbed));
    EXPECT_NEAR(b.y1, H / 2, 1e-5);
    EXPECT_NEAR(b.z0, -W / 2, 1e-5);
    EXPECT_NEAR(b.z1, 0.7 * W, 1e-5);
    EXPECT_LT(b.y0, -0.7 * H); // the grooves dip below the eave

    const auto flat = Capture::AllVertices(Draw([&] {
        r->object_structure_roof(L, W, H, 0.0, 10, 0, 0, 1, 1, true, false, eDetail(2));
    }));
    ASSERT_EQ(flat.size(), 2u * 3u * 2u); // a quad each side
    for (const auto& v : flat)
        EXPECT_TRUE(std::fabs(v.y - H / 2) < 1e-5 || std::fabs(v.y + 0.7 * H) < 1e-5) << v.y;

    struct Case {
        eDetail detail;
        bool twoSided;
        int polygons;
    };
    for (const Case& c : {Case{kDetailFull, false, 4}, Case{kDetailFull, true, 4},
                          Case{eDetail(1), false, 0}, Case{eDetail(1), true, 0}}) {
        const auto one = Draw([&] {
            r->object_structure_roof(L, W, H, 0.0, 1, 0, 0, 1, 1, c.twoSided, false, c.detail);
        });
        EXPECT_EQ(Capture::Count(one, GL_POLYGON_TOKEN), c.polygons) << int(c.detail);
    }
}

// Near, a window is a frame with a cross of six sticks; far, one textured quad.
TEST_F(StructuresTest, WindowCrossNearPictureFar) {
    const double w = 0.25, d = 0.02;
    const Bounds nearB = Of(Capture::AllVertices(
        Draw([&] { r->object_structure_window(w, w, d, kDetailFull); })));
    EXPECT_NEAR(nearB.x1 - nearB.x0, w + d, 1e-5); // sticks reach past the corners
    const auto farV = Capture::AllVertices(
        Draw([&] { r->object_structure_window(w, w, d, eDetail(3)); }));
    ASSERT_EQ(farV.size(), 6u);
    for (const auto& v : farV) {
        EXPECT_NEAR(v.z, 0.0, 1e-5);
        EXPECT_NEAR(v.s, v.x < 0 ? 1.0 : 0.0, 1e-6); // the picture faces out, mirrored in s
    }
}

// Leaf masses: N cards and a top card; the second tree tints its cards pale green and
// draws the same at every detail; the first tree's trunk is cheaper far.
TEST_F(StructuresTest, TreesLeafCardsAndTrunk) {
    for (SInt32 n : {24, 16, 5}) {
        const auto cards = Draw([&] {
            r->object_tree_leaf_mass(false, 0.31, 0.025, n, 0, 1.0f, kDetailFull, nullptr);
        });
        EXPECT_EQ(Capture::Count(cards, GL_POLYGON_TOKEN), 2 * (n + 1)) << n;
    }
    CTrackStructureItem* first = Place(CTrackStructureItem::kStructureBuiltin1, kUnturned);
    const auto nearTree = Draw([&] { r->object_tree_01(false, first, 1.0f, kDetailFull); });
    const auto farTree = Draw([&] { r->object_tree_01(false, first, 1.0f, eDetail(1)); });
    EXPECT_GT(Capture::Count(nearTree, GL_POLYGON_TOKEN), Capture::Count(farTree, GL_POLYGON_TOKEN));
    // The crown rises above its top card at 0.35 + 24 x 0.025.
    EXPECT_GT(Of(Capture::AllVertices(nearTree)).y1, 0.95);

    CTrackItem::DisposeAllCTrackItem();
    CTrackStructureItem* second = Place(CTrackStructureItem::kStructureBuiltin3, kUnturned);
    const auto ring = Capture::AllVertices(
        Draw([&] { r->object_tree_02(false, second, 0.5f, eDetail(4)); }));
    ASSERT_FALSE(ring.empty());
    for (const auto& v : ring) {
        EXPECT_NEAR(v.r, 58981.0 / 65535.0, 1e-3);
        EXPECT_NEAR(v.g, 1.0, 1e-3);
        EXPECT_NEAR(v.a, 0.5, 1e-3);
    }
    EXPECT_EQ(Capture::Count(Draw([&] { r->object_tree_02(false, second, 0.5f, kDetailFull); }),
                             GL_POLYGON_TOKEN),
              3 * 2 * 17);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The house fills x 0 to 0.7 and z 0 to 1 of its cell; each frame of the table turns it
// about the cell's centre; a mirrored house keeps its outside faces towards the eye, and
// the winding is restored after every structure.
TEST_F(StructuresTest, HouseTurnsAndMirrorsByItsFrame) {
    struct Case {
        Rect frame;
        double x0, x1, z0, z1; // the walls' footprint
    };
    const double d = 0.7;
    for (const Case& c : {Case{MakeRect(0, 0, 40, 39), 0, d, 0, 1},     // 0 degrees
                          Case{MakeRect(1, 0, 40, 40), 0, 1, 0, d},     // -90
                          Case{MakeRect(0, 1, 40, 40), 1 - d, 1, 0, 1}, // -180
                          Case{MakeRect(0, 0, 39, 40), 0, 1, 1 - d, 1}, // -270
                          Case{MakeRect(5, 0, 40, 39), 1 - d, 1, 0, 1}, // 0, mirrored
                          Case{MakeRect(0, 0, 39, 20), 0, 1, 0, d},     // -90, mirrored
                          Case{MakeRect(10, 0, 20, 0), 0, d, 0, 1}}) {  // empty: unturned
        CTrackItem::DisposeAllCTrackItem();
        CTrackStructureItem* house = Place(CTrackStructureItem::kStructureBuiltin2, c.frame);
        // Far walls only: the near posts and boards stand out by their thickness.
        glFrontFace(GL_CCW);
        const Bounds b = Of(Capture::AllVertices(
            Draw([&] { r->object_house(true, house, 1.0f, eDetail(2)); })));
        const double roofOverhang = 0.08; // the roof reaches past the walls
        EXPECT_TRUE(b.x0 >= c.x0 - roofOverhang && b.x1 <= c.x1 + roofOverhang)
            << c.frame.left << "," << c.frame.top << "," << c.frame.right << "," << c.frame.bottom;
        EXPECT_TRUE(b.z0 >= c.z0 - roofOverhang && b.z1 <= c.z1 + roofOverhang);
        EXPECT_NEAR((b.x0 + b.x1) / 2, (c.x0 + c.x1) / 2, 1e-6);
        EXPECT_NEAR((b.z0 + b.z1) / 2, (c.z0 + c.z1) / 2, 1e-6);
        GLint face = 0;
        glGetIntegerv(GL_FRONT_FACE, &face);
        EXPECT_EQ(face, GL_CCW);
    }
    // Seen from +z with back faces culled, a mirrored house shows the faces an unmirrored
    // one shows, mirrored: the same depths.
    auto frontDepth = [&](const Rect& frame) {
        CTrackItem::DisposeAllCTrackItem();
        CTrackStructureItem* house = Place(CTrackStructureItem::kStructureBuiltin2, frame);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        const auto v = Capture::AllVertices(
            Draw([&] { r->object_house(false, house, 1.0f, eDetail(2)); }));
        glDisable(GL_CULL_FACE);
        double sum = 0;
        for (const auto& p : v) sum += p.z;
        return v.empty() ? -1e9 : sum / double(v.size());
    };
    EXPECT_NEAR(frontDepth(MakeRect(5, 0, 40, 39)), frontDepth(kUnturned), 1e-6);
}

// Near the house shows boards, posts and window crosses; far, flat panels and a window
// picture; in the shadow pass it is untextured, without posts, and near without windows.
// Each kind, detail and pass is recorded once into its own list.
TEST_F(StructuresTest, HouseDetailsPassesAndLists) {
    CTrackStructureItem* house = Place(CTrackStructureItem::kStructureBuiltin2, kUnturned);
    auto count = [&](bool shadow, eDetail detail) {
        return Capture::Count(Draw([&] { r->object_house(shadow, house, 1.0f, detail); }),
                              GL_POLYGON_TOKEN);
    };
    // Recorded first, then replayed (a replayed list leaves out degenerate triangles).
    for (bool shadow : {false, true})
        for (eDetail detail : {kDetailFull, eDetail(1)}) count(shadow, detail);
    const std::size_t lists = r->displayListMap.size();
    const int nearLit = count(false, kDetailFull), nearShadow = count(true, kDetailFull);
    const int farLit = count(false, eDetail(1)), farShadow = count(true, eDetail(1));
    EXPECT_GT(nearLit, nearShadow); // posts and windows
    EXPECT_GT(nearShadow, farLit);  // boards
    EXPECT_EQ(farLit, farShadow);   // only texturing differs far
    for (unsigned long id : {187ul, 188ul, 197ul, 198ul})
        EXPECT_TRUE(r->displayListMap.contains(id)) << id;
    EXPECT_EQ(r->displayListMap.size(), lists);
    // A detail outside the lists' range is drawn directly.
    EXPECT_GT(count(false, eDetail(12)), 0);
    EXPECT_EQ(r->displayListMap.size(), lists);
    // A structure whose cell has gone draws nothing.
    CTrackStructureItem orphan(CTrackStructureItem::kStructureBuiltin2, nullptr, nullptr);
    EXPECT_EQ(Capture::Count(Draw([&] { r->object_house(false, &orphan, 1.0f, kDetailFull); }),
                             GL_POLYGON_TOKEN),
              0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
