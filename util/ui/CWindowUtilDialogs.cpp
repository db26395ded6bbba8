// Modal message, question and about dialogs from window layouts.
#include "platform/PascalString.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/LStaticText.h"
#include "platform/ui/StDialogHandler.h"
#include "util/ProcessServices.h"
#include "util/ui/CWindowUtil.h"
#include "util/ui/DialogBackground.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The buffer the C-text forms format into; the message is cut to 255 bytes afterwards.
constexpr size_t kFormatBufferBytes = 512;
// The about box closes by itself after this many ticks (3 seconds).
constexpr UInt32 kAboutBoxTicks = 180;

// Deactivates the application's windows for the dialog's life and reactivates those that
// still exist afterwards.
class StDeactivateWindows {
public:
    // Only windows active at this moment are noted, so those already inactive stay so afterwards.
    StDeactivateWindows() {
        for (LWindow* window : LWindow::GetWindowList()) {
            if (window->IsActive()) {
                window->Deactivate();
                // A reference is kept instead of the pointer because the window may be gone when
                // the dialog ends.
                mDeactivated.push_back(LWindow::RefOf(window));
            }
        }
    }
    ~StDeactivateWindows() {
        for (const LWindow::Ref& kept : mDeactivated) {
            if (LWindow* window = LWindow::FindWindow(kept)) window->Activate();
        }
    }
    StDeactivateWindows(const StDeactivateWindows&) = delete;
    StDeactivateWindows& operator=(const StDeactivateWindows&) = delete;

private:
    std::vector<LWindow::Ref> mDeactivated;
};

LStaticText* FirstStaticText(LWindow* window) {
    for (LPane* pane : window->GetSubPanes()) {
        if (auto* text = dynamic_cast<LStaticText*>(pane)) return text;
    }
    return nullptr;
}

// Shows the dialog with the text in textPane (or, with fallBack, the window's first
// static text) until a control ends it; the ending message, 0 when it could not be made.
// In the background the dialog shows anyway and asks for the user's attention, so the
// message is never lost.
SInt32 RunDialog(SInt16 layoutID, const unsigned char* text, PaneIDT textPane, bool fallBack) {
    // Sampled before the dialog is created and selected, so it tells where the application stood
    // when the message came up.
    const bool inFront = isFrontProcess();
    StDialogHandler handler(layoutID, LCommander::GetDefaultCommander());
    LWindow* dialog = handler.GetDialog();
    if (dialog == nullptr) return 0;
    EraseDialogBackground(dialog);
    // A null text leaves the layout's own texts as they are, which ShowPpobDlg relies on.
    if (text != nullptr) {
        LStaticText* target = dynamic_cast<LStaticText*>(dialog->FindPaneByID(textPane));
        // Without fallBack, a layout lacking the pane is still shown, but the text is dropped.
        if (target == nullptr && fallBack) target = FirstStaticText(dialog);
        if (target != nullptr) target->SetDescriptor(text);
    }
    dialog->Select();
    if (!inFront) RequestAttention(dialog);
    const MessageT message = handler.Run();
    dialog->Hide();
    return message;
}

void ShowPlainText(const std::string& text) {
    Str255 message;
    StringToPascal(text, message);
    CWindowUtil::ShowPpobMessagePlaneDlg(message);
}

std::string Format(const char* format, SInt32 code, const char* text) {
    char buffer[kFormatBufferBytes] = {};
    // Text is passed before the code, so a format used with text needs its %s ahead of its %d:
    // code -43 with "Open" gives "Open    [-43]". A format used without text may take only the
    // number. Longer results are cut to 511 characters.
    if (text != nullptr) std::snprintf(buffer, sizeof buffer, format, text, code);
    else std::snprintf(buffer, sizeof buffer, format, code);
    return buffer;
}

std::string FormatCode(SInt32 code, const char* text) {
    char buffer[kFormatBufferBytes] = {};
    // Here the code leads: -43 with "Open" gives "[-43]  Open".
    std::snprintf(buffer, sizeof buffer, "[%d]  %s", code, text);
    return buffer;
}

} // namespace

