// The 3D view window on X: the editor opens it, it draws the layout, its header toggles,
// its view-type commands, its snapshot and pictures, and commands passed between it and
// the editor end.
#include "tests/app/EditorFixture.h"

#include "platform/quickdraw/GWorlds.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/UFileChooser.h"
#include "render/CDocumentRenderer.h"
#include "util/CMisc.h"
#include "windows/C3DViewWindow.h"
#include "windows/CCheckKeyPressThread.h"
#include "windows/CPreferenceWindow.h"
#include "windows/COpenGLView.h"

#include <QElapsedTimer>
#include <QImage>
#include <set>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr int kPatienceMs = 120000;
constexpr ResIDT kAccelerationDialog = 11013;
constexpr CommandT kViewType0 = C3DViewWindow::cmd_ViewType0;

// llvmpipe's JIT-compiled shaders allocate memory the leak checker cannot trace.
class StIgnoreDriverAllocations {
public:
#ifdef __SANITIZE_ADDRESS__
    StIgnoreDriverAllocations() { __lsan_disable(); }
    ~StIgnoreDriverAllocations() { __lsan_enable(); }
#endif
};

FSSpec SampleSpec() {
    const std::string path = EditorTest::SamplePath();
    const size_t slash = path.rfind('/');
    return FSSpec{path.substr(0, slash), path.substr(slash + 1)};
}

class ViewWindowTest : public EditorTest {
protected:
    void TearDown() override {
        if (C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow()) delete view;
        DialogScript::Clear();
        EditorTest::TearDown();
    }

    // The sample layout in the editor, and its 3D view opened by the editor's command and
    // ready to draw (the renderer warning answered).
    C3DViewWindow* OpenView() {
        CMainWindow* editor = MakeEditor();
        FSSpec spec = SampleSpec();
        EXPECT_EQ(editor->LoadFile(spec), noErr);
        DialogScript::Answer(kAccelerationDialog, DialogAnswer{});
        editor->ObeyCommand(C3DViewWindow::cmd_ViewWindow, nullptr);
        C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow();
        if (view == nullptr) return nullptr;
        QElapsedTimer timer;
        timer.start();
        while (!view->IsGLReady() && timer.elapsed() < kPatienceMs) Pump();
        EXPECT_TRUE(view->IsGLReady());
        return view;
    }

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
    view->SetSnapshotFlag(true);
    ASSERT_TRUE(view->initSnapshotBuffer());
    ASSERT_TRUE(view->DrawGLNow());
    GWorldPtr image = view->GetSnapshotImage();
    ASSERT_NE(image, nullptr);
    std::vector<UInt32> pixels;
    SInt32 width = 0;
    SInt32 height = 0;
    // The read-back draws the same frame again (nothing moves: no train runs).
    ASSERT_TRUE(view->GetGLView()->ReadPixels(pixels, width, height));
    PixMapHandle map = GetGWorldPixMap(image);
    const SInt32 rowBytes = GetPixRowBytes(map);
    const auto* base = reinterpret_cast<const UInt8*>(GetPixBaseAddr(map));
    ASSERT_EQ(rowBytes, width * 4);
    size_t differing = 0;
    for (SInt32 row = 0; row < height; ++row) {
        const auto* line = reinterpret_cast<const UInt32*>(base + size_t(row) * size_t(rowBytes));
        for (SInt32 column = 0; column < width; ++column) {
            differing += (line[column] & 0x00FFFFFF) != pixels[size_t(row) * size_t(width) + size_t(column)];
        }
    }
    EXPECT_EQ(differing, 0u);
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
