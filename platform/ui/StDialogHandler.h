// Runs a modal dialog from a layout: makes the window under the handler, hears every
// control's message, and DoDialog() runs one pass of the event loop (yielding to the
// threads) and returns the message heard, or msg_Nothing. The dialog is deleted with the
// handler. Tests script the answers by layout id (DialogScript).
#pragma once

#include "platform/ui/DialogScript.h"
#include "platform/ui/LCommander.h"
#include "platform/ui/LListener.h"

#include <optional>

class LWindow;

class StDialogHandler : public LCommander, public LListener {
public:
    StDialogHandler(ResIDT layoutID, LCommander* superCommander);
    ~StDialogHandler() override;

    // Null when the layout could not be built.
    LWindow* GetDialog() const { return mDialog; }
    MessageT DoDialog();
    void SetMessage(MessageT message) { mMessage = message; }
    MessageT GetMessage() const { return mMessage; }

    void ListenToMessage(MessageT message, void* ioParam) override;

private:
    void ListenToControls(class LView* view);
    void PlayScript();

    LWindow* mDialog = nullptr;
    ResIDT mLayoutID;
    MessageT mMessage = msg_Nothing;
    UInt32 mPasses = 0;
    std::optional<DialogAnswer> mScript;
};
