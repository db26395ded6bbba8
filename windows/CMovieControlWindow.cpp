// CMovieControlWindow: the recording panel, its placement, buttons and sound.
#include "windows/CMovieControlWindow.h"

#include "platform/quickdraw/Rects.h"
#include "platform/threads/Threads.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/LControl.h"
#include "platform/ui/UReanimator.h"
#include "util/CQuickTimeSound.h"
#include "util/ui/CWindowUtil.h"
#include "windows/C3DViewWindow.h"
#include "windows/CEditorHook.h"
#include "windows/CMovieControlWindowThread.h"

namespace {

// Runs the recording panel as a single instance, held in this pointer from constructor to
// destructor. FinishCreateSelf() places it and makes the sound player and the thread, whose steps
// find the panel through GetCMovieControlWindow() and call StartSound() or IdleSound() on it. The
// buttons arrive in ListenToMessage(), where STOP deletes the panel before the view finishes the
// movie. Closing the panel by other means leaves the destructor to ask for the stop.
CMovieControlWindow* sCMovieControlWindow = nullptr;

constexpr UInt32 kSoundType = FOUR_CHAR_CODE("wave");
constexpr PaneIDT kControls[] = {CMovieControlWindow::kRecordID, CMovieControlWindow::kStopID,
                                 CMovieControlWindow::kSilentID};

} // namespace

CMovieControlWindow::CMovieControlWindow(LStream* stream) : CWindow(stream) {
    if (sCMovieControlWindow == nullptr) sCMovieControlWindow = this;
}

CMovieControlWindow::~CMovieControlWindow() {
    if (sCMovieControlWindow == this) sCMovieControlWindow = nullptr;
    // The thread goes before the player that its steps start and feed. The pointer is already
    // cleared, so a step that still ran would find no panel.
    mThread.reset();
    mSound.reset();
    // A panel closed while the movie records ends the recording as STOP does, once the
    // panel is gone.
    if (C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow(); view != nullptr && view->IsRecordingMovie()) {
        // STOP passes through here as well, since it deletes the panel: a view still recording
        // gets this request first and StopExportMovie() afterwards.
        view->RequestStopExportMovie();
    }
}

CMovieControlWindow* CMovieControlWindow::CreateCMovieControlWindow(ResIDT layoutID, LCommander* superCommander) {
    if (sCMovieControlWindow != nullptr) {
        sCMovieControlWindow->Select();
        return sCMovieControlWindow;
    }
    auto* panel = UReanimator::ReadWindowAs<CMovieControlWindow>(layoutID, superCommander);
    if (panel == nullptr) return nullptr;
    panel->FinishCreateSelf();
    for (PaneIDT id : kControls) {
        // A pane that is absent or is no control is skipped, and the panel works without it.
        if (auto* control = dynamic_cast<LControl*>(panel->FindPaneByID(id))) control->AddListener(panel);
    }
    panel->update();
    panel->Show();
    return panel;
}

CMovieControlWindow* CMovieControlWindow::GetCMovieControlWindow() {
    return sCMovieControlWindow;
}

Rect CMovieControlWindow::PlaceBeside(const Rect& view, const Rect& screen, SInt16 width, SInt16 height) {
    constexpr SInt16 gap = CEditorHook::kWindowGap;
    // Rect lists top, left, bottom, right, so this is the panel at the origin; the offsets below
    // move it without changing its size.
    Rect placed{0, 0, height, width};
    // The tests are strict. With view.right 800, screen.right 1024 and width 200, the right side
    // is taken only for a gap below 24.
    if (width + gap < screen.right - view.right) {
        OffsetRect(&placed, SInt16(view.right + gap), view.top);
    } else if (height + gap < view.top - screen.top) {
        OffsetRect(&placed, view.left, SInt16(view.top - gap - height));
    } else if (height + gap < screen.bottom - view.bottom) {
        OffsetRect(&placed, view.left, SInt16(view.bottom + gap));
    } else if (width + gap < view.left - screen.left) {
        OffsetRect(&placed, SInt16(view.left - gap - width), view.top);
    } else {
        // Centres by the midpoint: a view from 100 to 500 and a width of 200 give a left edge of
        // (600 - 200) / 2 = 200.
        OffsetRect(&placed, SInt16((view.left + view.right - width) / 2), SInt16((view.top + view.bottom - height) / 2));
    }
    return placed;
}

void CMovieControlWindow::FinishCreateSelf() {
    if (C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow()) {
        Rect bounds;
        GetGlobalBounds(bounds);
        Rect viewBounds;
        view->GetGlobalBounds(viewBounds);
        const Rect placed = PlaceBeside(viewBounds, AvailableScreenArea(viewBounds), SInt16(bounds.right - bounds.left),
                                        SInt16(bounds.bottom - bounds.top));
        CWindowUtil::DoSetBounds(this, placed);
    }
    Refresh();
    // The player exists before the thread that uses it is resumed; the null tests keep both if
    // this is called again.
    if (mSound == nullptr) mSound = std::make_unique<CQuickTimeSound>(this, nullptr);
    if (mThread == nullptr) {
        // The delay before the sound counts from here, as the thread's constructor takes the start
        // time.
        mThread = std::make_unique<CMovieControlWindowThread>();
        mThread->Resume();
    }
    YieldToAnyThread();
}

void CMovieControlWindow::UpdateMessage(PaneIDT pane, const unsigned char* text) {
    LPane* found = FindPaneByID(pane);
    if (found == nullptr || text == nullptr) return;
    found->SetDescriptor(text);
    found->Refresh();
}

void CMovieControlWindow::update() {
    const unsigned char empty[1] = {0};
    UpdateMessage(kSizeTextID, empty);
}

void CMovieControlWindow::ListenToMessage(MessageT message, void*) {
    C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow();
    if (message == msg_Stop) {
        if (view == nullptr) return;
        // The panel goes first, then the view asks where to save the movie.
        delete this;
        // Only the local pointer may be used from here on, because the panel and its members no
        // longer exist.
        view->StopExportMovie();
    } else if (message == msg_Silent) {
        auto* box = dynamic_cast<LControl*>(FindPaneByID(kSilentID));
        const bool silent = box != nullptr && box->GetValue() != 0;
        // The flag is set before the sound stops. Otherwise a step in between could find the
        // player not started and start it again. Clearing the box needs no call here, as the next
        // step restarts the sound.
        if (mThread != nullptr) mThread->SetSilent(silent);
        if (silent && mSound != nullptr) mSound->StopSound();
    } else if (message == msg_Record) {
        if (view == nullptr) return;
        view->StartExportMovie();
        update();
    }
}

void CMovieControlWindow::IdleSound() {
    if (mSound != nullptr) mSound->IdleSound();
}

void CMovieControlWindow::StartSound() {
    // Called from the thread's step after the delay, and again whenever the player is found not
    // started.
    if (mSound != nullptr) mSound->SetSound(kSoundType, kRecordingSound, true, true);
}
