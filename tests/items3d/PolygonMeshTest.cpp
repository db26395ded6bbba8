// Polygon meshes: shared vertices, polygon lookup, the box mesh of a face set and the
// shadow volume drawn from it.
#include "items3d/CIndexedFaceSet.h"
#include "items3d/CPolygonMesh.h"
#include "geometry/CVector.h"
#include "tests/support/GLFeedbackCapture.h"
#include "tests/support/GLTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

namespace {

std::unique_ptr<CPolygonMesh> UnitBoxMesh() {
    CIndexedFaceSet set(nullptr);
    for (double v : {-1.0, -1.0, -1.0, 1.0, 1.0, 1.0}) set.AddCoordinatePoint(v);
    return set.CreateCPolygonMesh();
}

TEST(PolygonMesh, EqualPositionsShareOneVertexAndShortPolygonsAreRefused) {
    CPolygonMesh mesh;
    std::vector<vertex> two = {{0, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(mesh.AddPolygon(two, nullptr), 0u);
    EXPECT_EQ(mesh.GetLastVertexID(), 0u);
    EXPECT_EQ(mesh.GetLastPolygonID(), 0u);

    const vertex nextBit = {std::nextafter(1.0, 2.0), 0, 0};
    CPolygonMesh::PolygonInfo info;
    EXPECT_EQ(mesh.AddPolygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, &info), 1u);
    EXPECT_EQ(mesh.AddPolygon({{0, 0, 0}, nextBit, {0, 1, 0}, {0, 0, 0}}, nullptr), 2u);
    EXPECT_EQ(info.vertices, (std::vector<UInt32>{1, 2, 3}));
    EXPECT_EQ(mesh.GetVertices().size(), 4u); // the corner one bit away is its own vertex
    // A polygon using a vertex twice is listed twice there.
    EXPECT_EQ(mesh.GetVertices().at(1).polygons, (std::vector<UInt32>{1, 2, 2}));

    std::vector<UInt32> found;
    EXPECT_TRUE(mesh.FindPolygon(1, 3, found)); // not neighbouring corners in polygon 2
    EXPECT_EQ(found, (std::vector<UInt32>{1, 2}));
    EXPECT_FALSE(mesh.FindPolygon(1, 2, found)); // the edge to the one-bit-off vertex
    EXPECT_EQ(found, (std::vector<UInt32>{1}));
    EXPECT_FALSE(mesh.FindPolygon(1, 99, found));
    EXPECT_TRUE(found.empty());

    std::vector<vertex> corners;
    EXPECT_TRUE(mesh.FindPolygon(2, corners));
    EXPECT_EQ(corners.size(), 4u);
    EXPECT_FALSE(mesh.FindPolygon(7, corners));
    EXPECT_TRUE(corners.empty());
}

TEST(PolygonMesh, AFaceSetsMeshIsItsBoxWithEveryEdgeSharedByTwoOutwardSides) {
    const auto mesh = UnitBoxMesh();
    ASSERT_EQ(mesh->GetVertices().size(), 8u);
    ASSERT_EQ(mesh->GetPolygons().size(), 6u);
    std::map<std::pair<UInt32, UInt32>, int> edgeUses;
    for (const auto& [id, polygon] : mesh->GetPolygons()) {
        std::vector<vertex> corners;
        ASSERT_TRUE(mesh->FindPolygon(id, corners));
        vertex normal;
        vertex centre;
        CVector::calc_normal(corners[0], corners[1], corners[2], normal);
        for (const vertex& c : corners) CVector::add(centre, c, centre);
        EXPECT_GT(CVector::inner_product(normal, centre), 0.0) << "side " << id;
        const auto& ids = polygon.vertices;
        for (std::size_t k = 0; k < ids.size(); ++k) {
            const UInt32 a = ids[k];
            const UInt32 b = ids[(k + 1) % ids.size()];
            ++edgeUses[{std::min(a, b), std::max(a, b)}];
        }
    }
    EXPECT_EQ(edgeUses.size(), 12u);
    for (const auto& [edge, uses] : edgeUses) EXPECT_EQ(uses, 2);
}

using PolygonMeshGL = GLTestFixture;

TEST_F(PolygonMeshGL, ShadowVolumeDrawsCapsExtrudedSilhouetteTwiceAndRedEdges) {
    const auto mesh = UnitBoxMesh();
    constexpr double kScale = 2.0;
    const vertex light = {0, 100, 0};
    const auto primitives =
        GLFeedbackCapture::Capture([&] { mesh->DrawGL_ShadowVolume(light, kScale); });
    // Facing as the test defines it, only the bottom faces away: its four edges are the
    // silhouette, each found from both sides. Caps: 6 quads; volume: 8 quads; 8 lines.
    EXPECT_EQ(GLFeedbackCapture::Count(primitives, GL_POLYGON_TOKEN), (6 + 8) * 2);
    const int lines = GLFeedbackCapture::Count(primitives, GL_LINE_TOKEN) +
                      GLFeedbackCapture::Count(primitives, GL_LINE_RESET_TOKEN);
    EXPECT_EQ(lines, 8);
    for (const auto& p : primitives) {
        if (p.kind == GL_POLYGON_TOKEN) continue;
        for (const auto& v : p.vertices) {
            EXPECT_EQ(v.r, 1.0F);
            EXPECT_EQ(v.g, 0.0F);
            EXPECT_DOUBLE_EQ(v.y, -kScale); // the bottom rim, scaled
        }
    }
    // Extruded points lie one unit beyond the scaled rim, away from the light.
    double lowest = 0;
    for (const auto& v : GLFeedbackCapture::AllVertices(primitives)) lowest = std::min(lowest, v.y);
    EXPECT_LT(lowest, -kScale - 0.9);
    EXPECT_GT(lowest, -kScale - 1.0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
