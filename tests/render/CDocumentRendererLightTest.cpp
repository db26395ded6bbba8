// Light 0, the clear colour that follows its brightness, and the fog.
#include "model/CLightControler.h"
#include "model/CVantorelDocument.h"
#include "tests/render/TestRenderer.h"

#include <GL/gl.h>

namespace {

class LightTest : public RendererTest {
protected:
    void TearDown() override {
        CDocumentRenderer::SetBackgroundColorProvider(nullptr);
        RendererTest::TearDown();
    }
};

bool Orange(RGBColor& color) {
    color = {255 << 8, 128 << 8, 0};
    return true;
}

} // namespace

TEST_F(LightTest, Light0SitsAboveTheCentreAndDims) {
    TestRenderer* r = Make(40, 20);
    r->SetLight0PosTranslate(0, 0, 0);
    vertex p;
    ASSERT_TRUE(r->GetLight0Pos(p));
    EXPECT_DOUBLE_EQ(p.x, 20.0);
    EXPECT_DOUBLE_EQ(p.y, 20.0);
    EXPECT_DOUBLE_EQ(p.z, 10.0);
    r->SetLight0PosTranslate(0.5f, 0.25f, -0.5f);
    r->GetLight0Pos(p);
    EXPECT_DOUBLE_EQ(p.x, 40.0);
    EXPECT_DOUBLE_EQ(p.y, 30.0);
    EXPECT_DOUBLE_EQ(p.z, 0.0);

    EXPECT_DOUBLE_EQ(r->GetLight0Brightness(), 1.0);
    r->SetLight0Brightness(0.25);
    EXPECT_DOUBLE_EQ(r->GetLight0Brightness(), 0.25);
    float diffuse[4] = {};
    CLightControler::GetCLightControler()->GetLight0FloatArray(GL_DIFFUSE, diffuse);
    EXPECT_EQ(diffuse[3], 1.0f);
}

TEST_F(LightTest, ClearColourIsTheBackgroundTimesTheBrightness) {
    TestRenderer* r = Make(10, 10);
    float rgba[4] = {0, 0, 0, 1};
    r->getBackgroundColor(rgba);
    EXPECT_EQ(rgba[0], 0.0f); // no editor window: black

    CDocumentRenderer::SetBackgroundColorProvider(Orange);
    r->drawRenderer();
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[0], 65280.0f / 65535.0f);
    EXPECT_FLOAT_EQ(clear[1], 32768.0f / 65535.0f);
    EXPECT_FLOAT_EQ(clear[2], 0.0f);
    r->SetLight0Brightness(0.5);
    r->drawRenderer();
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[0], 0.5f * 65280.0f / 65535.0f);
}

TEST_F(LightTest, FogOnlyOutsideTheOverview) {
    TestRenderer* r = Make(10, 10);
    Document()->SetEnvironmentControlFlg(CVantorelDocument::kEnvFog, true);
    r->drawRenderer();
    EXPECT_FALSE(r->isEnableFog());
    EXPECT_EQ(glIsEnabled(GL_FOG), GL_FALSE);

    r->initCamera(CDocumentRenderer::kWalkthroughView, false);
    r->drawRenderer();
    EXPECT_TRUE(r->isEnableFog());
    EXPECT_EQ(glIsEnabled(GL_FOG), GL_TRUE);
    GLfloat start = 0;
    GLfloat end = 0;
    glGetFloatv(GL_FOG_START, &start);
    glGetFloatv(GL_FOG_END, &end);
    EXPECT_EQ(start, 10.0f);
    EXPECT_EQ(end, 20.0f);

    Document()->SetEnvironmentControlFlg(CVantorelDocument::kEnvFog, false);
    r->drawRenderer();
    EXPECT_EQ(glIsEnabled(GL_FOG), GL_FALSE);
}
