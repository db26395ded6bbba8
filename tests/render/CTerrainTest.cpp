// The ground mesh: blend weights by height band, light-map coordinates, freezing the
// collected vertices, the draw type, the light map and the image resize.
#include "render/CTerrain.h"
#include "render/CTerrainManager.h"
#include "tests/support/GLFeedbackCapture.h"
#include "tests/support/GLTestFixture.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Builds small meshes through CTerrainManager and compares their frozen vertices, the primitives
// they draw and their light-map pixels with values worked out by hand. Vertices are added one at a
// time, and CreateDrawElementsArray has to run before the array or its count is read. Cases that
// draw or upload a texture use the GL fixture, while the vertex-array and image-resize cases run
// without it. Each mesh ends with DisposeCTerrain, and resized images are held in a Block, which
// releases them with free rather than delete.
struct FreeBlock {
    void operator()(unsigned char* p) const { std::free(p); }
};
using Block = std::unique_ptr<unsigned char, FreeBlock>;

// An opaque white vertex; the other fields keep their value-initialised state, so a test sets just
// what it checks, such as the light-map pair.
CTerrain::TrianglesElements At(float x, float y, float z) {
    CTerrain::TrianglesElements e{};
    e.position[0] = x;
    e.position[1] = y;
    e.position[2] = z;
    e.color[0] = e.color[1] = e.color[2] = e.color[3] = 255;
    return e;
}

// A flat grid of n x n points, its normals straight up.
void FlatGrids(std::size_t n, CTerrain::VertexGrid& grid, CTerrain::VertexGrid& normals) {
    // The outer index runs along z and the inner along x, one unit apart, so n = 5 spans 0 to 4
    // and exactly covers a 4 x 4 extent.
    grid.assign(n, std::vector<vertex>(n));
    normals.assign(n, std::vector<vertex>(n, vertex{0, 1, 0}));
    for (std::size_t j = 0; j < n; ++j)
        for (std::size_t i = 0; i < n; ++i)
            grid[j][i] = vertex{double(i), 0.0, double(j)};
}

// Reads level 0 back as three bytes per pixel. Pack alignment 1 stops GL from padding the rows, so
// the data fits the buffer for any map size. The texture stays bound afterwards.
std::vector<unsigned char> LightmapBytes(const CTerrain& mesh) {
    std::vector<unsigned char> bytes(std::size_t(CTerrain::kLightmapSize) *
                                     CTerrain::kLightmapSize * 3);
    glBindTexture(GL_TEXTURE_2D, mesh.GetLightmapTextureName());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}

using TerrainTest = GLTestFixture;

} // namespace

