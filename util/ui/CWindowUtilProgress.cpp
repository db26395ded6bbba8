// The one progress window of the process.
#include "platform/ui/LRangeControls.h"
#include "platform/ui/LStaticText.h"
#include "util/ProcessServices.h"
#include "util/ui/CWindowUtil.h"

namespace {

// Keeps at most one progress window open, held in a pointer that ShowProgressBar fills and
// DisposeProgressBar deletes and clears. The bar and the label are looked up by pane id on each
// use, so an update with no window open changes nothing. An update that reaches the maximum closes
// the window itself.
LWindow* sProgressBarWindow = nullptr;

LProgressBar* ProgressBar() {
    return sProgressBarWindow != nullptr
               ? dynamic_cast<LProgressBar*>(sProgressBarWindow->FindPaneByID(CWindowUtil::kProgressBar))
               : nullptr;
}

} // namespace

LWindow* CWindowUtil::GetProgressBarWindow() {
    return sProgressBarWindow;
}

void CWindowUtil::ShowProgressBar(const unsigned char* text, SInt16 minimum, SInt16 maximum) {
    if (!isFrontProcess()) return;
    if (sProgressBarWindow != nullptr) DisposeProgressBar();
    sProgressBarWindow = LWindow::CreateWindow(kProgressLayout, LCommander::GetDefaultCommander());
    if (sProgressBarWindow == nullptr) return;
    sProgressBarWindow->Select();
    if (LProgressBar* bar = ProgressBar()) {
        bar->SetMinValue(minimum);
        bar->SetMaxValue(maximum);
        bar->SetValue(minimum);
    }
    if (text != nullptr) {
        if (auto* label = dynamic_cast<LStaticText*>(sProgressBarWindow->FindPaneByID(kProgressText))) {
            label->SetDescriptor(text);
        }
    }
    sProgressBarWindow->UpdatePort();
}

void CWindowUtil::UpdateProgressBar(SInt16 value) {
    LProgressBar* bar = ProgressBar();
    if (bar == nullptr) return;
    // With a maximum of 10, a value of 9 is drawn and a value of 10 closes the window, so an
    // update does not leave a full bar standing.
    if (SInt16(bar->GetMaxValue()) > value) {
        bar->SetValue(value);
        bar->Refresh();
    } else {
        DisposeProgressBar();
    }
}

void CWindowUtil::UpdateProgressBar() {
    if (LProgressBar* bar = ProgressBar()) UpdateProgressBar(SInt16(bar->GetValue() + 1));
}

void CWindowUtil::UpdateProgressBar(unsigned char* text) {
    if (sProgressBarWindow == nullptr) return;
    if (auto* label = dynamic_cast<LStaticText*>(sProgressBarWindow->FindPaneByID(kProgressText))) {
        label->SetDescriptor(text);
    }
    // The step comes last because it may delete the window, and the label with it.
    UpdateProgressBar();
}

void CWindowUtil::DisposeProgressBar() {
    delete sProgressBarWindow;
    sProgressBarWindow = nullptr;
    UpdateFrontWindow();
}
