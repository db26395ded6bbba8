// The undoer of a commander.
#include "platform/ui/LUndoer.h"

#include "platform/PascalString.h"
#include "platform/ui/LCommander.h"

// Keeps one action for a commander and switches it between done and undone. PostAction climbs the
// commander chain and hands the action to the first undoer it finds, which owns it from then on.
// Later messages ask that undoer for the state of the Undo command or run it, calling Undo and
// Redo by turns.
LUndoer::LUndoer() : LAttachment(msg_AnyMessage, true) {}

void LUndoer::PostAction(LCommander* commander, LAction* action) {
    for (LCommander* c = commander; c != nullptr; c = c->GetSuperCommander()) {
        auto* host = dynamic_cast<LAttachable*>(c);
        if (host == nullptr) continue;
        for (const auto& attachment : host->GetAttachments()) {
            if (auto* undoer = dynamic_cast<LUndoer*>(attachment.get())) {
                undoer->ExecuteSelf(msg_PostAction, action);
                return;
            }
        }
    }
    delete action;
}

void LUndoer::ExecuteSelf(MessageT message, void* ioParam) {
    // Set anew for each message, since an earlier Undo or status answer left it false.
    mExecuteHost = true;
    if (message == msg_PostAction) {
        // The action kept before is deleted here, so only one step can be undone.
        mAction.reset(static_cast<LAction*>(ioParam));
        mUndone = false;
    } else if (message == msg_CommandStatus && ioParam != nullptr) {
        auto& status = *static_cast<SCommandStatus*>(ioParam);
        if (status.command != cmd_Undo) return;
        *status.enabled = mAction != nullptr;
        if (status.name != nullptr) StringToPascal(CanRedo() ? "Redo" : "Undo", status.name);
        mExecuteHost = false;
    } else if (message == cmd_Undo && mAction != nullptr) {
        if (mUndone) mAction->Redo();
        else mAction->Undo();
        mUndone = !mUndone;
        mExecuteHost = false;
    }
}
