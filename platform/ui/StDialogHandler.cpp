// The modal dialog handler.
#include "platform/ui/StDialogHandler.h"

#include "platform/PascalString.h"
#include "platform/time/Timer.h"
#include "platform/ui/LApplication.h"
#include "platform/ui/LBroadcaster.h"
#include "platform/ui/LWindow.h"

#include <QCoreApplication>

StDialogHandler::StDialogHandler(ResIDT layoutID, LCommander* superCommander)
    : LCommander(superCommander != nullptr ? superCommander : GetDefaultCommander()), mLayoutID(layoutID) {
    mDialog = LWindow::CreateWindow(layoutID, this);
    if (mDialog == nullptr) return;
    ListenToControls(mDialog);
    DialogScript::NoteShown(layoutID);
}

StDialogHandler::~StDialogHandler() {
    delete mDialog;
}

void StDialogHandler::ListenToControls(LView* view) {
    for (LPane* pane : view->GetSubPanes()) {
        if (auto* broadcaster = dynamic_cast<LBroadcaster*>(pane)) broadcaster->AddListener(this);
        if (auto* sub = dynamic_cast<LView*>(pane)) ListenToControls(sub);
    }
}

void StDialogHandler::ListenToMessage(MessageT message, void*) {
    mMessage = message;
}

void StDialogHandler::PlayScript() {
    if (mDialog == nullptr) return;
    if (!mScript) {
        DialogAnswer answer;
        if (!DialogScript::Take(mLayoutID, answer)) return;
        mScript = answer;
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
    mMessage = mScript->message;
    mScript.reset();
}

MessageT StDialogHandler::DoDialog() {
    ++mPasses;
    if (LApplication* application = LApplication::GetApplication()) application->ProcessNextEvent();
    else QCoreApplication::processEvents();
    PlayScript();
    const MessageT message = mMessage;
    mMessage = msg_Nothing;
    return message;
}

MessageT StDialogHandler::Run(const SDialogRun& run) {
    const UInt32 start = TickCount();
    for (;;) {
        if (run.timeoutTicks != 0 && TickCount() - start > run.timeoutTicks) return msg_Nothing;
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
        if (const MessageT message = DoDialog(); message != msg_Nothing) return message;
    }
    return msg_Nothing;
}
