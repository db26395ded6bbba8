// The environment around the layout: the sky's height grid and its colour by the light, the
// sky list recorded anew when the light changes, and the surroundings' mesh.
#include "render/CTerrain.h"
#include "tests/render/TestRenderer.h"
#include "tests/support/ScopedResourceFolder.h"
#include "util/CPng.h"

#include <GL/gl.h>

#include <memory>
#include <vector>

namespace {

using SkyTest = RendererTest;

// A grey square PNG of the side.
std::string GreyPng(SInt32 side) {
    std::vector<UInt8> rgb(std::size_t(side) * side * 3, 200);
    std::string bytes;
    CPng::WritePng(bytes, rgb.data(), side, side, 3);
    return bytes;
}

} // namespace

TEST_F(SkyTest, TheSkyHeightGridHasAZeroBorder) {
    TestRenderer* r = Make(4, 4);
    std::vector<std::vector<double>> grid;
    ASSERT_TRUE(r->UnArchiveBuildinTexture(11999, 8, grid));
    ASSERT_EQ(grid.size(), 9u);
    for (std::size_t j = 0; j < 9; ++j) {
        ASSERT_EQ(grid[j].size(), 9u);
        for (std::size_t i = 0; i < 9; ++i) {
            const bool border = i == 0 || j == 0 || i == 8 || j == 8;
            EXPECT_DOUBLE_EQ(grid[j][i], border ? 0.0 : 128 / 255.0) << i << ", " << j;
        }
    }
    EXPECT_FALSE(r->UnArchiveBuildinTexture(99999, 8, grid));
    EXPECT_TRUE(grid.empty());
}

// A height picture smaller than the step has no stride to walk: no grid, no sky, and the
// sky's state changes are still made.
TEST_F(SkyTest, AHeightPictureSmallerThanTheStepGivesNoSky) {
    TestRenderer* r = Make(4, 4);
    ScopedResourceFolder resources;
    resources.Add("textures/11999.png", GreyPng(4));
    std::vector<std::vector<double>> grid{{1.0}};
    EXPECT_FALSE(r->UnArchiveBuildinTexture(11999, 8, grid));
    EXPECT_TRUE(grid.empty());
    r->Set3DViewType(CDocumentRenderer::kWalkthroughView);
    glDisable(GL_DEPTH_TEST);
    r->object_skybox(0);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

TEST_F(SkyTest, TheSkyDarkensWithTheLightAndIsRecordedOnceItIsSteady) {
    TestRenderer* r = Make(4, 4);
    r->Set3DViewType(CDocumentRenderer::kWalkthroughView);
    r->SetLight0Brightness(0.5);
    RGBColor color{};
    TestRenderer::object_sky_box_color(0, 0, 0, color);
    EXPECT_EQ(color.red, UInt16(0.5 * 65535));
    EXPECT_EQ(color.blue, color.red);
    constexpr unsigned long kSkyList = 330;
    r->object_skybox(0); // the light changed: drawn directly
    EXPECT_FALSE(r->displayListMap.contains(kSkyList));
    r->object_skybox(0); // steady: recorded
    EXPECT_TRUE(r->displayListMap.contains(kSkyList));
    r->SetLight0Brightness(0.8);
    r->object_skybox(0);
    EXPECT_FALSE(r->displayListMap.contains(kSkyList));
}

// 20 x 10: an inner band of 10 cells each way (1000 cells beside the layout), then tiles of
// its 40 x 30 size out to 2000: 49 across and 66 along each way.
TEST_F(SkyTest, TheSurroundingsReachTheHorizonInCellsThenTiles) {
    TestRenderer* r = Make(20, 10);
    r->Set3DViewType(CDocumentRenderer::kWalkthroughView);
    r->realEnvironment = true;
    r->Surroundings();
    ASSERT_NE(r->aroundLandscapeTerrain, nullptr);
    const SInt32 tiles = (2 * 49 + 1) * (2 * 66 + 1) - 1;
    EXPECT_EQ(r->aroundLandscapeTerrain->GetTrianglesElementsCount(), 6 * (1000 + tiles));
    EXPECT_NE(r->aroundLandscapeTerrain->GetLightmapTextureName(), 0u);
    const CTerrain::TrianglesElements* e = r->aroundLandscapeTerrain->GetTrianglesElementsArray();
    for (SInt32 k = 0; k < r->aroundLandscapeTerrain->GetTrianglesElementsCount(); ++k)
        ASSERT_FALSE(e[k].position[0] >= 0 && e[k].position[0] < 20 && e[k].position[2] >= 0 &&
                     e[k].position[2] < 10 && k % 6 == 0)
            << "a square starts inside the layout";
}
