// The run panel on X with real widgets: starting and stopping two trains by its buttons,
// the buttons following the train controller, the hold-down button, its switches carried
// into the editor and kept in the preference block, and its place under the structure
// browser.
#include "tests/app/EditorFixture.h"

#include "app/CAppearanceApp.h"
#include "app/CPaneControler.h"
#include "app/CToolWindowTable.h"
#include "model/CPaneControlerHook.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "platform/threads/ThreadScheduler.h"
#include "platform/time/ManualClock.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/LWidgetPane.h"
#include "tests/app/ViewTestSupport.h"
#include "tests/model/TrackLoops.h"
#include "util/Misc.h"
#include "windows/C3DItemBrowserWindows.h"
#include "windows/C3DViewWindow.h"
#include "windows/CControlPushButton.h"
#include "windows/CControlWindow.h"
#include "windows/CEditorHook.h"
#include "windows/CPreferenceWindow.h"

#include <QTest>
#include <algorithm>

namespace {

// One frame of the event loop, in microseconds, and a bound on the frames a state may take.
constexpr UInt64 kFrame = 16'667;
constexpr int kFrameLimit = 60 * 120;
// The renderer warning the 3D view may show when it opens.
constexpr ResIDT kAccelerationDialog = 11013;

void CloseView() {
    if (C3DViewWindow* open = C3DViewWindow::GetC3DViewWindow()) open->DoClose();
}

class ControlWindowTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        CTrainControler::InitCTrainControler();
        CMainWindow::ViewWindowHooks hooks;
        hooks.open = [](CMainWindow& editor) {
            DialogScript::Answer(kAccelerationDialog, DialogAnswer{});
            C3DViewWindow::CreateC3DViewWindow(C3DViewWindow::kLayoutID, &editor);
        };
        hooks.bringToFront = [] {};
        hooks.close = CloseView;
        CMainWindow::SetViewWindowHooks(hooks);
    }
    void TearDown() override {
        if (CMainWindow* editor = CMainWindow::GetCMainWindow()) editor->Stop(true);
        CloseView();
        if (CControlWindow* panel = CControlWindow::GetCControlWindow()) panel->DoClose();
        Pump();
        CMainWindow::SetViewWindowHooks({});
        EditorTest::TearDown();
        CTrainControler::DisposeCTrainControler();
    }

    // The editor with two trains of a locomotive each, on loops of their own.
    void EditorWithTwoTrains() {
        editor = MakeEditor();
        ASSERT_NE(editor, nullptr);
        for (SInt16 top : {0, 6}) {
            std::vector<CTrackItem*> loop = trackloops::Loop(1, top, 6, 4, LineItem::kLineRail);
            ASSERT_TRUE(std::none_of(loop.begin(), loop.end(), [](CTrackItem* c) { return c == nullptr; }));
            trains.push_back(new CTrainItem(loop[2], CTrainItem::kLocomotive, ""));
        }
    }
    CControlWindow* OpenPanel() {
        CControlWindow* panel =
            CControlWindow::CreateCControlWindow(CControlWindow::kLayoutID, CAppearanceApp::GetCAppearanceApp());
        EXPECT_NE(panel, nullptr) << LWindow::LastLayoutError();
        Pump();
        return panel;
    }
    static QWidget* Widget(LWindow* window, PaneIDT id) {
        auto* pane = dynamic_cast<LWidgetPane*>(window->FindPaneByID(id));
        return pane != nullptr ? pane->GetWidget() : nullptr;
    }
    static void Click(LWindow* window, PaneIDT id) {
        QWidget* widget = Widget(window, id);
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    static bool Enabled(LWindow* window, PaneIDT id) {
        LPane* pane = window->FindPaneByID(id);
        return pane != nullptr && pane->IsEnabled();
    }
    // Runs frames of the train thread on the test clock until the state holds.
    template <class F> bool RunUntil(F&& state) {
        for (int i = 0; i < kFrameLimit; ++i) {
            if (state()) return true;
            clock.Advance(kFrame);
            ThreadScheduler::RunRound();
            Pump();
        }
        return state();
    }

    ManualClock clock{1'000'000};
    view_test::StIgnoreDriverAllocations driverAllocations;
    CMainWindow* editor = nullptr;
    std::vector<CTrainItem*> trains;
};

