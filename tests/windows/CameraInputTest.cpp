// The camera input of the 3D view without a window: drags turn by truncated fifths of a
// degree per pixel, the key thread turns the overview and walks, its walk state has its
// defaults from the start, and the zoom slider follows the renderer's zoom.
#include "model/CVantorelDocument.h"
#include "platform/time/ManualClock.h"
#include "platform/ui/UKeyboard.h"
#include "render/CDocumentRenderer.h"
#include "tests/support/ScopedConfigHome.h"
#include "windows/C3DViewWindow.h"
#include "windows/CCheckKeyPressThread.h"
#include "windows/CCheckMouseDownThread.h"

#include <gtest/gtest.h>

namespace {

// Drives the camera by calling the drag and key code directly and reading the angles back from the
// renderer. The fixture builds a document, then a renderer on it, and initialises that renderer
// while drawing is switched off, so no window or context is involved. Held keys, the key thread,
// the renderer and the document are reached through static calls and outlive a single test, so
// TearDown has to clear them. Time passes only where a test advances a manual clock.
constexpr UInt16 kLeftArrowKey = 123;
constexpr UInt16 kRightArrowKey = 124;
constexpr UInt16 kUpArrowKey = 126;
constexpr UInt16 kDownArrowKey = 125;
constexpr UInt64 kSecond = 1000000;

class CameraInputTest : public testing::Test {
protected:
    void SetUp() override {
        mDocument = CVantorelDocument::CreateCVantorelDocument(10, 10);
        // The renderer is made from the document, so the document has to exist first.
        mRenderer = CDocumentRenderer::CreateCDocumentRenderer(mDocument);
        // The camera without drawing: no context is needed.
        CVantorelDocument::SetRendererType(CVantorelDocument::kRendererNone);
        mRenderer->InitRenderer(640, 480, false);
        // The renderer type is static; it is set back here so that code running later does not
        // find drawing switched off.
        CVantorelDocument::SetRendererType(CVantorelDocument::kRendererOpenGL);
    }
    // Keys left held would reach the next test. The objects then go in reverse order of creation:
    // key thread, renderer, document.
    void TearDown() override {
        UKeyboard::ClearKeys();
        delete CCheckKeyPressThread::GetCCheckKeyPressThread();
        CDocumentRenderer::DisposeCDocumentRenderer();
        CVantorelDocument::DisposeCVantorelDocument();
    }
    // Creates the thread object on request. Tests call CheckKeyPress themselves, one poll at a
    // time, and leave the deletion to TearDown.
    CCheckKeyPressThread* KeyThread() { return CCheckKeyPressThread::CreateCCheckKeyPressThread(); }

