// A GL view draws, reads back, and keeps its context and display lists through hide,
// show and resize.
#include "tests/support/ui/UITestSupport.h"

#include "platform/ui/LGLView.h"
#include "tests/support/StIgnoreDriverAllocations.h"

#include <GL/gl.h>
#include <QWidget>


namespace {

// Puts a QuadView in a real window and judges it by the pixels read back. InitializeGL compiles
// the red quad into a list, DrawGL clears to blue and calls that list, and ResizeGL notes the
// width. The test then hides, shows and resizes, and compares pixel, list name and call count with
// the first round.
constexpr UInt32 kRed = 0x00FF0000;

// Fills its viewport with a red quad from a display list made once.
class QuadView : public LGLView {
public:
    using LGLView::LGLView;
    GLuint list = 0;
    int initializations = 0;
    SInt32 resizedWidth = 0;

protected:
    void InitializeGL() override {
        ++initializations;
        list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        glColor3f(1, 0, 0);
        glBegin(GL_QUADS);
        glVertex2f(-1, -1);
        glVertex2f(1, -1);
        glVertex2f(1, 1);
        glVertex2f(-1, 1);
        glEnd();
        glEndList();
    }
    void DrawGL() override {
        // A lost list would leave this blue on view, since calling a list that does not exist
        // draws nothing.
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glCallList(list);
    }
    void ResizeGL(SInt32 width, SInt32) override { resizedWidth = width; }
};

TEST_F(UITest, GLViewKeepsItsDisplayListsThroughHideShowAndResize) {
    [[maybe_unused]] StIgnoreDriverAllocations driver;
    auto* window = new LWindow(Rect{100, 100, 300, 300}, EWindowKind::Document, "GL", nullptr);
    // Rect runs top, left, bottom, right: 110 - 10 gives width 100, 90 - 10 height 80.
    auto* view = new QuadView(Rect{10, 10, 90, 110});
    view->PutInside(window);
    window->Select();
    Pump();

    std::vector<UInt32> pixels;
    SInt32 width = 0;
    SInt32 height = 0;
    ASSERT_TRUE(view->ReadPixels(pixels, width, height));
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 80);
    EXPECT_EQ(pixels[size_t(height / 2) * size_t(width) + size_t(width / 2)], kRed);
    const GLuint list = view->list;

    window->Hide();
    Pump();
    window->Show();
    view->ResizeFrameTo(150, 60, true);
    Pump();
    ASSERT_TRUE(view->ReadPixels(pixels, width, height));
    EXPECT_EQ(width, 150);
    EXPECT_EQ(view->resizedWidth, 150);
    EXPECT_EQ(pixels[size_t(height / 2) * size_t(width) + size_t(width / 2)], kRed);
    // glIsList asks the current context, so the view's own must be current first.
    ASSERT_TRUE(view->MakeCurrent());
    EXPECT_EQ(view->list, list);
    EXPECT_TRUE(glIsList(list));
    // The list name alone proves little, as a fresh context may hand out the same number.
    EXPECT_EQ(view->initializations, 1);
    // Mesa's llvmpipe under Xvfb is a software rasteriser.
    EXPECT_FALSE(view->IsAccelerated());
}

} // namespace
