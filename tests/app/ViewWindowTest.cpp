// The 3D view window on X: the editor opens it, it draws the layout, its header toggles,
// its view-type commands, its snapshot and pictures, and commands passed between it and
// the editor end.
#include "tests/app/EditorFixture.h"
#include "tests/app/ViewTestSupport.h"

#include "platform/quickdraw/GWorlds.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/FileChooserScript.h"
#include "platform/ui/LRangeControls.h"
#include "platform/ui/UScrollWheel.h"
#include "model/CVantorelDocument.h"
#include "render/CDocumentRenderer.h"
#include "util/CMisc.h"
#include "windows/C3DViewWindow.h"
#include "windows/CCheckKeyPressThread.h"
#include "windows/CPreferenceWindow.h"
#include "windows/COpenGLView.h"

#include <set>

namespace {

using namespace view_test;

constexpr CommandT kViewType0 = C3DViewWindow::cmd_ViewType0;

class ViewWindowTest : public EditorTest {
protected:
    void TearDown() override {
        if (C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow()) delete view;
        DialogScript::Clear();
        EditorTest::TearDown();
    }
    C3DViewWindow* OpenView() { return OpenSampleView(); }

    StIgnoreDriverAllocations mDriver;
};

SInt32 WindowHeight(LWindow* window) {
    Rect bounds;
    window->GetGlobalBounds(bounds);
    return bounds.bottom - bounds.top;
}

} // namespace

TEST_F(ViewWindowTest, TheEditorOpensOneViewThatDrawsTheLayout) {
    C3DViewWindow* view = OpenView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->HasToolbarButton());
    EXPECT_NE(CDocumentRenderer::GetCDocumentRenderer(), nullptr);
    // A second open brings the same window forward.
    CMainWindow::GetCMainWindow()->ObeyCommand(C3DViewWindow::cmd_ViewWindow, nullptr);
    EXPECT_EQ(C3DViewWindow::GetC3DViewWindow(), view);

    std::vector<UInt32> pixels;
    SInt32 width = 0;
    SInt32 height = 0;
    ASSERT_TRUE(view->GetGLView()->ReadPixels(pixels, width, height));
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    const std::set<UInt32> colours(pixels.begin(), pixels.end());
    EXPECT_GT(colours.size(), 16u) << "the view shows no layout";
    KeepScreenshot("view-window.png", view);
}

TEST_F(ViewWindowTest, ASnapshotIsTheDrawnFrameTopRowFirst) {
    C3DViewWindow* view = OpenView();
    ASSERT_NE(view, nullptr);
    Frame drawn;
    ASSERT_TRUE(SettledFrame(view, drawn));
    view->SetSnapshotFlag(true);
    ASSERT_TRUE(view->initSnapshotBuffer());
    ASSERT_TRUE(view->DrawGLNow());
    EXPECT_EQ(view->GetSnapshotCount(), 1u);
    GWorldPtr image = view->GetSnapshotImage();
    ASSERT_NE(image, nullptr);
    PixMapHandle map = GetGWorldPixMap(image);
    ASSERT_EQ(GetPixRowBytes(map), drawn.width * 4);
    Frame snapshot{drawn.width, drawn.height, {}};
    const auto* words = reinterpret_cast<const UInt32*>(GetPixBaseAddr(map));
    for (size_t index = 0; index < size_t(drawn.width) * size_t(drawn.height); ++index) {
        snapshot.pixels.push_back(words[index] & 0x00FFFFFF);
    }
    EXPECT_TRUE(SameBelowRateLine(snapshot, drawn));
    view->disposeSnapshotBuffer();
    view->SetSnapshotFlag(false);
    EXPECT_FALSE(view->checkSnapshotBuffer());
}

TEST_F(ViewWindowTest, TheHeaderToggleChangesTheHeightByTheHeaderAndBack) {
    C3DViewWindow* view = OpenView();
    ASSERT_NE(view, nullptr);
    const SInt32 height = WindowHeight(view);
    view->ObeyCommand(C3DViewWindow::cmd_Toolbar, nullptr);
    Pump();
    EXPECT_EQ(WindowHeight(view), height - 40);
    EXPECT_FALSE(view->FindPaneByID(C3DViewWindow::kHeaderID)->IsVisible());
    view->ObeyCommand(C3DViewWindow::cmd_Toolbar, nullptr);
    Pump();
    EXPECT_EQ(WindowHeight(view), height);
    EXPECT_TRUE(view->FindPaneByID(C3DViewWindow::kHeaderID)->IsVisible());
}

