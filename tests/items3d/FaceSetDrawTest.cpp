// Face set drawing: triangulation, crease normals, texture corners, the cached array and
// the progress-mesh table with its wireframe.
#define GL_GLEXT_PROTOTYPES
#include "items3d/C3DObject.h"
#include "items3d/CIndexedFaceSet.h"
#include "items3d/CRootProgressMeshInfo.h"
#include "tests/support/GLFeedbackCapture.h"
#include "tests/support/GLTestFixture.h"

#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

using Elements = std::vector<CIndexedFaceSet::TrianglesElements>;

// Flattens each vertex into three consecutive coordinates. On an empty set the first vertex
// becomes point 0, the next point 1, and so on, which is the numbering AddIndices relies on.
void AddPoints(CIndexedFaceSet& set, std::initializer_list<vertex> points) {
    for (const vertex& p : points) {
        set.AddCoordinatePoint(p.x);
        set.AddCoordinatePoint(p.y);
        set.AddCoordinatePoint(p.z);
    }
}

// Passes the values through unchanged, -1 included, so the caller ends each polygon and can also
// feed in broken runs.
void AddIndices(CIndexedFaceSet& set, std::initializer_list<SInt32> indices) {
    for (SInt32 i : indices) set.AddCoordIndex(i);
}

// The point index of each record, found by position.
std::vector<int> Corners(const Elements& elements, const std::vector<vertex>& points,
                         double scale = 1.0) {
    // A position that matches no point gives -1. The inner loop does not stop at a match, so of
    // coinciding points the last would win; the lists passed in therefore hold distinct points.
    std::vector<int> out;
    for (const auto& e : elements) {
        int found = -1;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (std::abs(e.position[0] - points[i].x * scale) < 1e-5 &&
                std::abs(e.position[1] - points[i].y * scale) < 1e-5 &&
                std::abs(e.position[2] - points[i].z * scale) < 1e-5)
                found = static_cast<int>(i);
        }
        out.push_back(found);
    }
    return out;
}

TEST(FaceSetDraw, QuadsSplitAlongTheDiagonalThatKeepsThemFlat) {
    const std::vector<vertex> flat = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    CIndexedFaceSet set(nullptr);
    AddPoints(set, {flat[0], flat[1], flat[2], flat[3]});
    AddIndices(set, {0, 1, 2, 3, -1});
    set.CreateDrawElementsArray(1.0);
    // Six records for two triangles, 0-1-2 and 2-3-0, cut along 0-2. Both possible triangles
    // (0,1,2) and (1,2,3) have the normal (0, 0, 1) here.
    EXPECT_EQ(Corners(set.GetDrawElements(), flat), (std::vector<int>{0, 1, 2, 2, 3, 0}));

    // Folded sharply along 1-3: the triangles (0,1,2) and (1,2,3) face far apart.
    const std::vector<vertex> folded = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, 1}};
    CIndexedFaceSet fold(nullptr);
    AddPoints(fold, {folded[0], folded[1], folded[2], folded[3]});
    AddIndices(fold, {0, 1, 2, 3, -1});
    fold.CreateDrawElementsArray(1.0);
    // The normals of (0,1,2) and (1,2,3) are (0, 0, 1) and (1, 0, 0), 90 degrees apart, so the cut
    // moves to the other diagonal and gives 3-0-1 and 1-2-3.
    EXPECT_EQ(Corners(fold.GetDrawElements(), folded), (std::vector<int>{3, 0, 1, 1, 2, 3}));
}

TEST(FaceSetDraw, RunsOtherThanThreeOrFourCornersGiveNoTrianglesAndHostileIndicesAreSkipped) {
    CIndexedFaceSet set(nullptr);
    AddPoints(set, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 2, 0}});
    // Five corners, one, two, then a triangle with an index out of range and a stray
    // negative inside, then a run without its final -1.
    AddIndices(set, {0, 1, 2, 3, 4, -1, 0, -1, 0, 1, -1, 0, 99, 1, -7, 2, -1, 0, 1, 2});
    set.CreateDrawElementsArray(1.0);
    // Three records are one triangle. The runs of five, one and two corners add nothing, and just
    // one of the last two runs may yield a triangle; if both did, the count would be six.
    EXPECT_EQ(set.GetDrawElements().size(), 3u);
}

