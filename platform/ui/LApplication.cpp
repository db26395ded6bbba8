// The application object and its event loop.
#include "platform/ui/LApplication.h"

#include "platform/process/QuitSignals.h"
#include "platform/threads/ThreadScheduler.h"
#include "platform/threads/Threads.h"
#include "platform/ui/CommandStatus.h"
#include "platform/ui/InputFilter.h"
#include "platform/ui/LPeriodical.h"
#include "platform/ui/LWidgetPane.h"
#include "platform/ui/LWindow.h"
#include "platform/ui/QtApplication.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <vector>

namespace {

// One tick: the interval of the timer that keeps tasks and threads stepping.
constexpr int kTickMilliseconds = 16;

LApplication::ErrorReporter sReporter = nullptr;

} // namespace

LApplication* LApplication::sApplication = nullptr;

struct LApplication::Loop {
    QTimer tick;
    std::unique_ptr<QSocketNotifier> quitNotifier;
    // Passes under way: the loop's own and those that dialogs and progress windows make
    // inside them.
    int passDepth = 0;
    // A termination signal arrived and waits for the loop to be between passes.
    bool quitSignalled = false;
};

// Counts a pass (or the quit it leads to) for as long as it runs.
class LApplication::StPass {
public:
    explicit StPass(Loop& loop) : mLoop(loop) { ++mLoop.passDepth; }
    ~StPass() { --mLoop.passDepth; }
    StPass(const StPass&) = delete;
    StPass& operator=(const StPass&) = delete;

private:
    Loop& mLoop;
};

LApplication::LApplication() : mLoop(std::make_unique<Loop>()) {
    EnsureWidgetApplication();
    InstallInputFilter();
    if (sApplication == nullptr) sApplication = this;
    SetDefaultCommander(this);
    SwitchTarget(this);
    mLoop->tick.setInterval(kTickMilliseconds);
    // Installed already where main starts; a signal that came before is in the pipe.
    quitsignals::Install();
    if (quitsignals::ReadEnd() >= 0) {
        mLoop->quitNotifier = std::make_unique<QSocketNotifier>(quitsignals::ReadEnd(), QSocketNotifier::Read);
        QObject::connect(mLoop->quitNotifier.get(), &QSocketNotifier::activated, [this] {
            // The signal may come inside another dialog's loop or a load: the quit and its
            // save question wait until that has ended.
            if (quitsignals::Drain()) mLoop->quitSignalled = true;
        });
    }
}

LApplication::~LApplication() {
    // Windows and other sub commanders go first, while the application still exists.
    while (!GetSubCommanders().empty()) delete GetSubCommanders().back();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (sApplication == this) sApplication = nullptr;
}

void LApplication::SetErrorReporter(ErrorReporter reporter) {
    sReporter = reporter;
}

void LApplication::ReportError(const char* message) {
    std::fprintf(stderr, "vantorel: %s\n", message);
    if (sReporter != nullptr) sReporter(message);
}

void LApplication::Run() {
    try {
        MakeMenuBar();
        Initialize();
        SwitchTarget(this);
        mState = EProgramState::ProcessingEvents;
    } catch (...) {
        return;
    }
    while (mState == EProgramState::ProcessingEvents) WaitNextEvent();
}

void LApplication::WaitNextEvent() {
    {
        StPass pass(*mLoop);
        // Without work that wants the tick the loop sleeps until an event or a timer of its own.
        const bool busy = LPeriodical::AnyWantsTick() || ThreadScheduler::AnyWantsTick();
        if (busy && !mLoop->tick.isActive()) mLoop->tick.start();
        if (!busy) mLoop->tick.stop();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        ProcessNextEvent();
    }
    TakeQuitSignal();
}

void LApplication::ProcessNextEvent(Boolean userInput) {
    {
        StPass pass(*mLoop);
        ProcessPass(userInput);
    }
    TakeQuitSignal();
}

Boolean LApplication::IsQuitSignalled() const {
    return mLoop->quitSignalled;
}

void LApplication::TakeQuitSignal() {
    if (mLoop->passDepth != 0 || !mLoop->quitSignalled || mState != EProgramState::ProcessingEvents) return;
    {
        // The save question's passes are inside this one: a signal meanwhile joins this quit.
        StPass pass(*mLoop);
        RunAsEvent([this] { ProcessCommand(cmd_Quit); });
    }
    mLoop->quitSignalled = false;
}

void LApplication::ProcessPass(Boolean userInput) {
    QCoreApplication::processEvents(userInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EventRecord nothing;
    LPeriodical::DevoteTimeToRepeaters(nothing);
    // The repeaters that show command states have seen this pass's changes.
    SetUpdateCommandStatus(false);
    YieldToAnyThread();
    LPeriodical::DevoteTimeToIdlers(nothing);
    // What the events, tasks and threads drew, inside paints or not, shows now. A window's
    // drawing may close another (a recording that ends in its frame closes its panel):
    // each is looked up again before it is updated.
    std::vector<LWindow::Ref> windows;
    for (const LWindow* window : LWindow::GetWindowList()) windows.push_back(LWindow::RefOf(window));
    for (const LWindow::Ref& ref : windows) {
        if (LWindow* window = LWindow::FindWindow(ref)) window->UpdatePort();
    }
}

void LApplication::DoQuit(SInt32 saveOption) {
    if (AttemptQuit(saveOption)) mState = EProgramState::Quitting;
}

Boolean LApplication::ObeyCommand(CommandT command, void* ioParam) {
    if (command == cmd_Quit) {
        DoQuit();
        return true;
    }
    return LCommander::ObeyCommand(command, ioParam);
}

void LApplication::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                     UInt16& outMark, Str255 outName) {
    if (command == cmd_Quit) {
        outEnabled = true;
        return;
    }
    LCommander::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}
