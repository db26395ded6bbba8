// Runs a modal dialog from a layout: makes the window under the handler, hears every
// control's message, and DoDialog() waits for something to happen (an event, a timer, the
// tick while tasks or threads want it), makes one pass of the event loop (yielding to the
// threads) and returns the message heard, or msg_Nothing; a dialog left alone sleeps. Run
// goes on until a message ends it, with a time-out (a timer wakes it), a stop test and a
// check that may keep the dialog open; DoPasses runs a fixed number of passes at once. The
// dialog is deleted with the handler, and its close box answers it as a button does.
// Tests script the answers by layout id (DialogScript): each pass that awaits an answer
// takes the next one queued for its layout, so a dialog that stays open takes the
// following answer too.
#pragma once

#include "platform/ui/DialogScript.h"
#include "platform/ui/LCommander.h"
#include "platform/ui/LListener.h"

#include <functional>
#include <optional>

class LWindow;

// How StDialogHandler::Run goes on.
struct SDialogRun {
    // Ends the run with msg_Nothing once more than this many ticks have passed; 0: never.
    UInt32 timeoutTicks = 0;
    // Asked before each pass; true ends the run with msg_Nothing (a held mouse button).
    std::function<bool()> stopWhen;
    // Decides on each message heard: false keeps the dialog open (after telling the user
    // what is wrong, say) and the run goes on. Empty: every message ends the run.
    std::function<bool(MessageT)> accept;
};

class StDialogHandler : public LCommander, public LListener {
public:
    StDialogHandler(ResIDT layoutID, LCommander* superCommander);
    ~StDialogHandler() override;

    // Null when the layout could not be built.
    LWindow* GetDialog() const { return mDialog; }
    MessageT DoDialog();
    // Passes until a message ends the run; that message, or msg_Nothing when the time ran
    // out or stopWhen said so. A refused message brings the dialog back to the front.
    MessageT Run(const SDialogRun& run = {});
    // Runs the passes (so that the dialog draws before anything else happens); the first
    // message heard ends them early and is returned, else msg_Nothing.
    MessageT DoPasses(UInt32 passes);
    void SetMessage(MessageT message) { mMessage = message; }
    MessageT GetMessage() const { return mMessage; }
    // The passes made so far.
    UInt32 CountPasses() const { return mPassCount; }

    void ListenToMessage(MessageT message, void* ioParam) override;

private:
    void ListenToControls(class LView* view);
    // The dialog's close box answers as its cancel button, or as its default button where
    // it has no cancel button (a message with OK alone); msg_Cancel without either.
    void AnswerCloseBox();
    void PlayScript();
    // One pass; with wait, it first sleeps until something happens, unless an answer is
    // due already.
    MessageT Pass(bool wait);

    LWindow* mDialog = nullptr;
    ResIDT mLayoutID;
    MessageT mMessage = msg_Nothing;
    // Passes since the scripted answer was taken.
    UInt32 mPasses = 0;
    UInt32 mPassCount = 0;
    std::optional<DialogAnswer> mScript;
};