// The first triangle has the normal (0, 1, 0), the second (0, cos a, -sin a). At 30 degrees the
// shared corner must blend them, at 90 it must not, so the test places the crease limit between
// those angles without fixing its exact value.
TEST(FaceSetDraw, NormalsSmoothWithinTheCreaseAngleOnly) {
    for (const double degrees : {30.0, 90.0}) {
        // Two triangles sharing the edge 0-1 along x, the second turned about x.
        const double a = degrees * std::numbers::pi / 180.0;
        CIndexedFaceSet set(nullptr);
        AddPoints(set, {{0, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, std::sin(a), std::cos(a)}});
        // The shared edge runs 0-1 in the first triangle and 1-0 in the second. This opposite
        // order gives both faces a consistent side; with equal order one normal would flip and the
        // angle between them would no longer be a.
        AddIndices(set, {0, 1, 2, -1, 1, 0, 3, -1});
        set.CreateDrawElementsArray(1.0);
        const Elements& e = set.GetDrawElements();
        ASSERT_EQ(e.size(), 6u);
        const float* shared = e[0].normal; // point 0 in the first triangle
        if (degrees == 30.0) {
            // The mean of (0, 1, 0) and its 30 degree turn.
            EXPECT_NEAR(shared[1], std::cos(a / 2), 1e-5);
            // Half of 30 degrees: the blended normal has y = cos 15 = 0.966 and z of size sin 15 =
            // 0.259. The absolute value leaves the sign of z open.
            EXPECT_NEAR(std::abs(shared[2]), std::sin(a / 2), 1e-5);
        } else {
            EXPECT_NEAR(shared[1], 1.0, 1e-6);
            EXPECT_NEAR(shared[2], 0.0, 1e-6);
        }
        // Record 2 is point 2, which the second triangle does not use, so nothing can be blended
        // into it at either angle.
        EXPECT_NEAR(e[2].normal[1], 1.0, 1e-6) << "a point of one face keeps its normal";
    }
}

TEST(FaceSetDraw, AVertexWhoseNeighboursShareItsNormalKeepsIt) {
    CIndexedFaceSet set(nullptr);
    AddPoints(set, {{0, 0, 0}, {1, 0, 0}, {1, 0, -1}, {0, 0, -1}});
    AddIndices(set, {0, 1, 2, -1, 0, 2, 3, -1});
    CIndexedFaceSet::CalcNormalParam table;
    // The table has to be filled from the face set first, as the lookups below read it.
    set.CalcNormalIndex(1.0, table, false);
    vertex normal = {0, 1, 0};
    // Both triangles lie in one plane with the normal (0, 1, 0), so there is nothing to change.
    // False tells the caller to go on with the normal it passed in, which is left untouched.
    EXPECT_FALSE(set.GetNormalIndex(0, table, normal));
    // Index 99 lies beyond the four points and must be answered in the same way, without a change
    // to the normal.
    EXPECT_FALSE(set.GetNormalIndex(99, table, normal));
    EXPECT_EQ(normal.y, 1.0);
}

TEST(FaceSetDraw, TheArrayIsBuiltOnceAtTheFirstScaleUntilDisposed) {
    CIndexedFaceSet set(nullptr);
    const std::vector<vertex> tri = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    AddPoints(set, {tri[0], tri[1], tri[2]});
    AddIndices(set, {0, 1, 2, -1});
    set.CreateDrawElementsArray(1.0);
    const Elements first = set.GetDrawElements();
    EXPECT_EQ(Corners(first, tri), (std::vector<int>{0, 1, 2}));
    set.DisposeDrawElementsArray();
    EXPECT_TRUE(set.GetDrawElements().empty());
    // With the old array gone, a new scale takes effect: point 1 now has to appear at x = 2, which
    // Corners checks by scaling the expected points.
    set.CreateDrawElementsArray(2.0);
    EXPECT_EQ(Corners(set.GetDrawElements(), tri, 2.0), (std::vector<int>{0, 1, 2}));
    // Clearing the set must empty the built array too, or triangles of points that no longer exist
    // would still be drawn.
    set.Clear();
    EXPECT_TRUE(set.GetDrawElements().empty());
}