TEST(TerrainMeshTest, BlendWeightsByHeightBandAndLightmapPlaces) {
    CTerrain* mesh = nullptr;
    CTerrainManager::NewCTerrain(mesh, CTerrain::kTriangles, true, true, 0, 0, 10, 5);
    struct Case {
        float y;
        UInt8 mix, against; // bytes 0-2, byte 3
    };
    // Both thresholds are exclusive: 1.0 still counts as the middle band and 0.3 as the low one,
    // and only a height above them moves a vertex up. Negative heights share the low band.
    const Case cases[] = {{1.01f, 255, 255}, {1.0f, 0, 255}, {0.31f, 0, 255},
                          {0.3f, 0, 0},      {-2.0f, 0, 0}};
    for (const Case& c : cases)
        mesh->AddTrianglesElement(At(5, c.y, 5));
    mesh->CreateDrawElementsArray();
    ASSERT_EQ(mesh->GetTrianglesElementsCount(), 5);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const auto& e = mesh->GetTrianglesElementsArray()[k];
        EXPECT_EQ(e.blend[0], cases[k].mix) << cases[k].y;
        EXPECT_EQ(e.blend[2], cases[k].mix) << cases[k].y;
        EXPECT_EQ(e.blend[3], cases[k].against) << cases[k].y;
        // The extent given at creation is 10 x 5, so the point (5, 5) maps to 5 / 10 = 0.5 and 5 /
        // 5 = 1.
        EXPECT_FLOAT_EQ(e.lightmap[0], 0.5f);
        EXPECT_FLOAT_EQ(e.lightmap[1], 1.0f);
    }

    // Without an extent the builder's own light-map coordinates stay, clamped.
    CTerrain* bare = nullptr;
    // The zero extent offers nothing to divide by, so here the coordinates must come from the
    // vertex itself: 1.5 is cut to 1 and 0.25 passes unchanged.
    CTerrainManager::NewCTerrain(bare, CTerrain::kTriangles, true, false, 0, 0, 0, 0);
    CTerrain::TrianglesElements e = At(3, 0, 3);
    e.lightmap[0] = 1.5f;
    e.lightmap[1] = 0.25f;
    bare->AddTrianglesElement(e);
    // Freezing twice keeps the first array and drops what came in between.
    bare->CreateDrawElementsArray();
    const CTerrain::TrianglesElements* first = bare->GetTrianglesElementsArray();
    // This vertex arrives after the first freeze, so the count must remain 1 and the array pointer
    // must not move.
    bare->AddTrianglesElement(At(1, 1, 1));
    bare->CreateDrawElementsArray();
    EXPECT_EQ(bare->GetTrianglesElementsArray(), first);
    EXPECT_EQ(bare->GetTrianglesElementsCount(), 1);
    EXPECT_FLOAT_EQ(first->lightmap[0], 1.0f);
    EXPECT_FLOAT_EQ(first->lightmap[1], 0.25f);

    EXPECT_EQ(CTerrain::GetCTerrainMap().count(bare), 1u);
    // DisposeCTerrain nulls the caller's pointer, so a copy is kept to look the mesh up in the
    // map. It serves as a key and is not dereferenced after the disposal.
    CTerrain* gone = bare;
    CTerrainManager::DisposeCTerrain(bare);
    EXPECT_EQ(bare, nullptr);
    EXPECT_EQ(CTerrain::GetCTerrainMap().count(gone), 0u);
    CTerrainManager::DisposeCTerrain(mesh);
}

TEST_F(TerrainTest, AnUnknownDrawTypeDrawsAsTrianglesAndAWireframeTakesWholeTriangles) {
    CTerrain* mesh = nullptr;
    CTerrainManager::NewCTerrain(mesh, 7, true, false, 0, 0, 0, 0);
    // Three vertices make one triangle and the fourth is left over, so one polygon and three edges
    // are expected. A wireframe that used the spare vertex would give more lines.
    for (const auto& e : {At(0, 0, 0), At(0, 0, 1), At(1, 0, 0), At(2, 0, 2)})
        mesh->AddTrianglesElement(e);
    const auto drawn = GLFeedbackCapture::Capture([&] { mesh->drawGL_bySingleTexture(false); });
    EXPECT_EQ(GLFeedbackCapture::Count(drawn, GL_POLYGON_TOKEN), 1);
    EXPECT_EQ(mesh->GetDrawType(), SInt32(GL_TRIANGLES));
    const auto lines = GLFeedbackCapture::Capture([&] { mesh->DrawGL_Wireframe(RGBColor{}); });
    // GL feedback reports a line segment under the reset token when the stipple pattern restarts
    // and under the plain token otherwise, so both are added to count the edges.
    EXPECT_EQ(GLFeedbackCapture::Count(lines, GL_LINE_TOKEN) +
                  GLFeedbackCapture::Count(lines, GL_LINE_RESET_TOKEN),
              3);
    CTerrainManager::DisposeCTerrain(mesh);
}

