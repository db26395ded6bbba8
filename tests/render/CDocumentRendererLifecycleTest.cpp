// Start-up, teardown in the renderer's own context, renderer type 1 and the empty frame.
#include "model/CVantorelDocument.h"
#include "platform/gl/CGLContextHandle.h"
#include "tests/render/TestRenderer.h"

#include <GL/gl.h>

#include <cmath>

namespace {

using LifecycleTest = RendererTest;

bool Green(RGBColor& color) {
    color = {0, 0x6600, 0};
    return true;
}

bool AllFinite(GLenum matrix) {
    GLdouble m[16];
    glGetDoublev(matrix, m);
    for (double v : m)
        if (!std::isfinite(v)) return false;
    return true;
}

} // namespace

// Disposed while another window's context is current, the renderer deletes its own lists
// in its own context and leaves the other context's lists alone.
TEST_F(LifecycleTest, TearsDownInItsOwnContext) {
    TestRenderer* r = Make(10, 10);
    r->createNewDisplayList(328);
    r->endDisplayList();
    const GLuint ours = GLuint(r->displayListMap.at(328));
    const UInt32 font = r->fontText;
    ASSERT_NE(font, 0u);

    COffscreenGLContext other(8, 8);
    ASSERT_TRUE(other.MakeCurrent());
    const GLuint theirs = ours; // the same name in the other context
    glNewList(theirs, GL_COMPILE);
    glEndList();

    const CGLContextHandle otherHandle = CGLContextHandle::Current();

    CDocumentRenderer::DisposeCDocumentRenderer();
    EXPECT_TRUE(otherHandle.IsCurrent());
    EXPECT_TRUE(glIsList(theirs));
    mFrame->MakeCurrent();
    EXPECT_FALSE(glIsList(ours));
    EXPECT_FALSE(glIsList(font));
}
// A renderer never initialised in a context makes no GL call when it goes.
TEST_F(LifecycleTest, WithoutARecordedContextTeardownTouchesNoContext) {
    Make(10, 10);
    CDocumentRenderer::DisposeCDocumentRenderer();
    auto* r = new TestRenderer(Document()); // never initialised
    COffscreenGLContext other(8, 8);
    ASSERT_TRUE(other.MakeCurrent());
    const GLuint theirs = glGenLists(1);
    glNewList(theirs, GL_COMPILE);
    glEndList();
    r->displayListMap[328] = theirs; // as if its name were this one
    CDocumentRenderer::DisposeCDocumentRenderer();
    EXPECT_TRUE(CGLContextHandle::Current().IsValid());
    EXPECT_TRUE(glIsList(theirs));
}

TEST_F(LifecycleTest, EmptyLayoutFrame) {
    CDocumentRenderer::SetBackgroundColorProvider(Green);
    TestRenderer* r = Make(10, 10);
    r->drawGround = false;
    r->SetLight0Brightness(0.5);
    r->drawRenderer(); // a frame clears with the colour the one before it set
    r->drawRenderer();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const FrameContext::Pixel cleared = mFrame->At(kFrameWidth / 2, kFrameHeight / 2);
    EXPECT_EQ(cleared.r, 0);
    EXPECT_NEAR(cleared.g, 0x33, 1);
    EXPECT_EQ(cleared.b, 0);

    // Type 1: the frame leaves the view as it was cleared.
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Document()->SetPreferenceDataFlg(CVantorelDocument::kPrefRendererNone, true);
    r->drawGround = true;
    r->drawRenderer();
    EXPECT_EQ(mFrame->At(kFrameWidth / 2, kFrameHeight / 2), (FrameContext::Pixel{255, 0, 0, 255}));
    CDocumentRenderer::SetBackgroundColorProvider(nullptr);
}

TEST_F(LifecycleTest, ExtremeLayoutsKeepMatricesFinite) {
    for (SInt32 side : {1, 999}) {
        TestRenderer* r = Make(side, side);
        r->drawRenderer();
        r->initCamera(CDocumentRenderer::kWalkthroughView, false);
        r->drawRenderer();
        EXPECT_TRUE(AllFinite(GL_PROJECTION_MATRIX)) << side;
        EXPECT_TRUE(AllFinite(GL_MODELVIEW_MATRIX)) << side;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << side;
    }
}