TEST(ProgressMesh, PercentagesOfTenTrianglesOfAreasOneToTen) {
    CRootProgressMeshInfo info;
    // Right triangles with legs 2 and a: area a.
    for (int area = 10; area >= 1; --area) info.AddTriangleArea({0, 0, 0}, {2, 0, 0}, {0, double(area), 0});
    // The areas went in from largest to smallest, and the lookups below expect them ranked from
    // the smallest up. This call has to come after the last addition and before the first lookup.
    info.RecalcProgressMeshInfo();
    EXPECT_EQ(info.GetTriangleAreaCount(), 10);
    // Positions are rounded up to a whole rank: 75 percent of ten is 7.5 and gives area 8, 95
    // percent is 9.5 and gives 10. The entry for 33 shows that a percentage need not be ranked at
    // all: it gives the smallest area, like 0, not the third.
    const std::pair<SInt32, double> expected[] = {{0, 1}, {50, 5}, {75, 8}, {80, 8}, {90, 9}, {95, 10}, {33, 1}};
    for (const auto& [percentage, area] : expected)
        EXPECT_NEAR(info.GetTriangleArea(percentage), area, 1e-9) << percentage;
    // A detail level maps to a percentage, not to an area: 9 gives 90 and 3 gives 80. Full detail
    // gives 0, whose limit is the smallest area, so that no triangle falls below it.
    EXPECT_EQ(info.GetTriangleAreaByDetail(eDetail(9)), 90);
    EXPECT_EQ(info.GetTriangleAreaByDetail(eDetail(3)), 80);
    EXPECT_EQ(info.GetTriangleAreaByDetail(kDetailFull), 0);
    // Area 9 at scale 40 is compared at scale 1.
    EXPECT_TRUE(info.CompareTriangleArea(90, {0, 0, 0}, {80, 0, 0}, {0, 360, 0}, 40.0));
    // The legs 80 and 320 divided by 40 are 2 and 8, so the area is 8, under the limit of 9 for 90
    // percent. The case above reaches exactly 9 and passes, so the limit itself counts as large
    // enough.
    EXPECT_FALSE(info.CompareTriangleArea(90, {0, 0, 0}, {80, 0, 0}, {0, 320, 0}, 40.0));
    info.SetEnableProgressMeshInfo(false);
    // With the table disabled even a coarse level gives 0 percent, the same answer as full detail.
    EXPECT_EQ(info.GetTriangleAreaByDetail(eDetail(9)), 0);

    CRootProgressMeshInfo one;
    one.AddTriangleArea({0, 0, 0}, {2, 0, 0}, {0, 3, 0});
    one.RecalcProgressMeshInfo();
    // With a single area, each percentage must end at that one entry, so the computed rank may not
    // leave the table at either end.
    for (SInt32 p : {0, 50, 75, 80, 90, 95}) EXPECT_NEAR(one.GetTriangleArea(p), 3.0, 1e-9);
}

TEST(ProgressMesh, TheRootRegistersTheFirstTriangleOfEveryPolygonAndKeepsItsEnableFlag) {
    C3DObject root(nullptr);
    C3DObject* child = root.CreateChilde();
    auto* set = new CIndexedFaceSet(child);
    AddPoints(*set, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
    // A quad and a triangle that both begin with corners 0, 1, 2. Each adds one area of 2 * 2 / 2
    // = 2, so the count is 2, although the quad is drawn as two triangles.
    AddIndices(*set, {0, 1, 2, 3, -1, 0, 1, 2, -1});
    child->SetCIndexedFaceSet(set);
    // Cleared before the recalculation, which must carry the flag over into the table it leaves
    // behind.
    root.SetEnableProgressMeshInfo(false);
    root.RecalcProgressMeshInfo();
    const CRootProgressMeshInfo* info = root.GetRootProgressMeshInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetTriangleAreaCount(), 2);
    EXPECT_NEAR(info->GetTriangleArea(0), 2.0, 1e-9);
    EXPECT_FALSE(info->GetEnableProgressMeshInfo());
    child->RecalcProgressMeshInfo(); // not the root: nothing
    // The same pointer as before shows that the call on the child did not replace the root's
    // table.
    EXPECT_EQ(root.GetRootProgressMeshInfo(), info);
}

using FaceSetDrawGL = GLTestFixture;