TEST_F(ViewWindowTest, ViewTypesAreMarkedAndTheTrainViewsNeedAVehicle) {
    C3DViewWindow* view = OpenView();
    ASSERT_NE(view, nullptr);
    struct Status {
        Boolean enabled = false;
        Boolean usesMark = false;
        UInt16 mark = 0;
    };
    auto status = [&](LCommander* target, CommandT command) {
        Status answer;
        target->FindCommandStatus(command, answer.enabled, answer.usesMark, answer.mark, nullptr);
        return answer;
    };
    // The sample layout has no vehicle: the train and chase views are off.
    EXPECT_TRUE(status(view, C3DViewWindow::cmd_ViewTypeFirst).enabled);
    EXPECT_EQ(status(view, C3DViewWindow::cmd_ViewTypeFirst).mark, 18);
    EXPECT_FALSE(status(view, C3DViewWindow::cmd_ViewTypeFirst + 2).enabled);
    EXPECT_TRUE(status(view, C3DViewWindow::cmd_ViewTypeFirst + 5).enabled);

    // The editor hands a view type to the view and answers with its status.
    CMainWindow* editor = CMainWindow::GetCMainWindow();
    editor->ObeyCommand(C3DViewWindow::cmd_ViewTypeFirst + 5, nullptr);
    EXPECT_EQ(CDocumentRenderer::GetCDocumentRenderer()->Get3DViewType(), CDocumentRenderer::kWalkthroughView);
    EXPECT_EQ(status(editor, C3DViewWindow::cmd_ViewTypeFirst + 5).mark, 18);
    EXPECT_EQ(status(editor, C3DViewWindow::cmd_ViewTypeFirst).mark, 0);

    // 'mVi0' passed between the two ends at once, from either side.
    view->ObeyCommand(kViewType0, nullptr);
    editor->ObeyCommand(kViewType0, nullptr);
    EXPECT_FALSE(status(view, kViewType0).enabled);
}

TEST_F(ViewWindowTest, KeysStartTheKeyThreadUnlessTheyAreShortcuts) {
    C3DViewWindow* view = OpenView();
    ASSERT_NE(view, nullptr);
    EventRecord key;
    key.what = keyDown;
    key.message = 'w';
    key.modifiers = cmdKey;
    EXPECT_TRUE(view->HandleKeyPress(key));
    EXPECT_EQ(CCheckKeyPressThread::GetCCheckKeyPressThread(), nullptr);
    key.modifiers = 0;
    EXPECT_TRUE(view->HandleKeyPress(key));
    EXPECT_NE(CCheckKeyPressThread::GetCCheckKeyPressThread(), nullptr);
    delete CCheckKeyPressThread::GetCCheckKeyPressThread();
}

TEST_F(ViewWindowTest, ClosingTheViewEndsItsRendererAndItsRedrawRequests) {
    C3DViewWindow* view = OpenView();
    ASSERT_NE(view, nullptr);
    std::vector<COpenGLWindow*> windows;
    EXPECT_TRUE(COpenGLWindow::GetCOpenGLWindowList(windows));
    EXPECT_EQ(windows, std::vector<COpenGLWindow*>{view});
    view->ObeyCommand(4, nullptr);
    Pump();
    EXPECT_EQ(C3DViewWindow::GetC3DViewWindow(), nullptr);
    EXPECT_EQ(CDocumentRenderer::GetCDocumentRenderer(), nullptr);
    EXPECT_FALSE(COpenGLWindow::GetCOpenGLWindowList(windows));
    CMisc::RefreshDocumentRenderer(); // reaches no window
    // Its bounds are kept for the next opening.
    Rect bounds{};
    CPreferenceWindow::LoadWindowBounds(C3DViewWindow::kLayoutID, bounds);
    EXPECT_GT(bounds.right - bounds.left, 0);
}