TEST_F(ControlWindowTest, StartRunsTheTrainsAndStopBrakesThemWhileTheButtonsFollow) {
    editor = MakeEditor();
    CControlWindow* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Enabled(panel, CControlWindow::kStartPane)) << "no vehicle";
    EXPECT_FALSE(Enabled(panel, CControlWindow::kStopPane));
    delete editor;

    EditorWithTwoTrains();
    editor->SetDontOpen3DView(true);
    panel->updateButton();
    EXPECT_EQ(Misc::GetValue(panel, CControlWindow::kOpen3DPane), 0);
    EXPECT_TRUE(Enabled(panel, CControlWindow::kStartPane));
    EXPECT_FALSE(Enabled(panel, CControlWindow::kStopPane));

    Click(panel, CControlWindow::kStartPane);
    CTrainControler* controler = CTrainControler::GetCTrainControler();
    ASSERT_TRUE(controler->IsRunning());
    EXPECT_EQ(C3DViewWindow::GetC3DViewWindow(), nullptr);
    EXPECT_FALSE(Enabled(panel, CControlWindow::kStartPane));
    EXPECT_TRUE(Enabled(panel, CControlWindow::kStopPane));
    EXPECT_TRUE(RunUntil([&] { return trains[0]->GetSpeed() > 0.0 && trains[1]->GetSpeed() > 0.0; }))
        << "both trains speed up";
    KeepScreenshot("control-window.png", panel);

    // A gentle stop: the trains brake to rest, the thread ends and the buttons come back.
    Click(panel, CControlWindow::kStopPane);
    EXPECT_TRUE(RunUntil([&] { return !controler->IsRunning(); }));
    EXPECT_EQ(trains[0]->GetSpeed(), 0.0);
    EXPECT_EQ(trains[1]->GetSpeed(), 0.0);
    EXPECT_TRUE(Enabled(panel, CControlWindow::kStartPane));
    EXPECT_FALSE(Enabled(panel, CControlWindow::kStopPane));
}

TEST_F(ControlWindowTest, WithOpenOnStartTheViewOpensAndTheZoomToggleSetsTheLayoutFlag) {
    EditorWithTwoTrains();
    editor->SetDontOpen3DView(false);
    CControlWindow* panel = OpenPanel();
    EXPECT_EQ(Misc::GetValue(panel, CControlWindow::kOpen3DPane), 1);
    EXPECT_FALSE(Enabled(panel, CControlWindow::kZoomPane)) << "no 3D view";

    Click(panel, CControlWindow::kStartPane);
    ASSERT_NE(C3DViewWindow::GetC3DViewWindow(), nullptr);
    ASSERT_TRUE(Enabled(panel, CControlWindow::kZoomPane));
    EXPECT_FALSE(CMainWindow::GetEnvironmentControlFlg(CControlWindow::kZoomFlag));
    Click(panel, CControlWindow::kZoomPane);
    EXPECT_TRUE(CMainWindow::GetEnvironmentControlFlg(CControlWindow::kZoomFlag));
    Click(panel, CControlWindow::kZoomPane);
    EXPECT_FALSE(CMainWindow::GetEnvironmentControlFlg(CControlWindow::kZoomFlag));

    // Closed again, the toggle is greyed but still shows the layout's flag.
    CMainWindow::SetEnvironmentControlFlg(CControlWindow::kZoomFlag, true);
    CloseView();
    Pump();
    EXPECT_FALSE(Enabled(panel, CControlWindow::kZoomPane));
    EXPECT_EQ(Misc::GetValue(panel, CControlWindow::kZoomPane), 1);
}

