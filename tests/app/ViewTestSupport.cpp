// The 3D view's window test support.
#include "tests/app/ViewTestSupport.h"

#include "app/CAppearanceApp.h"
#include "model/CVantorelDocument.h"
#include "platform/Errors.h"
#include "platform/ui/DialogScript.h"
#include "render/RendererFlags.h"
#include "tests/app/EditorFixture.h"
#include "windows/C3DViewWindow.h"
#include "windows/COpenGLView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>


namespace {

// Loads a layout into the editor, opens the 3D view by the editor's own command and pumps events
// until GL is ready, then reads frames until two in a row match. The view that OpenLayoutView
// returns is the one SettledFrame reads from. Each wait ends after kPatienceMs, and failure comes
// back as null or false.
constexpr ResIDT kAccelerationDialog = 11013;

void Pump() {
    QCoreApplication::processEvents();
    for (LWindow* window : LWindow::GetWindowList()) window->UpdatePort();
}

} // namespace

C3DViewWindow* view_test::OpenSampleView() {
    return OpenLayoutView(EditorTest::SamplePath());
}

C3DViewWindow* view_test::OpenLayoutView(const std::string& path) {
    CMainWindow* editor = CMainWindow::CreateCMainWindow(CMainWindow::kLayoutID, CAppearanceApp::GetCAppearanceApp());
    if (editor == nullptr) return nullptr;
    // The path needs a slash: "/tmp/a.x" splits into "/tmp" and "a.x".
    const size_t slash = path.rfind('/');
    FSSpec spec{path.substr(0, slash), path.substr(slash + 1)};
    if (editor->LoadFile(spec) != noErr) return nullptr;
    // The sample's pond ripples from frame to frame; without water, frames of the unchanged
    // layout agree.
    CVantorelDocument::GetCVantorelDocument()->SetEnvironmentControlFlg(rendererflags::kEnvironmentNoWater, true);
    // Scripted before the command, so the answer is already waiting when the dialog comes up.
    DialogScript::Answer(kAccelerationDialog, DialogAnswer{});
    editor->ObeyCommand(C3DViewWindow::cmd_ViewWindow, nullptr);
    C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow();
    if (view == nullptr) return nullptr;
    QElapsedTimer timer;
    timer.start();
    while (!view->IsGLReady() && timer.elapsed() < kPatienceMs) Pump();
    // The loop also ends on timeout, so readiness is asked once more.
    return view->IsGLReady() ? view : nullptr;
}

bool view_test::SettledFrame(C3DViewWindow* view, Frame& frame) {
    Frame last;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kPatienceMs) {
        if (!view->GetGLView()->ReadPixels(frame.pixels, frame.width, frame.height)) return false;
        // The last frame starts empty and cannot match, so success takes at least two reads.
        if (SameBelowRateLine(frame, last)) return true;
        last = frame;
    }
    return false;
}

bool view_test::SameBelowRateLine(const Frame& a, const Frame& b) {
    const size_t skip = size_t(kRateLineRows) * size_t(a.width);
    // The size checks come first to keep both ranges valid. At 640 pixels wide the skip is 32 *
    // 640 = 20480 pixels, and a frame with no rows below that never matches.
    return a.width == b.width && a.pixels.size() == b.pixels.size() && a.pixels.size() > skip &&
           std::equal(a.pixels.begin() + std::ptrdiff_t(skip), a.pixels.end(), b.pixels.begin() + std::ptrdiff_t(skip));
}