void CWindowUtil::ShowPpobMessageDlg(SInt16 layoutID, const unsigned char* text) {
    // Declared before RunDialog so that the dialog is not among the windows deactivated, and so
    // that its handler is gone before they are activated again.
    StDeactivateWindows deactivated;
    unsigned char copy[256] = {};
    // The first byte is the length, so a 5 character text copies 6 bytes, and the longest, 255,
    // just fills the 256 byte copy. The text must not be null, as its length is read here.
    std::copy(text, text + text[0] + 1, copy);
    RunDialog(layoutID, copy, kMessageText, false);
}

void CWindowUtil::ShowPpobMessageDlg(const unsigned char* text) {
    ShowPpobMessageDlg(kMessageLayout, text);
}

void CWindowUtil::ShowPpobMessagePlaneDlg(const unsigned char* text) {
    ShowPpobMessageDlg(kPlainMessageLayout, text);
}

void CWindowUtil::ShowPpobMessageDlg(const char* text) {
    Str255 message;
    StringToPascal(text != nullptr ? text : "", message);
    ShowPpobMessageDlg(kMessageLayout, message);
}

void CWindowUtil::ShowPpobCMessagePlaneDlg(const char* text, const SInt32* code) {
    // Both parts give text and code, a lone code only its brackets, and a lone text is shown
    // unformatted, cut to the same 511 characters as the formatted ones.
    if (text != nullptr && code != nullptr) ShowPlainText(Format("%s    [%d]", *code, text));
    else if (code != nullptr) ShowPlainText(Format("[%d]", *code, nullptr));
    else ShowPlainText(text != nullptr ? std::string(text).substr(0, kFormatBufferBytes - 1) : "");
}

void CWindowUtil::ShowPpobCMessagePlaneDlg(const char* text, const SInt16* code) {
    const SInt32 wide = code != nullptr ? *code : 0;
    // The address of a local is enough, since the dialog is modal and has ended when the call
    // returns.
    ShowPpobCMessagePlaneDlg(text, &wide);
}

void CWindowUtil::ShowPpobCMessagePlaneDlg(const SInt32* code, const char* text) {
    if (code != nullptr && text != nullptr) ShowPlainText(FormatCode(*code, text));
    else ShowPpobCMessagePlaneDlg(text, code);
}

void CWindowUtil::ShowPpobCMessagePlaneDlg(const SInt16* code, const char* text) {
    const SInt32 wide = code != nullptr ? *code : 0;
    ShowPpobCMessagePlaneDlg(&wide, text);
}

SInt32 CWindowUtil::ShowPpobMessageAskDlg(const unsigned char* text, SInt16 layoutID) {
    StDeactivateWindows deactivated;
    // Falls back to the first static text, so question layouts need not use the kAskText id.
    return RunDialog(layoutID, text, kAskText, true);
}

SInt32 CWindowUtil::ShowPpobMessageAskDlg(const char* text, SInt16 layoutID) {
    Str255 message;
    StringToPascal(text != nullptr ? text : "", message);
    return ShowPpobMessageAskDlg(message, layoutID);
}

SInt32 CWindowUtil::ShowPpobDlg(SInt16 layoutID) {
    // The pane id is not looked up when the text is null, so 0 serves as a filler.
    return RunDialog(layoutID, nullptr, 0, false);
}

void CWindowUtil::ShowAboutBox(SInt16 layoutID, unsigned char autoClose) {
    // Runs its own handler instead of RunDialog because it needs a timeout, a stop condition and a
    // message filter.
    StDialogHandler handler(layoutID, LCommander::GetDefaultCommander());
    LWindow* box = handler.GetDialog();
    if (box == nullptr) return;
    EraseDialogBackground(box);
    box->Select();
    SDialogRun run;
    run.timeoutTicks = autoClose != 0 ? kAboutBoxTicks : 0;
    // StillDown is true while the mouse button is held, so a press anywhere can end the box.
    run.stopWhen = StillDown;
    // Other messages from the box's controls do not count as an answer.
    run.accept = [](MessageT message) { return message == msg_OK || message == msg_Cancel; };
    handler.Run(run);
}

void CWindowUtil::ShowAboutBox(unsigned char autoClose) {
    ShowAboutBox(kAboutLayout, autoClose);
}