TEST_F(ControlWindowTest, HoldingAButtonStepsTheTrainsUntilItIsReleased) {
    EditorWithTwoTrains();
    editor->SetDontOpen3DView(true);
    CControlWindow* panel = OpenPanel();
    Click(panel, CControlWindow::kStartPane);
    auto* stop = dynamic_cast<CControlPushButton*>(panel->FindPaneByID(CControlWindow::kStopPane));
    ASSERT_NE(stop, nullptr);
    QTest::mousePress(stop->GetWidget(), Qt::LeftButton);
    EXPECT_TRUE(stop->IsHeld());
    // Held ticks alone step the trains by the time gone by.
    int ticks = 0;
    while (trains[0]->GetSpeed() == 0.0 && ++ticks < kFrameLimit) {
        clock.Advance(kFrame);
        stop->SpendTime(EventRecord{});
    }
    EXPECT_GT(trains[0]->GetSpeed(), 0.0);
    QTest::mouseRelease(stop->GetWidget(), Qt::LeftButton);
    EXPECT_FALSE(stop->IsHeld());
    EXPECT_TRUE(RunUntil([] { return !CTrainControler::GetCTrainControler()->IsRunning(); }))
        << "the release is the click that stops";
}

TEST_F(ControlWindowTest, TheSwitchesReachTheEditorAndSurviveInThePreferenceBlock) {
    EditorWithTwoTrains();
    editor->SetDontOpen3DView(false);
    editor->SetDontUseATS(false);
    CControlWindow* panel = OpenPanel();
    Click(panel, CControlWindow::kOpen3DPane);
    EXPECT_TRUE(editor->GetDontOpen3DView());
    Click(panel, CControlWindow::kATSPane);
    EXPECT_TRUE(editor->GetDontUseATS());
    Click(panel, CControlWindow::kATSPane);
    EXPECT_FALSE(editor->GetDontUseATS());

    // The speed handed on is the slider's raw value and maximum.
    Misc::SetValue(panel, CControlWindow::kSpeedPane, 4);
    SInt32 speed = -1, maximum = -1;
    CTrainControler::GetCTrainControler()->GetSpeed(speed, maximum);
    EXPECT_EQ(speed, 4);
    EXPECT_EQ(maximum, 10);
    CPaneControlerHook::Get().GetCMainWindowTrainSpeed(speed, maximum);
    EXPECT_EQ(speed, 4);

    panel->DoClose();
    Pump();
    CVantorelDocument::PreferenceData stored;
    CPreferenceWindow::LoadPreference(stored);
    EXPECT_EQ(stored.trainSpeed, 4);
    EXPECT_EQ(stored.flags & CControlWindow::kPrefNoOpen3DView, CControlWindow::kPrefNoOpen3DView);
    EXPECT_EQ(stored.flags & CControlWindow::kPrefNoATS, 0u);
    CPaneControlerHook::Get().GetCMainWindowTrainSpeed(speed, maximum);
    EXPECT_EQ(speed, 4) << "the stored speed while the panel is closed";
    panel = OpenPanel();
    EXPECT_EQ(Misc::GetValue(panel, CControlWindow::kSpeedPane), 4);
}

TEST_F(ControlWindowTest, WithoutStoredBoundsThePanelStandsUnderTheStructureBrowser) {
    editor = MakeEditor();
    C3DItemWindow* browser = C3DItemWindow::CreateC3DItemWindow(11114, CAppearanceApp::GetCAppearanceApp());
    ASSERT_NE(browser, nullptr);
    CControlWindow* panel = OpenPanel();
    Rect under, own;
    browser->GetGlobalBounds(under);
    panel->GetGlobalBounds(own);
    EXPECT_EQ(own.left, under.left);
    EXPECT_EQ(own.top, under.bottom + CEditorHook::kWindowGapAqua);
    browser->DoClose();
    Pump();
    EXPECT_NE(CToolWindowTable::FindCommand(FOUR_CHAR_CODE("cntW")), nullptr);
}

} // namespace
