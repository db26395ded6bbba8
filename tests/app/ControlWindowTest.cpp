// The run panel on X with real widgets: starting and stopping two trains by its buttons,
// the buttons following the train controller, the hold-down button, its switches carried
// into the editor and kept in the preference block, and its place under the structure
// browser.
#include "tests/app/PanelFixture.h"

#include "app/CAppearanceApp.h"
#include "app/CPaneControler.h"
#include "app/CToolWindowTable.h"
#include "model/CPaneControlerHook.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "util/Misc.h"
#include "windows/C3DItemBrowserWindows.h"
#include "windows/C3DViewWindow.h"
#include "windows/CControlPushButton.h"
#include "windows/CControlWindow.h"
#include "windows/CEditorHook.h"
#include "windows/CPreferenceWindow.h"

#include <QAbstractSlider>
#include <QTest>
#include <functional>

namespace {

class ControlWindowTest : public PanelTest {
protected:
    // gtest's ASSERT macros need a function that returns void, so a failed creation is only
    // recorded here, with the layout error, and null goes back to the caller. Pending events are
    // pumped before the caller looks at the widgets.
    CControlWindow* OpenPanel() {
        CControlWindow* panel =
            CControlWindow::CreateCControlWindow(CControlWindow::kLayoutID, CAppearanceApp::GetCAppearanceApp());
        EXPECT_NE(panel, nullptr) << LWindow::LastLayoutError();
        Pump();
        return panel;
    }
};

TEST_F(ControlWindowTest, StartRunsTheTrainsAndStopBrakesThemWhileTheButtonsFollow) {
    editor = MakeEditor();
    CControlWindow* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Enabled(panel, CControlWindow::kStartPane)) << "no vehicle";
    EXPECT_FALSE(Enabled(panel, CControlWindow::kStopPane));
    // The panel stays open while its editor goes and another one with two trains takes its place.
    // It is therefore told to look again with updateButton() before the buttons are checked.
    delete editor;

    EditorWithTwoTrains();
    // The editor's setting is the negative of the panel's switch: "don't open" set to true must
    // show as value 0 in the open-3D pane. It also keeps the start click below from opening a
    // view.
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
    // Both speeds must be above zero at the same moment; one moving train is not enough.
    EXPECT_TRUE(RunUntil([&] { return trains[0]->GetSpeed() > 0.0 && trains[1]->GetSpeed() > 0.0; }))
        << "both trains speed up";
    KeepScreenshot("control-window.png", panel);

    // A gentle stop: the trains brake to rest, the thread ends and the buttons come back.
    Click(panel, CControlWindow::kStopPane);
    EXPECT_TRUE(RunUntil([&] { return !controler->IsRunning(); }));
    // Exact zero is meant: the controller may report that it no longer runs only once both trains
    // have come to rest, not while they still roll slowly.
    EXPECT_EQ(trains[0]->GetSpeed(), 0.0);
    EXPECT_EQ(trains[1]->GetSpeed(), 0.0);
    EXPECT_TRUE(Enabled(panel, CControlWindow::kStartPane));
    EXPECT_FALSE(Enabled(panel, CControlWindow::kStopPane));
}

TEST_F(ControlWindowTest, WithOpenOnStartTheViewOpensAndTheZoomToggleSetsTheLayoutFlag) {
    EditorWithTwoTrains();
    editor->SetDontOpen3DView(false);
    CControlWindow* panel = OpenPanel();
    // "Don't open" is false, so the switch reads 1, the reverse of the setting.
    EXPECT_EQ(Misc::GetValue(panel, CControlWindow::kOpen3DPane), 1);
    EXPECT_FALSE(Enabled(panel, CControlWindow::kZoomPane)) << "no 3D view";

    Click(panel, CControlWindow::kStartPane);
    ASSERT_NE(C3DViewWindow::GetC3DViewWindow(), nullptr);
    // The zoom toggle depends on an open 3D view, which the start click has just made. Without
    // this check the clicks below could land on a disabled button and change nothing.
    ASSERT_TRUE(Enabled(panel, CControlWindow::kZoomPane));
    EXPECT_FALSE(CMainWindow::GetEnvironmentControlFlg(CControlWindow::kZoomFlag));
    Click(panel, CControlWindow::kZoomPane);
    EXPECT_TRUE(CMainWindow::GetEnvironmentControlFlg(CControlWindow::kZoomFlag));
    Click(panel, CControlWindow::kZoomPane);
    EXPECT_FALSE(CMainWindow::GetEnvironmentControlFlg(CControlWindow::kZoomFlag));

    // Closed again, the toggle is greyed but still shows the layout's flag.
    CMainWindow::SetEnvironmentControlFlg(CControlWindow::kZoomFlag, true);
    // The flag was set directly and not by a click, so the value 1 read after closing can only
    // follow the layout's flag, not a state left behind by the button.
    CloseView();
    Pump();
    EXPECT_FALSE(Enabled(panel, CControlWindow::kZoomPane));
    EXPECT_EQ(Misc::GetValue(panel, CControlWindow::kZoomPane), 1);
}

