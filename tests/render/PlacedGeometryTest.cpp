// Geometry placed on the CPU draws what the same calls draw through GL's matrix stack and
// front face: positions, normals, colours and the faces that survive culling.
#include "render/PlacedGeometry.h"
#include "tests/support/GLFeedbackCapture.h"
#include "tests/support/GLTestFixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {

using PlacedGeometryTest = GLTestFixture;
using Capture = GLFeedbackCapture;

// Turns, a mirror and a non-uniform scale, with a pushed matrix that is popped again.
void Place() {
    placed::Translate(0.5, -0.25, 0.125);
    placed::Rotate(30.0, 0.2, 1.0, 0.3);
    placed::PushMatrix();
    placed::Rotate(80.0, 1.0, 0.0, 0.0);
    placed::PopMatrix();
    placed::Scale(-1.0, 0.5, 2.0);
}

// One primitive of each kind with faces, mirrored and drawn with the winding reversed as a
// mirrored piece is (or neither); colours, normals and texture coordinates change along the
// way.
void DrawShapes(bool mirrored) {
    placed::PushMatrix();
    Place();
    if (!mirrored) placed::Scale(-1.0, 1.0, 1.0);
    placed::StReversedWinding winding(mirrored);
    constexpr std::array<GLenum, 7> kModes = {GL_TRIANGLES, GL_TRIANGLE_STRIP,  GL_TRIANGLE_STRIP,
                                              GL_TRIANGLE_FAN, GL_QUADS, GL_QUAD_STRIP, GL_POLYGON};
    constexpr int kCounts[] = {6, 6, 5, 5, 8, 6, 5};
    for (std::size_t m = 0; m < kModes.size(); ++m) {
        placed::Color(0.2f * float(m % 5), 0.5f, 1.0f, 1.0f);
        placed::Begin(kModes[m]);
        for (int i = 0; i < kCounts[m]; ++i) {
            // Strips and triangles on a wavy ring; fans, quads and polygons convex and flat
            // (GL may split those along either diagonal).
            const bool convex = kModes[m] == GL_TRIANGLE_FAN || kModes[m] == GL_QUADS ||
                                kModes[m] == GL_POLYGON;
            const double a = convex ? 1.2 * (i % 5) : 0.9 * i + 0.3 * double(m);
            const double r = convex || i % 2 == 0 ? 0.6 : 0.3;
            const double y = convex ? 0.1 * double(m) : 0.1 * i - 0.2;
            placed::Normal(std::cos(a), 0.4, std::sin(a));
            placed::TexCoord(0.1 * i, 0.05 * double(m));
            placed::Vertex(r * std::cos(a), y, r * std::sin(a) + 0.05 * double(m));
        }
        placed::End();
    }
    placed::PopMatrix();
}

// Each captured face as its corners sorted, so that the order they come in does not count.
std::vector<std::vector<std::array<double, 7>>> Faces(const std::vector<Capture::Primitive>& all) {
    std::vector<std::vector<std::array<double, 7>>> faces;
    auto corner = [](const Capture::Vertex& v) {
        return std::array<double, 7>{v.x, v.y, v.z, v.r, v.g, v.s, v.t};
    };
    // A polygon as the fan of triangles it is drawn as.
    for (const Capture::Primitive& p : all)
        for (std::size_t i = 1; i + 1 < p.vertices.size(); ++i) {
            std::vector<std::array<double, 7>> corners = {
                corner(p.vertices[0]), corner(p.vertices[i]), corner(p.vertices[i + 1])};
            std::sort(corners.begin(), corners.end());
            faces.push_back(corners);
        }
    std::sort(faces.begin(), faces.end());
    return faces;
}

void ExpectSameFaces(const std::vector<Capture::Primitive>& a,
                     const std::vector<Capture::Primitive>& b) {
    const auto fa = Faces(a), fb = Faces(b);
    ASSERT_EQ(fa.size(), fb.size());
    for (std::size_t f = 0; f < fa.size(); ++f) {
        ASSERT_EQ(fa[f].size(), fb[f].size());
        for (std::size_t k = 0; k < fa[f].size(); ++k)
            for (std::size_t c = 0; c < 7; ++c) EXPECT_NEAR(fa[f][k][c], fb[f][k][c], 1e-5);
    }
}

TEST_F(PlacedGeometryTest, MatrixStackMatchesGL) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    placed::PlacedGeometry placement;
    {
        placed::StPlacement active(placement);
        Place();
        placement.Pop(); // never below the first matrix
    }
    Place();
    placed::Matrix gl{};
    glGetDoublev(GL_MODELVIEW_MATRIX, gl.data());
    for (std::size_t i = 0; i < gl.size(); ++i) EXPECT_NEAR(placement.Top()[i], gl[i], 1e-6) << i;
    EXPECT_EQ(placed::Current(), nullptr);
    glLoadIdentity();
}

// With face culling on, the faces that survive show that the winding was turned with the
// mirror; in the normals capture the placed normals are the inverse transpose's.
TEST_F(PlacedGeometryTest, PlacedDrawingMatchesGL) {
    glEnable(GL_CULL_FACE);
    for (bool mirrored : {true, false})
        for (auto content : {Capture::Content::kTextureCoordinates, Capture::Content::kNormals}) {
            const auto direct = Capture::Capture([&] { DrawShapes(mirrored); }, content);
            placed::PlacedGeometry placement;
            const auto placedFaces = Capture::Capture(
                [&] {
                    placed::StPlacement active(placement);
                    DrawShapes(mirrored);
                    placement.Finish();
                },
                content);
            EXPECT_GT(direct.size(), 4u);
            ExpectSameFaces(direct, placedFaces);
        }
    GLint face = 0;
    glGetIntegerv(GL_FRONT_FACE, &face);
    EXPECT_EQ(face, GL_CCW);
    glDisable(GL_CULL_FACE);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Finish hands GL the colour set after the last vertex, as the direct calls leave it.
TEST_F(PlacedGeometryTest, FinishLeavesTheCurrentColour) {
    placed::PlacedGeometry placement;
    {
        placed::StPlacement active(placement);
        placed::Color(0.0f, 0.0f, 1.0f, 1.0f);
        placed::Begin(GL_POINTS);
        placed::Vertex(0.0, 0.0, 0.0);
        placed::End();
        placed::Color(0.25f, 0.5f, 0.75f, 1.0f);
        placement.Finish();
    }
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.25f);
    EXPECT_FLOAT_EQ(colour[2], 0.75f);
}

} // namespace
