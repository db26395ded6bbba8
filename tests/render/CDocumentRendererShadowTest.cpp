// Planar shadows: the projection of points and boxes, the bracket's matrix and colour, and
// the frames that draw no shadows.
#include "model/CLightControler.h"
#include "model/CVantorelDocument.h"
#include "render/RendererFlags.h"
#include "tests/render/TestRenderer.h"
#include "tests/support/GLFeedbackCapture.h"

#include <GL/gl.h>

#include <cmath>
#include <limits>

namespace {

using ShadowTest = RendererTest;

void SetLight0(double x, double y, double z) {
    const float p[4] = {float(x), float(y), float(z), 1.0f};
    CLightControler::GetCLightControler()->SetLight0FloatArray(GL_POSITION, p);
}

} // namespace

TEST(ShadowProjection, PointsAndBoxesFallOnTheGround) {
    const vertex light{0, 10, 0};
    vertex out{7, 7, 7};
    ASSERT_TRUE(CDocumentRenderer::calc_projection_shadow(light, vertex{1, 5, 0}, out));
    EXPECT_NEAR(out.x, 2.0, 1e-12);
    EXPECT_NEAR(out.y, 0.0, 1e-12);
    EXPECT_FALSE(CDocumentRenderer::calc_projection_shadow(light, vertex{1, 12, 0}, out));
    EXPECT_NEAR(out.x, 2.0, 1e-12);

    vertexBox box;
    for (int i = 0; i < 8; ++i)
        box[i] = {1.0, i < 4 ? 0.0 : 5.0, 1.0};
    ASSERT_TRUE(CDocumentRenderer::calc_projection_shadow(light, box));
    EXPECT_NEAR(box[4].x, 2.0, 1e-12);
    EXPECT_NEAR(box[4].y, 0.0, 1e-12);
    box[7].y = 11.0; // one corner above the light: the box stays as it was
    const vertexBox kept = box;
    EXPECT_FALSE(CDocumentRenderer::calc_projection_shadow(light, box));
    EXPECT_EQ(box[7].y, kept[7].y);
}

TEST_F(ShadowTest, BracketFlattensOntoTheLiftedGroundInShadowColour) {
    TestRenderer* r = Make(30, 20); // ground lift 0.015625
    SetLight0(0, 10, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const auto primitives = GLFeedbackCapture::Capture([&] {
        r->initializeShadow(true, 0, 0.5f);
        glBegin(GL_POINTS);
        glVertex3d(1.0, 5.0, 0.0);
        glEnd();
        r->terminateShadow(true);
    });
    const auto vertices = GLFeedbackCapture::AllVertices(primitives);
    ASSERT_EQ(vertices.size(), 1u);
    EXPECT_NEAR(vertices[0].x, 10.0 / 5.015625, 1e-5);
    EXPECT_NEAR(vertices[0].y, 0.015625, 1e-5);
    EXPECT_NEAR(vertices[0].a, 0.15f, 1e-6);
    EXPECT_EQ(glIsEnabled(GL_LIGHTING), GL_TRUE);
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
    EXPECT_EQ(glIsEnabled(GL_STENCIL_TEST), GL_FALSE);
}

// Shadows need a light above the ground with a finite position, shadows switched on and
// the overview's eye above the ground plane.
TEST_F(ShadowTest, FramesWithoutShadows) {
    TestRenderer* r = Make(20, 10);
    r->cells = {{10, 5, 2.0}};
    struct Case {
        const char* what;
        double lightY;
        bool flagOff;
        double xrot;
        bool shadows;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c :
         {Case{"lit", 10, false, 0, true}, Case{"light on the ground", 0, false, 0, false},
          Case{"light below", -5, false, 0, false}, Case{"light not finite", nan, false, 0, false},
          Case{"switched off", 10, true, 0, false}, Case{"eye below", 10, false, -120, false}}) {
        SetLight0(10, c.lightY, 5);
        Document()->SetPreferenceDataFlg(rendererflags::kShadowsOff, c.flagOff);
        r->SetRenderXrot(c.xrot);
        r->shadowBrackets = 0;
        r->lastShadowItems.clear();
        r->drawRenderer();
        EXPECT_EQ(r->shadowBrackets > 0, c.shadows) << c.what;
        EXPECT_EQ(!r->lastShadowItems.empty(), c.shadows) << c.what;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.what;
    }
}