TEST_F(TerrainTest, TheLightMapIsLitByTheFirstLightOnly) {
    CTerrain* mesh = nullptr;
    CTerrainManager::NewCTerrain(mesh, CTerrain::kTriangles, true, true, 0, 0, 4, 4);
    std::vector<CTerrain::LightmapInfo> lights;
    EXPECT_FALSE(mesh->CreateLightmapImage(lights, 0.1f, CTerrain::kLightmapSize)); // no grids
    CTerrain::VertexGrid grid, normals;
    FlatGrids(5, grid, normals);
    // Straight above: f = min(1, 0.1 + 0.5 + 0.5) = 1, so the pixel is the strength's byte.
    lights.push_back({vertex{2, 100, 2}, vertex{0, -1, 0}, 0.2f});
    // Were this full-strength light counted, pixels would rise well above the 51 that the first
    // light gives (0.2 * 255).
    lights.push_back({vertex{2, 100, 2}, vertex{0, -1, 0}, 1.0f}); // contributes nothing
    ASSERT_TRUE(mesh->CreateLightmapImage(grid, normals, lights, 0.1f, CTerrain::kLightmapSize));
    ASSERT_NE(mesh->GetLightmapTextureName(), 0u);
    auto bytes = LightmapBytes(*mesh);
    EXPECT_LE(*std::max_element(bytes.begin(), bytes.end()), 51);
    // The lower bound proves that the map is really lit, with a few steps of slack below 51 for
    // the brightest pixel.
    EXPECT_GE(*std::max_element(bytes.begin(), bytes.end()), 45);

    // No lights: black, still uploaded, from the grids kept.
    lights.clear();
    ASSERT_TRUE(mesh->CreateLightmapImage(lights, 0.1f, CTerrain::kLightmapSize));
    bytes = LightmapBytes(*mesh);
    EXPECT_EQ(*std::max_element(bytes.begin(), bytes.end()), 0);

    // Grids of different shapes are unusable and leave the map alone.
    normals.pop_back();
    // The normals now have four rows against the grid's five, so the call has to refuse before it
    // pairs points with normals.
    EXPECT_FALSE(mesh->CreateLightmapImage(grid, normals, lights, 0.1f, 256));
    CTerrainManager::DisposeCTerrain(mesh);
}

TEST(TerrainImageTest, ResizesBilinearlyDroppingAlpha) {
    const unsigned char one[4] = {10, 20, 30, 99};
    Block uniform(CTerrain::TransformImage(one, 1, 1, 4, 256, 256, 3));
    ASSERT_NE(uniform, nullptr);
    // A single source pixel leaves nothing to blend, so the whole result must equal it. Checking
    // the first and third channels also shows that their order is kept and that the source's 99
    // does not slip into the three-byte pixels.
    for (int k = 0; k < 256 * 256; ++k) {
        ASSERT_EQ(uniform.get()[3 * k], 10);
        ASSERT_EQ(uniform.get()[3 * k + 2], 30);
    }
    // Grey 2 x 1 to 4 x 1: 0, half, edge, edge.
    const unsigned char grey[2] = {0, 200};
    Block wide(CTerrain::TransformImage(grey, 2, 1, 1, 4, 1, 4));
    ASSERT_NE(wide, nullptr);
    // Four pixels across two source pixels step by 2 / 4 = 0.5: positions 0, 0.5, 1 and 1.5 give
    // 0, 100, 200 and, held at the edge, 200. Grey is copied to all three colours and the added
    // alpha is 255.
    const unsigned char expected[16] = {0, 0, 0, 255, 100, 100, 100, 255,
                                        200, 200, 200, 255, 200, 200, 200, 255};
    EXPECT_TRUE(std::equal(expected, expected + 16, wide.get()));
    // A missing source, an empty source side and an empty target side each yield null instead of a
    // block.
    EXPECT_EQ(CTerrain::TransformImage(nullptr, 1, 1, 1, 4, 4, 3), nullptr);
    EXPECT_EQ(CTerrain::TransformImage(grey, 0, 1, 1, 4, 4, 3), nullptr);
    EXPECT_EQ(CTerrain::TransformImage(grey, 2, 1, 1, 4, 0, 3), nullptr);
}