TEST_F(FaceSetDrawGL, TexturelessSetsDrawOneArrayInTheCurrentColourAndLeaveNoArraysOn) {
    C3DObject node(nullptr);
    auto* set = new CIndexedFaceSet(&node);
    AddPoints(*set, {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    AddIndices(*set, {0, 1, 2, 3, -1});
    // The set has a texture corner but its node has no texture; the texture coordinate array must
    // be off afterwards all the same.
    set->AddTextureCoordinatePoint(0.5);
    set->AddTexCoordIndex(0);
    node.SetCIndexedFaceSet(set);
    // The green set here must reach the vertices, because the draw below asks to keep the current
    // colour. The opacity of 0.5 passed along with it must not switch blending on.
    glColor4f(0, 1, 0, 1);
    const auto primitives = GLFeedbackCapture::Capture(
        [&] { set->DrawGL(0.5, true, 0.5F, kDetailFull, false, false); });
    // One quad arrives as two triangles. The draw scale of 0.5 brings corners at 1 to 0.5, which
    // the loop checks on x.
    ASSERT_EQ(GLFeedbackCapture::Count(primitives, GL_POLYGON_TOKEN), 2);
    for (const auto& v : GLFeedbackCapture::AllVertices(primitives)) {
        EXPECT_EQ(v.g, 1.0F);
        EXPECT_NEAR(std::abs(v.x), 0.5, 1e-6);
    }
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "keep-colour never blends";
    for (GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY})
        EXPECT_FALSE(glIsEnabled(array));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FaceSetDrawGL, TheRecordedArrayIgnoresABoundBufferAndFollowsNewPoints) {
    C3DObject node(nullptr);
    auto* set = new CIndexedFaceSet(&node);
    AddPoints(*set, {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    AddIndices(*set, {0, 1, 2, 3, -1});
    node.SetCIndexedFaceSet(set);
    // A caller's vertex buffer, bound while the set draws.
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    // While a buffer is bound here, OpenGL reads array pointers as offsets into that buffer.
    // Drawing from client memory therefore needs the binding set aside first and put back
    // afterwards, which the binding query further down checks.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const float junk[3] = {};
    // Only three floats, far too few for the quad, so the right polygon count cannot come from
    // this buffer.
    glBufferData(GL_ARRAY_BUFFER, sizeof junk, junk, GL_STATIC_DRAW);
    auto draw = [&] {
        return GLFeedbackCapture::Capture(
            [&] { set->DrawGL(0.5, true, 1.0F, kDetailFull, false, false); });
    };
    for (int pass = 0; pass < 2; ++pass) // recorded, then called
        EXPECT_EQ(GLFeedbackCapture::Count(draw(), GL_POLYGON_TOKEN), 2) << pass;
    GLint bound = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(GLuint(bound), buffer);
    // New points: the array and its list are made again.
    set->Clear();
    AddPoints(*set, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    AddIndices(*set, {0, 1, 2, -1});
    const auto again = draw();
    // One triangle instead of the quad's two: replaying the old list would still count 2.
    EXPECT_EQ(GLFeedbackCapture::Count(again, GL_POLYGON_TOKEN), 1);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &buffer);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FaceSetDrawGL, TheWireframeDrawsOnlyWithTheRootTableAndOnlyLargeEnoughPolygons) {
    C3DObject root(nullptr);
    auto* set = new CIndexedFaceSet(&root);
    // The first triangle has area 2, the second 0.1 * 0.1 / 2 = 0.005. The third run has two
    // corners and must add no outline at any level.
    AddPoints(*set, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0.1, 0}, {0.1, 0, 0}});
    AddIndices(*set, {0, 1, 2, -1, 0, 4, 3, -1, 0, 1, -1});
    root.SetCIndexedFaceSet(set);
    // Counts line segments. Feedback mode reports a segment that restarts the stipple under a
    // token of its own, so both tokens have to be added up.
    auto lines = [&](eDetail detail) {
        const auto p = GLFeedbackCapture::Capture(
            [&] { set->DrawGL_WireFrame(1.0, false, detail, false, false); });
        return GLFeedbackCapture::Count(p, GL_LINE_RESET_TOKEN) +
               GLFeedbackCapture::Count(p, GL_LINE_TOKEN);
    };
    EXPECT_EQ(lines(kDetailFull), 0) << "no table, no outline";
    root.RecalcProgressMeshInfo();
    EXPECT_EQ(lines(kDetailFull), 6) << "two triangles' outlines";
    // Level 9 means the 90 percent limit, which with two areas is the larger one, 2. The small
    // triangle falls below it and only three segments remain.
    EXPECT_EQ(lines(eDetail(9)), 3);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    // Lighting is on after the wireframe has been drawn, so it is switched off again here.
    glDisable(GL_LIGHTING);
}

} // namespace