// The zoom toggle's flag is kept by the layout file and marks the layout changed, so that
// quitting asks to save it; the speed and the two switches are preferences and mark nothing.
TEST_F(ControlWindowTest, OnlyTheZoomToggleMarksTheLayoutChanged) {
    editor = MakeEditor();
    CControlWindow* panel = OpenPanel();
    // The view is opened first because the zoom row of the table clicks a toggle that is enabled
    // only while a view exists.
    ASSERT_NE(OpenView(*editor), nullptr);
    ASSERT_TRUE(Enabled(panel, CControlWindow::kZoomPane));
    ASSERT_FALSE(editor->IsModified());
    // The slider is moved through its Qt widget, so the change reaches the panel by the widget's
    // own signals, as a user's drag would.
    auto* speed = dynamic_cast<QAbstractSlider*>(Widget(panel, CControlWindow::kSpeedPane));
    ASSERT_NE(speed, nullptr);
    const struct {
        const char* what;
        std::function<void()> change;
        bool changes;
    } kCases[] = {
        {"speed", [&] { speed->setValue(speed->minimum()); }, false},
        {"automatic train stop", [&] { Click(panel, CControlWindow::kATSPane); }, false},
        {"open the 3D view on start", [&] { Click(panel, CControlWindow::kOpen3DPane); }, false},
        {"zoom", [&] { Click(panel, CControlWindow::kZoomPane); }, true},
    };
    // The cases run in this order: once changed, the layout stays changed.
    for (const auto& c : kCases) {
        c.change();
        Pump();
        EXPECT_EQ(editor->IsModified(), c.changes) << c.what;
    }
}

// A press without a release keeps the button held, and the test then calls the button's idle
// method itself. No event loop runs in between, so movement of the trains comes from the held
// button alone.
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
    // The count rises only while the first train stands still, and the loop ends at kFrameLimit. A
    // button that never steps the trains thus fails the speed check below instead of hanging the
    // test.
    while (trains[0]->GetSpeed() == 0.0 && ++ticks < kFrameLimit) {
        // The clock has to move before SpendTime, since a step covers the time passed since the
        // last one; with no time gone by the train would stay at speed 0.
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
    // Both switches start from a known state. One click on the 3D switch then leaves "don't open"
    // set, and two clicks on the train stop switch bring "don't use" back to false.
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
    // Neither -1 is a value the slider can give, so an output the call leaves untouched fails the
    // checks.
    SInt32 speed = -1, maximum = -1;
    CTrainControler::GetCTrainControler()->GetSpeed(speed, maximum);
    EXPECT_EQ(speed, 4);
    EXPECT_EQ(maximum, 10);
    // While the panel is open the hook gives its current speed, 4. The same call after closing
    // must give 4 again, this time from the preference block.
    CPaneControlerHook::Get().GetCMainWindowTrainSpeed(speed, maximum);
    EXPECT_EQ(speed, 4);

    // Closing the panel is what stores its settings, so the preference block is read only
    // afterwards.
    panel->DoClose();
    Pump();
    CVantorelDocument::PreferenceData stored;
    CPreferenceWindow::LoadPreference(stored);
    EXPECT_EQ(stored.trainSpeed, 4);
    // Masking picks out one bit each: the 3D switch was clicked once, so its "no" bit is set, and
    // the train stop switch twice, so its bit is clear.
    EXPECT_EQ(stored.flags & CControlWindow::kPrefNoOpen3DView, CControlWindow::kPrefNoOpen3DView);
    EXPECT_EQ(stored.flags & CControlWindow::kPrefNoATS, 0u);
    CPaneControlerHook::Get().GetCMainWindowTrainSpeed(speed, maximum);
    EXPECT_EQ(speed, 4) << "the stored speed while the panel is closed";
    panel = OpenPanel();
    EXPECT_EQ(Misc::GetValue(panel, CControlWindow::kSpeedPane), 4);
}

TEST_F(ControlWindowTest, ItsSwitchesAndSpeedSurviveARestart) {
    editor = MakeEditor();
    editor->SetDontOpen3DView(false);
    editor->SetDontUseATS(false);
    CControlWindow* panel = OpenPanel();
    Click(panel, CControlWindow::kOpen3DPane);
    Click(panel, CControlWindow::kATSPane);
    Misc::SetValue(panel, CControlWindow::kSpeedPane, 3);

    // Quit as the application quits: the tool windows first, then the editor.
    CToolWindowTable::CloseAll();
    // The editor is gone after this close and the pump, so the pointer must not be used until it
    // is given the new editor below.
    editor->DoClose();
    Pump();
    ASSERT_EQ(CMainWindow::GetCMainWindow(), nullptr);

    editor = MakeEditor();
    // These are read before a panel is opened, so the new editor must have taken both settings
    // from the stored preferences by itself.
    EXPECT_TRUE(editor->GetDontOpen3DView());
    EXPECT_TRUE(editor->GetDontUseATS());
    panel = OpenPanel();
    EXPECT_EQ(Misc::GetValue(panel, CControlWindow::kOpen3DPane), 0);
    EXPECT_EQ(Misc::GetValue(panel, CControlWindow::kATSPane), 0);
    EXPECT_EQ(Misc::GetValue(panel, CControlWindow::kSpeedPane), 3);
}

TEST_F(ControlWindowTest, WithoutStoredBoundsThePanelStandsUnderTheStructureBrowser) {
    editor = MakeEditor();
    C3DItemWindow* browser = C3DItemWindow::CreateC3DItemWindow(11114, CAppearanceApp::GetCAppearanceApp());
    ASSERT_NE(browser, nullptr);
    // The browser has to stand before the panel opens, because the panel takes its place from the
    // browser's bounds.
    CControlWindow* panel = OpenPanel();
    Rect under, own;
    browser->GetGlobalBounds(under);
    panel->GetGlobalBounds(own);
    EXPECT_EQ(own.left, under.left);
    // Global coordinates grow downwards, so a top edge equal to the browser's bottom plus the gap
    // puts the panel directly beneath it.
    EXPECT_EQ(own.top, under.bottom + CEditorHook::kWindowStackGap);
    browser->DoClose();
    Pump();
    EXPECT_NE(CToolWindowTable::FindCommand(FOUR_CHAR_CODE("cntW")), nullptr);
}

} // namespace
