// The application object: the root of the commander chain and the event loop. Each pass
// handles the pending events (an exception stops at its event: out-of-memory is dropped,
// others are reported), then runs the repeaters and one round of the cooperative
// threads; idle tasks run when the loop would wait. Last, each window shows what was
// drawn into its port during the pass. SIGTERM, SIGINT and SIGHUP arrive as the quit
// command, which runs between the loop's passes, never inside a dialog's or a progress
// window's.
#pragma once

#include "platform/ui/LCommander.h"

#include <memory>

enum class EProgramState : UInt8 { StartingUp, ProcessingEvents, Quitting };

class LApplication : public LCommander {
public:
    // Makes the Qt application (before any text is drawn) and becomes the default
    // commander and the target.
    LApplication();
    ~LApplication() override;

    static LApplication* GetApplication() { return sApplication; }

    // Start (MakeMenuBar, Initialize), then the loop until the state leaves processing.
    virtual void Run();
    // One pass of the loop; callable from code and re-entrantly (a progress window pumps
    // it). With userInput false, clicks and keys stay queued.
    void ProcessNextEvent(Boolean userInput = true);
    // Sleeps until something happens (an event, a timer, or the tick while a task or a
    // thread wants it), then makes one pass; what the loop and modal dialogs wait with.
    void WaitNextEvent();

    // Whether a termination signal came whose quit waits for the loop to be between passes.
    Boolean IsQuitSignalled() const;

    EProgramState GetState() const { return mState; }
    void SetState(EProgramState state) { mState = state; }
    // Asks the commanders; sets quitting when they allow it.
    virtual void DoQuit(SInt32 saveOption = 0);

    Boolean ObeyCommand(CommandT command, void* ioParam) override;
    void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                           UInt16& outMark, Str255 outName) override;

    // Reports an exception that reached the loop (a message on standard error and to the
    // user's hook).
    using ErrorReporter = void (*)(const char* message);
    static void SetErrorReporter(ErrorReporter reporter);
    static void ReportError(const char* message);

protected:
    virtual void MakeMenuBar() {}
    virtual void Initialize() {}

private:
    class StPass;
    void ProcessPass(Boolean userInput);
    // Obeys the quit of a termination signal once no pass is under way.
    void TakeQuitSignal();

    static LApplication* sApplication;
    EProgramState mState = EProgramState::StartingUp;
    struct Loop;
    std::unique_ptr<Loop> mLoop;
};
