// The modal dialog handler.
#include "platform/ui/StDialogHandler.h"

#include "platform/PascalString.h"
#include "platform/ui/LApplication.h"
#include "platform/ui/LBroadcaster.h"
#include "platform/ui/LWindow.h"

#include <QCoreApplication>

StDialogHandler::StDialogHandler(ResIDT layoutID, LCommander* superCommander)
    : LCommander(superCommander != nullptr ? superCommander : GetDefaultCommander()), mLayoutID(layoutID) {
    mDialog = LWindow::CreateWindow(layoutID, this);
    if (mDialog == nullptr) return;
    ListenToControls(mDialog);
    DialogAnswer answer;
    if (DialogScript::Take(layoutID, answer)) mScript = answer;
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
    if (!mScript || mPasses <= mScript->afterPasses || mDialog == nullptr) return;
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