    ScopedConfigHome mHome;
    CVantorelDocument* mDocument = nullptr;
    CDocumentRenderer* mRenderer = nullptr;
};

TEST_F(CameraInputTest, DragsTurnByTruncatedFifthsOfADegree) {
    struct Case {
        double start;
        SInt32 pixels;
        double expected;
    };
    // One pixel turns a whole-degree angle by nothing, five by one degree; -359.5 by
    // -2 pixels is trunc(-359.9) % 360.
    const Case cases[] = {{10, 1, 10}, {10, 5, 11}, {10, -5, 9}, {-359.5, -2, -359}, {359, 10, 1}};
    // The start angle is set again before each turn, so the cases do not add up. Turning 359 by 10
    // pixels gives 359 + 2 = 361, which wraps to 1.
    for (const Case& c : cases) {
        mRenderer->SetRenderYrot(c.start);
        CCheckMouseDownThread::TurnByDrag(*mRenderer, c.pixels, 0);
        EXPECT_DOUBLE_EQ(mRenderer->GetRenderYrot(), c.expected) << c.start << " by " << c.pixels;
        mRenderer->SetRenderXrot(c.start);
        CCheckMouseDownThread::TurnByDrag(*mRenderer, 0, c.pixels);
        EXPECT_DOUBLE_EQ(mRenderer->GetRenderXrot(), c.expected) << c.start << " by " << c.pixels;
    }
}

// A vertical turn that would reach the limit is dropped whole, not shortened: 80 + 50 / 5 = 90
// leaves 80, while 80 + 45 / 5 = 89 is taken. The horizontal angle is not wrapped here: 1 - 10 / 5
// stays -1 and does not become 359.
TEST_F(CameraInputTest, OutsideTheOverviewTheVerticalTurnStaysBetweenMinusAndPlus90) {
    mRenderer->Set3DViewType(CDocumentRenderer::kWalkthroughView);
    mRenderer->SetCameraRotateV(80);
    CCheckMouseDownThread::TurnByDrag(*mRenderer, 0, 50); // would reach 90: ignored
    EXPECT_DOUBLE_EQ(mRenderer->GetCameraRotateV(), 80);
    CCheckMouseDownThread::TurnByDrag(*mRenderer, 0, 45);
    EXPECT_DOUBLE_EQ(mRenderer->GetCameraRotateV(), 89);
    mRenderer->SetCameraRotateV(-80);
    CCheckMouseDownThread::TurnByDrag(*mRenderer, 0, -50);
    EXPECT_DOUBLE_EQ(mRenderer->GetCameraRotateV(), -80);
    mRenderer->SetCameraRotateH(1);
    CCheckMouseDownThread::TurnByDrag(*mRenderer, -10, 0);
    EXPECT_DOUBLE_EQ(mRenderer->GetCameraRotateH(), -1);
}

TEST_F(CameraInputTest, KeysTurnTheOverviewWithinOneTurnAndLeftAndBackWin) {
    CCheckKeyPressThread* thread = KeyThread();
    EXPECT_FALSE(thread->CheckKeyPress()) << "no key held: the thread ends";

    mRenderer->SetRenderYrot(1);
    UKeyboard::KeyDown(kLeftArrowKey);
    UKeyboard::KeyDown(kRightArrowKey);
    // Both keys are held and left wins: one poll turns by two degrees, 1 - 2 = -1, wrapped to 359.
    EXPECT_TRUE(thread->CheckKeyPress());
    EXPECT_DOUBLE_EQ(mRenderer->GetRenderYrot(), 359);
    UKeyboard::ClearKeys();

    mRenderer->SetRenderXrot(10);
    UKeyboard::KeyDown(kUpArrowKey);
    UKeyboard::KeyDown(kDownArrowKey);
    EXPECT_TRUE(thread->CheckKeyPress());
    EXPECT_DOUBLE_EQ(mRenderer->GetRenderXrot(), 8);
    // With down released, the up key is still held, so the next poll turns back from 8 to 10.
    UKeyboard::KeyUp(kDownArrowKey);
    EXPECT_TRUE(thread->CheckKeyPress());
    EXPECT_DOUBLE_EQ(mRenderer->GetRenderXrot(), 10);
}

// A key thread made in the overview walks from the walk defaults once the view becomes
// the walk-through: it speeds up while a key is held and slows to a stop after.
TEST_F(CameraInputTest, AWalkStartedInAnotherViewHasItsDefaultsAndSlowsToAStop) {
    ManualClock clock(100 * kSecond);
    CCheckKeyPressThread* thread = KeyThread();
    EXPECT_DOUBLE_EQ(thread->GetWalkthroughInfo().maxSpeed, CCheckKeyPressThread::kMaxSpeed);
    EXPECT_DOUBLE_EQ(thread->GetWalkthroughInfo().acceleration, CCheckKeyPressThread::kAcceleration);

    mRenderer->initCamera(CDocumentRenderer::kWalkthroughView, false);
    vertex eye0;
    vertex target0;
    mRenderer->GetCameraEye(eye0, target0);
    UKeyboard::KeyDown(kUpArrowKey);
    EXPECT_TRUE(thread->CheckKeyPress());
    clock.Advance(kSecond / 2);
    // The speed is checked after this second poll, half a second after the first, so that time has
    // passed with the key held.
    EXPECT_TRUE(thread->CheckKeyPress());
    EXPECT_GT(thread->GetWalkthroughInfo().speed, 0);
    EXPECT_LE(thread->GetWalkthroughInfo().speed, CCheckKeyPressThread::kMaxSpeed);
    vertex eye1;
    vertex target1;
    mRenderer->GetCameraEye(eye1, target1);
    // Measures the walk in the ground plane; a change of eye height alone would not count as
    // moving.
    const double moved = std::hypot(eye1.x - eye0.x, eye1.z - eye0.z);
    EXPECT_GT(moved, 0) << "the walker went nowhere";

    UKeyboard::ClearKeys();
    int polls = 0;
    // With no key held, polls must go on returning true until the walker has stopped. The bound of
    // 1000 polls, 100 seconds of clock time, turns an endless walk into a failure instead of a
    // hang.
    while (thread->CheckKeyPress() && polls < 1000) {
        clock.Advance(kSecond / 10);
        ++polls;
    }
    EXPECT_LT(polls, 1000) << "the walker never stopped";
    EXPECT_DOUBLE_EQ(thread->GetWalkthroughInfo().speed, 0);
}

TEST(C3DViewWindowZoom, TheSliderShowsTheRenderersZoomAroundItsMiddle) {
    struct Case {
        double zoom;
        SInt32 minimum;
        SInt32 maximum;
        SInt32 value;
    };
    // Zoom -1 to 1 spans the slider, and fractions are cut off: -0.25 gives 50 - 12.5 = 37.5,
    // shown as 37. Over 0 to 101, 0.999 gives 50.5 + 50.45 = 100.95, shown as 100.
    const Case cases[] = {{0, 0, 100, 50}, {1, 0, 100, 100}, {-1, 0, 100, 0}, {0.5, 0, 100, 75},
                          {-0.25, 0, 100, 37}, {0.999, 0, 101, 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(C3DViewWindow::ZoomSliderValue(c.zoom, c.minimum, c.maximum), c.value) << c.zoom;
    }
}

} // namespace
