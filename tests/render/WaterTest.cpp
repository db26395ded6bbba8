// Water: drawn only over a layout with a hollow, a 20 x 20 grid spanning the layout at the
// water level, drawn flat, its texture frames stepping at most every 0.1 s and its alpha
// following the scene light.
#include "model/CLandscapeItem.h"
#include "model/CVantorelDocument.h"
#include "render/RendererFlags.h"
#include "tests/render/TestRenderer.h"
#include "tests/support/GLFeedbackCapture.h"
#include "util/CMisc.h"

#include <algorithm>

namespace {

class WaterTest : public RendererTest {
protected:
    void TearDown() override {
        CLandscapeItem::ClearAll();
        RendererTest::TearDown();
    }
};

} // namespace

TEST_F(WaterTest, OnlyAHollowWithWaterAllowedNeedsWater) {
    TestRenderer* r = Make(6, 4);
    EXPECT_FALSE(r->isNeedDrawWater());
    auto* hill = new CLandscapeItem;
    EXPECT_FALSE(r->isNeedDrawWater());
    hill->SetLandscapeFlg(CLandscapeItem::kHollowFlag, true);
    EXPECT_TRUE(r->isNeedDrawWater());
    Document()->SetEnvironmentControlFlg(rendererflags::kEnvironmentNoWater, true);
    EXPECT_FALSE(r->isNeedDrawWater());
}

TEST_F(WaterTest, TheGridSpansTheLayoutAndIsDrawnFlatAtTheWaterLevel) {
    for (SInt32 side : {1, 999}) {
        TestRenderer* r = Make(side, side);
        const auto& v = r->water.vertices;
        EXPECT_FLOAT_EQ(v[0], -side / 2.0f);
        EXPECT_FLOAT_EQ(v[1], -side / 2.0f);
        EXPECT_FLOAT_EQ(v[v.size() - 3], side / 2.0f);
        EXPECT_FLOAT_EQ(v[v.size() - 2], side / 2.0f);
    }
    TestRenderer* r = Make(8, 4);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    glRotated(90.0, 1.0, 0.0, 0.0); // seen from above: eye z is the height, eye y is -z
    glTranslated(-4.0, 0.0, -2.0);  // the layout's centre at the origin
    vertex eye{4, 5, 10};
    const auto drawn = GLFeedbackCapture::Capture([&] { r->object_water(eye); });
    EXPECT_EQ(GLFeedbackCapture::Count(drawn, GL_POLYGON_TOKEN), 19 * 19 * 2);
    double low = 1e9, high = -1e9, minX = 1e9, maxZ = -1e9;
    for (const auto& p : GLFeedbackCapture::AllVertices(drawn)) {
        low = std::min(low, p.z);
        high = std::max(high, p.z);
        minX = std::min(minX, p.x);
        maxZ = std::max(maxZ, -p.y);
    }
    EXPECT_NEAR(low, -0.165, 1e-6);
    EXPECT_NEAR(high, -0.165, 1e-6);
    EXPECT_NEAR(minX, -4.0, 1e-6);
    EXPECT_NEAR(maxZ, 2.0, 1e-6);
    EXPECT_FLOAT_EQ(r->water.Height(1, 1), 0.1f); // the seed stays in the grid
}

TEST_F(WaterTest, FramesStepAtMostEveryTenthOfASecondAndAlphaFollowsTheLight) {
    TestRenderer* r = Make(4, 4);
    vertex eye{2, 5, 8};
    r->water.lastStep = CMisc::ClockTimeSecond() + 1000.0; // not due
    r->water.frame = 5;
    r->object_water(eye);
    EXPECT_EQ(r->water.frame, 5);
    for (SInt32 expected : {6, 7}) {
        r->water.lastStep = 1.0; // long ago
        r->object_water(eye);
        EXPECT_EQ(r->water.frame, expected);
    }
    r->water.frame = 13;
    r->water.lastStep = 1.0;
    r->object_water(eye);
    EXPECT_EQ(r->water.frame, 0);
    EXPECT_FLOAT_EQ(r->water.eye[2], 8.0f);

    glDisable(GL_LIGHTING); // as the water pass draws
    r->SetLight0Brightness(0.0);
    const auto dark = GLFeedbackCapture::Capture([&] { r->object_water(eye); });
    ASSERT_FALSE(dark.empty());
    EXPECT_NEAR(dark.front().vertices.front().a, 0.1, 0.01);
    r->SetLight0Brightness(1.0);
    const auto bright = GLFeedbackCapture::Capture([&] { r->object_water(eye); });
    ASSERT_FALSE(bright.empty());
    EXPECT_NEAR(bright.front().vertices.front().a, 0.5, 0.01);
}