// Clearing the layout (New, Open, Revert) disposes its renderer and makes a new one while the
// view stays open: the view answers the menus from the new one (it kept the deleted one, and
// the next menu update read it). The new renderer is set up on the view's next frame.
TEST_F(ViewWindowTest, AViewOpenWhileTheLayoutIsClearedUsesTheLayoutsNewRenderer) {
    C3DViewWindow* view = OpenView();
    ASSERT_NE(view, nullptr);
    view->ObeyCommand(C3DViewWindow::cmd_ViewTypeFirst + 5, nullptr);
    constexpr SInt32 kSide = 4;
    CVantorelDocument::GetCVantorelDocument()->New(kSide, kSide);
    CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(view->GetRenderer(), renderer);
    EXPECT_FALSE(renderer->IsInited());
    Boolean enabled = false;
    Boolean usesMark = false;
    UInt16 mark = 0;
    Str255 name{};
    view->FindCommandStatus(C3DViewWindow::cmd_SwitchNumbers, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    // The new renderer starts with the overview.
    view->FindCommandStatus(C3DViewWindow::cmd_ViewTypeFirst, enabled, usesMark, mark, nullptr);
    EXPECT_EQ(mark, 18);
}

// A wheel notch over the view narrows or widens its field of view by a degree, shown by the
// zoom slider, within 10 to 65 degrees; the view need not be the front window.
TEST_F(ViewWindowTest, TheWheelZoomsTheViewWithinItsLimits) {
    // The view of a blank layout: its renderer and slider are all the wheel needs.
    constexpr ResIDT kAccelerationDialog = 11013;
    CMainWindow* editor = MakeEditor();
    ASSERT_NE(editor, nullptr);
    DialogScript::Answer(kAccelerationDialog, DialogAnswer{});
    editor->ObeyCommand(C3DViewWindow::cmd_ViewWindow, nullptr);
    C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow();
    ASSERT_NE(view, nullptr);
    CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer();
    ASSERT_NE(renderer, nullptr);
    auto* zoom = dynamic_cast<LSlider*>(view->FindPaneByID(C3DViewWindow::kZoomID));
    ASSERT_NE(zoom, nullptr);
    UScrollWheel::ResetRemainders();
    const Point where{100, 100};
    const SInt32 notch = 120;
    renderer->SetZoom(30.0);
    view->updateZoom();
    const SInt32 slider = zoom->GetValue();
    UScrollWheel::Deliver(view, where, 0, notch, 0);
    EXPECT_DOUBLE_EQ(renderer->GetCameraFov(), 29.0);
    EXPECT_NE(zoom->GetValue(), slider);
    UScrollWheel::Deliver(view, where, 0, -2 * notch, 0);
    EXPECT_DOUBLE_EQ(renderer->GetCameraFov(), 31.0);
    // A sideways wheel does not zoom.
    UScrollWheel::Deliver(view, where, notch, 0, 0);
    EXPECT_DOUBLE_EQ(renderer->GetCameraFov(), 31.0);
    const struct {
        double start;
        SInt32 angle;
        double end;
    } limits[] = {{10.0, notch, 10.0}, {65.0, -notch, 65.0}};
    for (const auto& limit : limits) {
        renderer->SetZoom(limit.start);
        UScrollWheel::Deliver(view, where, 0, limit.angle, 0);
        EXPECT_DOUBLE_EQ(renderer->GetCameraFov(), limit.end) << limit.start;
    }
}

// The wheel zooms the picture, not only the slider: the view shown and composed on the
// screen (another context current), notches over the overview make its next frame differ.
TEST_F(ViewWindowTest, TheWheelZoomsTheOverviewsPicture) {
    C3DViewWindow* view = OpenView();
    ASSERT_NE(view, nullptr);
    Frame before;
    ASSERT_TRUE(SettledFrame(view, before));
    Pump();
    UScrollWheel::ResetRemainders();
    constexpr SInt32 kNotches = 5;
    for (SInt32 notch = 0; notch < kNotches; ++notch) UScrollWheel::Deliver(view, Point{100, 100}, 0, 120, 0);
    EXPECT_DOUBLE_EQ(CDocumentRenderer::GetCDocumentRenderer()->GetCameraFov(),
                     CDocumentRenderer::sCameraViewAngle - kNotches);
    Frame after;
    ASSERT_TRUE(SettledFrame(view, after));
    EXPECT_FALSE(SameBelowRateLine(before, after)) << "the picture stayed as it was";
    EditorTest::KeepScreenshot("wheel-zoomed-overview.png", view);
}

// New and Open… chosen in the view reach the editor through the view and close it there:
// the view stands until the command has returned and goes then, and its renderer went with
// the close, not later, so the cleared or opened layout keeps its new renderer.
TEST_F(ViewWindowTest, NewAndOpenChosenInTheViewCloseItAsTheCommandReturns) {
    constexpr CommandT kNew = 2;
    constexpr CommandT kOpen = 3;
    // The view hands its commands on to the editor through the editor's hook.
    CMainWindow::RegisterWithWindows();
    for (const CommandT command : {kNew, kOpen}) {
        SCOPED_TRACE(command);
        C3DViewWindow* view = OpenView();
        ASSERT_NE(view, nullptr);
        const LWindow::Ref ref = LWindow::RefOf(view);
        const std::string path = SamplePath();
        FileChooserScript::Choose(FSSpec{path.substr(0, path.rfind('/')), path.substr(path.rfind('/') + 1)});
        // The menus start a command at the target, the view in front.
        view->ProcessCommand(command, nullptr);
        EXPECT_EQ(LWindow::FindWindow(ref), nullptr);
        EXPECT_EQ(C3DViewWindow::GetC3DViewWindow(), nullptr);
        EXPECT_NE(CDocumentRenderer::GetCDocumentRenderer(), nullptr);
        FileChooserScript::Clear();
    }
}
