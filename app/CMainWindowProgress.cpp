// The process's one progress window: made, updated as a reader's progress callback (which
// lets the event loop run, without user input, while a layout is read) and closed.
#include "app/CMainWindow.h"

#include "platform/time/Timer.h"
#include "platform/ui/LApplication.h"
#include "platform/ui/LRangeControls.h"
#include "util/Misc.h"
#include "util/ui/DialogBackground.h"

namespace {

constexpr PaneIDT kBarPane = FOUR_CHAR_CODE("pbar");
constexpr PaneIDT kMessagePane = FOUR_CHAR_CODE("mess");
// How long the bar waits between passes of the event loop, determinate and indeterminate.
constexpr UInt64 kPumpMicroseconds = 100000;
constexpr UInt64 kIndeterminatePumpMicroseconds = 10000000;

UInt64 sLastPump = 0;
bool sPumped = false;
// The window in front when the progress window came up, and whether it had the keys: the
// progress window takes them and gives them back when it goes (without a window manager
// nothing else does).
LWindow::Ref sWindowBefore;
bool sBeforeHadKeys = false;

LProgressBar* Bar() {
    LWindow* window = CMainWindow::GetProgressWindow();
    return window != nullptr ? dynamic_cast<LProgressBar*>(window->FindPaneByID(kBarPane)) : nullptr;
}

} // namespace

LWindow* CMainWindow::sProgressWindow = nullptr;

void CMainWindow::CreateProgressWindow(SInt32 maximum, char const* message) {
    if (sProgressWindow != nullptr) {
        sProgressWindow->Select();
        return;
    }
    LWindow* front = LWindow::FetchFrontWindow();
    sWindowBefore = LWindow::RefOf(front);
    sBeforeHadKeys = front != nullptr && front->IsActiveOnDesktop();
    sProgressWindow = LWindow::CreateWindow(kProgressLayout, nullptr);
    if (sProgressWindow == nullptr) return;
    EraseDialogBackground(sProgressWindow);
    sPumped = false;
    if (LProgressBar* bar = Bar()) {
        bar->SetMinValue(0);
        bar->SetMaxValue(maximum);
        bar->SetValue(0);
    }
    if (message != nullptr) Misc::SetDescriptor(sProgressWindow, kMessagePane, std::string(message));
    sProgressWindow->Show();
    sProgressWindow->Select();
    sProgressWindow->UpdatePort();
}

void CMainWindow::UpdateProgressWindow(SInt32 value, SInt32 maximum, char const* message) {
    LProgressBar* bar = Bar();
    if (bar == nullptr) return;
    const bool determinate = value >= 0 && maximum >= 0;
    const UInt64 now = Microseconds();
    const UInt64 wait = determinate ? kPumpMicroseconds : kIndeterminatePumpMicroseconds;
    const bool pumpDue = !sPumped || now - sLastPump > wait;
    // A reader reports every record, and the bar repaints at each new value: between
    // pumps a step changes nothing, and the next pump shows the step reached by then.
    if (message == nullptr && !pumpDue) return;
    if (determinate) {
        bar->SetMaxValue(maximum);
        bar->SetValue(value);
    } else {
        // A bar without range runs as busy.
        bar->SetMaxValue(0);
    }
    if (message != nullptr) Misc::SetDescriptor(sProgressWindow, kMessagePane, std::string(message));
    sProgressWindow->Refresh();
    sPumped = true;
    sLastPump = now;
    sProgressWindow->UpdatePort();
    // Clicks and keys wait until the layout is read whole.
    if (LApplication* application = LApplication::GetApplication()) application->ProcessNextEvent(false);
}

void CMainWindow::DisposeProgressWindow() {
    LWindow* window = sProgressWindow;
    sProgressWindow = nullptr;
    if (window == nullptr) return;
    const bool giveKeysBack = sBeforeHadKeys || window->IsActiveOnDesktop();
    window->DoClose();
    LWindow* before = LWindow::FindWindow(sWindowBefore);
    sWindowBefore = {};
    if (giveKeysBack && before != nullptr && before->IsVisible()) before->Select();
}

SInt32 CMainWindow::GetProgressWindowMaxValue() {
    LProgressBar* bar = Bar();
    return bar != nullptr ? bar->GetMaxValue() : 0;
}

void CMainWindow::CallbackProgressProc(SInt32 current, SInt32 total) {
    if (sProgressWindow == nullptr) return;
    if (current < 0 || total < 0) {
        UpdateProgressWindow(-1, -1, nullptr);
        return;
    }
    // A total of 0 shows an empty bar.
    const SInt32 maximum = GetProgressWindowMaxValue();
    const SInt32 value = total > 0 ? SInt32(float(maximum) * (float(current) / float(total))) : 0;
    UpdateProgressWindow(value, maximum, nullptr);
}
