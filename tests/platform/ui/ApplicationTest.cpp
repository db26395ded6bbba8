// The event loop: exceptions stop at their event, SIGTERM, SIGINT and SIGHUP arrive as the
// quit command (once a dialog it came in has ended),
// periodicals run on their passes, a broadcaster may be deleted by its listener and a
// window by another's drawing; the application is in front only while one of its windows
// has the focus.
#include "tests/support/ui/UITestSupport.h"

#include "platform/process/Process.h"
#include "platform/ui/LApplication.h"
#include "platform/ui/LBroadcaster.h"
#include "platform/ui/LListener.h"
#include "platform/ui/LPeriodical.h"
#include "platform/ui/StDialogHandler.h"

#include <QCoreApplication>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <array>
#include <csignal>
#include <stdexcept>
#include <string>

namespace {

std::string sReported;

TEST_F(UITest, AnExceptionInAnEventIsReportedAndTheLoopGoesOn) {
    sReported.clear();
    LApplication::SetErrorReporter([](const char* message) { sReported = message; });
    bool later = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("the disk is full"); });
    QTimer::singleShot(0, [&later] { later = true; });
    for (int pass = 0; pass < 20 && !later; ++pass) LApplication::GetApplication()->ProcessNextEvent();
    EXPECT_TRUE(later);
    EXPECT_EQ(sReported, "the disk is full");
    LApplication::SetErrorReporter(nullptr);
}

TEST_F(UITest, TheApplicationIsInFrontOnlyWhileOneOfItsWindowsHasTheFocus) {
    EXPECT_FALSE(IsApplicationInFront());
    auto* window = new LWindow(Rect{100, 100, 200, 300}, EWindowKind::Document, "Front", nullptr);
    window->Select();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->GetHostWidget()->window(), kPatienceMs));
    EXPECT_TRUE(IsApplicationInFront());
    delete window;
    Pump();
    EXPECT_FALSE(IsApplicationInFront()) << "the focused window closed: the application is in the background";
}

TEST_F(UITest, TerminationSignalsQuitThroughTheCommand) {
    // The log-out's, Ctrl+C's and the closed terminal's.
    LApplication* application = LApplication::GetApplication();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        // One the test run was started to ignore (a background job's SIGINT) stays ignored.
        struct sigaction inherited {};
        if (sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) continue;
        application->SetState(EProgramState::ProcessingEvents);
        std::raise(signal);
        for (int pass = 0; pass < 50 && application->GetState() != EProgramState::Quitting; ++pass) {
            application->ProcessNextEvent();
        }
        EXPECT_EQ(application->GetState(), EProgramState::Quitting);
    }
}

TEST_F(UITest, ATerminationSignalInADialogQuitsOnlyOnceTheDialogHasEnded) {
    // The dialog runs inside a pass of the loop, as every dialog of the program does; the
    // signal comes while it waits for the user.
    constexpr ResIDT kAsk = 2004;
    LApplication* application = LApplication::GetApplication();
    application->SetState(EProgramState::ProcessingEvents);
    bool ran = false;
    bool quitInside = false;
    QTimer::singleShot(0, [&] {
        StDialogHandler handler(kAsk, nullptr);
        ASSERT_NE(handler.GetDialog(), nullptr);
        std::raise(SIGTERM);
        SDialogRun run;
        run.stopWhen = [application] {
            return application->IsQuitSignalled() || application->GetState() == EProgramState::Quitting;
        };
        handler.Run(run);
        quitInside = application->GetState() == EProgramState::Quitting;
        ran = true;
    });
    for (int pass = 0; pass < 50 && application->GetState() != EProgramState::Quitting; ++pass) {
        application->ProcessNextEvent();
    }
    EXPECT_TRUE(ran);
    EXPECT_FALSE(quitInside) << "the quit ran inside the dialog's loop";
    EXPECT_EQ(application->GetState(), EProgramState::Quitting);
    EXPECT_FALSE(application->IsQuitSignalled());
}

class Counter : public LPeriodical {
public:
    void SpendTime(const EventRecord&) override {
        ++count;
        if (count == 3) StopRepeating();
    }
    int count = 0;
};

TEST_F(UITest, RepeatersRunEachPassUntilTheyStop) {
    Counter counter;
    counter.StartRepeating();
    for (int pass = 0; pass < 10; ++pass) LApplication::GetApplication()->ProcessNextEvent();
    EXPECT_EQ(counter.count, 3);
    EXPECT_FALSE(counter.IsRepeating());
}

class SelfDeleting : public LListener {
public:
    explicit SelfDeleting(LBroadcaster* owner) : owner(owner) {}
    void ListenToMessage(MessageT, void*) override {
        ++heard;
        delete owner;
    }
    LBroadcaster* owner;
    int heard = 0;
};

TEST_F(UITest, AListenerMayDeleteItsBroadcaster) {
    auto* broadcaster = new LBroadcaster;
    SelfDeleting first(broadcaster);
    SelfDeleting second(nullptr);
    broadcaster->AddListener(&first);
    broadcaster->AddListener(&second);
    broadcaster->BroadcastMessage(msg_OK);
    EXPECT_EQ(first.heard, 1);
    EXPECT_EQ(second.heard, 0);
    EXPECT_FALSE(first.HasBroadcaster(broadcaster));
}

// Two windows, each with a pane whose drawing closes the other one, as a recording that
// ends in the 3D view's frame closes its panel.
std::array<LWindow*, 2> sClosing{};
bool sClosingArmed = false;

class ClosingPane : public LPane {
public:
    explicit ClosingPane(size_t index) : mIndex(index) {}
    void DrawSelf() override {
        if (!sClosingArmed) return;
        LWindow*& other = sClosing[1 - mIndex];
        delete other;
        other = nullptr;
    }

private:
    size_t mIndex;
};

// Invalidates both windows once, from a task of the pass: they are drawn at its end.
class BothInvalidated : public LPeriodical {
public:
    explicit BothInvalidated(const Rect& area) : mArea(area) { StartRepeating(); }
    void SpendTime(const EventRecord&) override {
        for (LWindow* window : sClosing) window->InvalPortRect(mArea);
        StopRepeating();
    }

private:
    Rect mArea;
};

TEST_F(UITest, AWindowMayCloseAnotherWhileItDrawsInThePass) {
    constexpr SInt16 kSide = 40;
    constexpr Rect kArea{0, 0, kSide, kSide};
    for (size_t index = 0; index < sClosing.size(); ++index) {
        const SInt16 left = SInt16(100 + 2 * kSide * SInt16(index));
        sClosing[index] =
            new LWindow(Rect{100, left, 100 + kSide, SInt16(left + kSide)}, EWindowKind::Floating, "Closing", nullptr);
        auto* pane = new ClosingPane(index);
        pane->ResizeFrameTo(kSide, kSide, false);
        pane->PutInside(sClosing[index]);
        sClosing[index]->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sClosing[index]->GetHostWidget()->window(), kPatienceMs));
    }
    // Qt's own paints are done; the next drawing closes the other window.
    Pump();
    LApplication::GetApplication()->ProcessNextEvent();
    sClosingArmed = true;
    BothInvalidated invalidate(kArea);
    LApplication::GetApplication()->ProcessNextEvent();
    sClosingArmed = false;
    EXPECT_EQ(std::count(sClosing.begin(), sClosing.end(), nullptr), 1);
    for (LWindow*& window : sClosing) {
        delete window;
        window = nullptr;
    }
}

} // namespace
