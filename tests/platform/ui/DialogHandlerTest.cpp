// The modal dialog handler's runs: a time-out, a stop test, fixed passes, and a dialog
// that stays open after a message its caller refuses (an error shown over it), each
// answered by the scripted responder; the window manager's close of its dialog; and a
// dialog left alone, which sleeps unless a task or a thread has work.
#include "tests/support/ui/UITestSupport.h"

#include "platform/threads/LThread.h"
#include "platform/threads/ThreadScheduler.h"
#include "platform/time/Timer.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/LPushButton.h"
#include "platform/ui/StDialogHandler.h"
#include "platform/ui/WindowHost.h"
#include "tests/support/ui/TickPerPass.h"

#include <QTest>
#include <QTimer>

namespace {

// The question dialog and the message dialog of the resources.
constexpr ResIDT kAsk = 2004;
constexpr ResIDT kMessage = 2002;
constexpr UInt32 kTimeout = 30;
constexpr UInt32 kOneSecond = 60;
// Passes that showing a dialog may take (exposure, activation); a dialog that does not
// wait makes thousands in a second.
constexpr UInt32 kHandfulOfPasses = 12;
// Steps a thread with work takes before it ends.
constexpr int kStepsOfWork = 20;

void Answer(ResIDT layout, MessageT message, UInt32 afterPasses = 0) {
    DialogAnswer answer;
    answer.message = message;
    answer.afterPasses = afterPasses;
    DialogScript::Answer(layout, answer);
}

class DialogHandlerTest : public UITest {
protected:
    ManualClock mClock{1000000};
    TickPerPass mTicker{mClock};
};

TEST_F(DialogHandlerTest, ARunTimesOutOrEndsAtTheFirstMessage) {
    {
        StDialogHandler handler(kAsk, nullptr);
        ASSERT_NE(handler.GetDialog(), nullptr);
        SDialogRun run;
        run.timeoutTicks = kTimeout;
        const UInt32 start = TickCount();
        EXPECT_EQ(handler.Run(run), msg_Nothing);
        EXPECT_EQ(TickCount() - start, kTimeout + 1);
    }
    {
        Answer(kAsk, msg_Cancel, 5);
        StDialogHandler handler(kAsk, nullptr);
        SDialogRun run;
        run.timeoutTicks = kTimeout;
        EXPECT_EQ(handler.Run(run), msg_Cancel);
        EXPECT_EQ(mTicker.passes, int(kTimeout + 1) + 6);
    }
}

TEST_F(DialogHandlerTest, AStopTestEndsTheRunBeforeAPass) {
    Answer(kAsk, msg_OK, 10);
    StDialogHandler handler(kAsk, nullptr);
    SDialogRun run;
    run.stopWhen = [this] { return mTicker.passes == 3; };
    EXPECT_EQ(handler.Run(run), msg_Nothing);
    EXPECT_EQ(mTicker.passes, 3);
}

TEST_F(DialogHandlerTest, FixedPassesStopEarlyAtAMessage) {
    Answer(kAsk, msg_OK, 2);
    StDialogHandler handler(kAsk, nullptr);
    EXPECT_EQ(handler.DoPasses(5), msg_OK);
    EXPECT_EQ(mTicker.passes, 3);
    EXPECT_EQ(handler.DoPasses(5), msg_Nothing);
    EXPECT_EQ(mTicker.passes, 8);
}

TEST_F(DialogHandlerTest, ARefusedMessageKeepsTheDialogOpenForTheNextAnswer) {
    // OK is refused once (an error message comes up over the dialog), then OK again is
    // taken; the message dialog takes its own answer, not the question's.
    Answer(kAsk, msg_OK);
    Answer(kAsk, msg_OK, 2);
    Answer(kMessage, msg_OK);
    StDialogHandler handler(kAsk, nullptr);
    LWindow* dialog = handler.GetDialog();
    dialog->Select();
    int refused = 0;
    SDialogRun run;
    run.accept = [&](MessageT message) {
        EXPECT_EQ(message, msg_OK);
        if (refused > 0) return true;
        ++refused;
        StDialogHandler error(kMessage, nullptr);
        error.GetDialog()->Select();
        EXPECT_EQ(error.Run(), msg_OK);
        return false;
    };
    EXPECT_EQ(handler.Run(run), msg_OK);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(LWindow::FetchFrontWindow(), dialog);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(DialogScript::ShownCount(kMessage), 1u);
    DialogAnswer left;
    EXPECT_FALSE(DialogScript::Take(kAsk, left));
}

// The window manager's close of a dialog under a handler answers as its Cancel button, or
// as the only button of a message, and leaves a dialog whose button is disabled standing;
// the dialog stays the handler's to delete either way.
TEST_F(DialogHandlerTest, TheCloseBoxAnswersAsCancelOrAsTheOnlyButton) {
    struct Case {
        ResIDT layout;
        bool disableButtons;
        MessageT expected;
    };
    for (const Case& each : {Case{kAsk, false, msg_Cancel}, Case{kMessage, false, msg_OK},
                             Case{kMessage, true, msg_Nothing}}) {
        StDialogHandler handler(each.layout, nullptr);
        LWindow* dialog = handler.GetDialog();
        ASSERT_NE(dialog, nullptr);
        if (each.disableButtons) dialog->FindPaneByID(msg_OK)->Disable();
        dialog->Select();
        const LWindow::Ref kept = LWindow::RefOf(dialog);
        dialog->GetHost()->TopLevel()->close();
        EXPECT_EQ(handler.DoPasses(1), each.expected) << each.layout;
        EXPECT_EQ(LWindow::FindWindow(kept), dialog) << each.layout;
    }
}

// Left alone, with no task or thread wanting the tick, a dialog sleeps: its time-out wakes
// it, and so does a click.
TEST_F(UITest, ADialogLeftAloneSleepsUntilItsTimeOutOrAClick) {
    ASSERT_FALSE(LPeriodical::HasTasks());
    ASSERT_FALSE(ThreadScheduler::HasLiveThreads());
    {
        StDialogHandler handler(kAsk, nullptr);
        handler.GetDialog()->Select();
        SDialogRun run;
        run.timeoutTicks = kOneSecond;
        const UInt32 start = TickCount();
        EXPECT_EQ(handler.Run(run), msg_Nothing);
        EXPECT_GT(TickCount() - start, kOneSecond);
        EXPECT_LE(handler.CountPasses(), kHandfulOfPasses);
    }
    {
        StDialogHandler handler(kAsk, nullptr);
        handler.GetDialog()->Select();
        auto* ok = dynamic_cast<LPushButton*>(handler.GetDialog()->FindPaneByID(msg_OK));
        ASSERT_NE(ok, nullptr);
        QTimer::singleShot(0, [ok] { QTest::mouseClick(ok->GetWidget(), Qt::LeftButton); });
        EXPECT_EQ(handler.Run(), msg_OK);
        EXPECT_LE(handler.CountPasses(), kHandfulOfPasses);
    }
}

// A repeater that serves only what a pass leaves for it, and so wants no tick.
class QuietTask : public LPeriodical {
public:
    QuietTask() { StartRepeating(); }
    void SpendTime(const EventRecord&) override {}
    Boolean WantsTick() const override { return false; }
};

// A thread that waits for work (and never ends), or has some and ends after a number of
// steps.
class CountingThread : public LThread {
public:
    CountingThread(bool waiting, int& steps) : mWaiting(waiting), mSteps(steps) {}
    bool IsWaiting() const override { return mWaiting; }

protected:
    bool Step() override { return ++mSteps < kStepsOfWork || mWaiting; }

private:
    bool mWaiting;
    int& mSteps;
};

// A dialog sleeps beside a task and a thread that wait: only its time-out wakes it. A
// thread with work brings the tick back and is stepped until its work is done.
TEST_F(UITest, ADialogSleepsBesideWaitingTasksAndThreadsAndTicksForOneWithWork) {
    ASSERT_FALSE(ThreadScheduler::HasLiveThreads());
    QuietTask task;
    int steps = 0;
    auto* waiting = new CountingThread(true, steps);
    waiting->Resume();
    {
        StDialogHandler handler(kAsk, nullptr);
        handler.GetDialog()->Select();
        SDialogRun run;
        run.timeoutTicks = kOneSecond;
        EXPECT_EQ(handler.Run(run), msg_Nothing);
        EXPECT_LE(handler.CountPasses(), kHandfulOfPasses);
    }
    delete waiting;
    steps = 0;
    (new CountingThread(false, steps))->Resume();
    StDialogHandler handler(kAsk, nullptr);
    handler.GetDialog()->Select();
    SDialogRun run;
    run.stopWhen = [] { return !ThreadScheduler::HasLiveThreads(); };
    EXPECT_EQ(handler.Run(run), msg_Nothing);
    EXPECT_EQ(steps, kStepsOfWork);
}

} // namespace
