// The modal dialog handler.
#include "platform/ui/StDialogHandler.h"

#include "platform/PascalString.h"
#include "platform/time/Timer.h"
#include "platform/ui/LApplication.h"
#include "platform/ui/LBroadcaster.h"
#include "platform/ui/LPushButton.h"
#include "platform/ui/LWindow.h"
#include "platform/ui/PushButtonSearch.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// Runs a modal dialog by passes of the event loop. Controls broadcast to the handler, which keeps
// the message in mMessage; Pass handles events, lets a scripted answer step in, then hands the
// message out and clears it. DoDialog, Run and DoPasses are all built on Pass and differ in
// whether they sleep and when they stop.
constexpr int kMillisecondsPerSecond = 1000;
constexpr int kTicksPerSecond = 60;

// Milliseconds until that many ticks have passed, rounded up.
int TicksToMilliseconds(UInt32 ticks) {
    // One tick is 1000/60 ms, so 1 tick gives 17 and 60 give 1000; rounding down would wake the
    // wait too early.
    return int((UInt64(ticks) * kMillisecondsPerSecond + kTicksPerSecond - 1) / kTicksPerSecond);
}

} // namespace

StDialogHandler::StDialogHandler(ResIDT layoutID, LCommander* superCommander)
    : LCommander(superCommander != nullptr ? superCommander : GetDefaultCommander()), mLayoutID(layoutID) {
    mDialog = LWindow::CreateWindow(layoutID, this);
    // The handler stays usable without a window, so code that touches mDialog later must allow for
    // null.
    if (mDialog == nullptr) return;
    ListenToControls(mDialog);
    // The dialog is the handler's to delete.
    mDialog->SetCloseBoxAnswer([this] { AnswerCloseBox(); });
    DialogScript::NoteShown(layoutID);
}

StDialogHandler::~StDialogHandler() {
    delete mDialog;
}

void StDialogHandler::ListenToControls(LView* view) {
    for (LPane* pane : view->GetSubPanes()) {
        // Both casts are tried on each pane, since a view may be a broadcaster too.
        if (auto* broadcaster = dynamic_cast<LBroadcaster*>(pane)) broadcaster->AddListener(this);
        if (auto* sub = dynamic_cast<LView*>(pane)) ListenToControls(sub);
    }
}

void StDialogHandler::ListenToMessage(MessageT message, void*) {
    // Just the latest message is kept: a second one in the same pass replaces the first.
    mMessage = message;
}

void StDialogHandler::AnswerCloseBox() {
    LPushButton* button = FindCancelPushButton(mDialog);
    if (button == nullptr) button = FindDefaultPushButton(mDialog);
    // A disabled button leaves the dialog standing, as a click on it would.
    if (button != nullptr) button->SimulateHotSpotClick(kControlButtonPart);
    else mMessage = msg_Cancel;
}

void StDialogHandler::PlayScript() {
    if (mDialog == nullptr) return;
    if (!mScript) {
        DialogAnswer answer;
        if (!DialogScript::Take(mLayoutID, answer)) return;
        mScript = answer;
        // The pass that takes the answer counts as the first. With afterPasses 2, passes 1 and 2
        // go by and the third plays it.
        mPasses = 1;
    }
    if (mPasses <= mScript->afterPasses) return;
    for (const auto& [id, text] : mScript->fields) {
        if (LPane* pane = mDialog->FindPaneByID(id)) {
            Str255 descriptor;
            StringToPascal(text, descriptor);
            pane->SetDescriptor(descriptor);
        }
    }
    if (mScript->inspect) mScript->inspect(mDialog);
    // Set last, so it replaces any message that filling the fields or the inspection raised.
    mMessage = mScript->message;
    mScript.reset();
}

MessageT StDialogHandler::DoDialog() {
    return Pass(true);
}

MessageT StDialogHandler::Pass(bool wait) {
    ++mPasses;
    ++mPassCount;
    // A message heard already or a scripted answer needs no event to come.
    const bool due = mMessage != msg_Nothing || mScript.has_value() || DialogScript::HasAnswer(mLayoutID);
    const bool sleep = wait && !due;
    if (LApplication* application = LApplication::GetApplication()) {
        if (sleep) application->WaitNextEvent();
        else application->ProcessNextEvent();
    } else {
        QCoreApplication::processEvents(sleep ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
    }
    PlayScript();
    const MessageT message = mMessage;
    // Cleared so that the next pass does not return the same message again.
    mMessage = msg_Nothing;
    return message;
}

MessageT StDialogHandler::Run(const SDialogRun& run) {
    const UInt32 start = TickCount();
    // Wakes the wait when the time is up; the run itself judges by the tick count.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    for (;;) {
        if (run.timeoutTicks != 0) {
            // Unsigned subtraction stays right when the tick count wraps past its maximum.
            const UInt32 elapsed = TickCount() - start;
            if (elapsed > run.timeoutTicks) return msg_Nothing;
            // The run ends only once elapsed exceeds the limit, hence the extra tick: a limit of
            // 60 at the start gives 61 ticks, 1017 ms.
            if (!deadline.isActive()) deadline.start(TicksToMilliseconds(run.timeoutTicks + 1 - elapsed));
        }
        if (run.stopWhen && run.stopWhen()) return msg_Nothing;
        const MessageT message = DoDialog();
        if (message == msg_Nothing) continue;
        if (!run.accept || run.accept(message)) return message;
        // Another dialog may have come up meanwhile.
        if (mDialog != nullptr && LWindow::FetchFrontWindow() != mDialog) mDialog->Select();
    }
}

MessageT StDialogHandler::DoPasses(UInt32 passes) {
    for (UInt32 pass = 0; pass < passes; ++pass) {
        if (const MessageT message = Pass(false); message != msg_Nothing) return message;
    }
    return msg_Nothing;
}
