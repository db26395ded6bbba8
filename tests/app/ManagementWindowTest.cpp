// The management window on X with real widgets: its two tabs, and the update entry that
// only flags the open panels, each rebuilding once at its next idle pass.
#include "tests/app/PanelFixture.h"

#include "app/CAppearanceApp.h"
#include "app/CMainTrackView.h"
#include "app/CPaneControler.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "util/Misc.h"
#include "windows/CManagementWindow.h"
#include "windows/CSwitchControlView.h"
#include "windows/CSwitchControlWindow.h"
#include "windows/CTrainControlView.h"
#include "windows/CTrainControlWindow.h"

#include <QTabBar>
#include <QTest>

namespace {

// Both tests build an editor, open the management window under the application, and compare what
// its panes report before and after ServeAll. The first begins with an empty layout, so the pane
// with this ID stays shown until a switch is numbered; the second begins with two trains, so its
// list has rows from the start. No events may run between raising the flags and checking the old
// state, or the rebuild would already have happened. The PanelTest fixture closes the windows
// afterwards.
constexpr PaneIDT kNoSwitchPane = FOUR_CHAR_CODE("noPt");

using ManagementWindowTest = PanelTest;

TEST_F(ManagementWindowTest, TheTabsShowTheirPagesAndUpdatesOnlyFlagTheOpenPanels) {
    editor = MakeEditor();
    CManagementWindow::UpdateWindow(); // nothing open: nothing to flag
    LCommander* application = CAppearanceApp::GetCAppearanceApp();
    CManagementWindow* management =
        CManagementWindow::CreateCManagementWindow(CManagementWindow::kLayoutID, application);
    ASSERT_NE(management, nullptr) << LWindow::LastLayoutError();
    CTrainControlWindow* trains =
        CTrainControlWindow::CreateCTrainControlWindow(CTrainControlWindow::kLayoutID, application);
    CSwitchControlWindow* switches =
        CSwitchControlWindow::CreateCSwitchControlWindow(CSwitchControlWindow::kLayoutID, application);
    // Serves what creation left pending, so that flags seen further down were raised after this
    // point.
    ServeAll();
    EXPECT_TRUE(Misc::IsVisible(management, CManagementWindow::kTrainPage));
    EXPECT_FALSE(Misc::IsVisible(management, CManagementWindow::kSwitchPage));
    // IsShown gives the pane's own state, so it is true here although the page around it is not
    // visible.
    EXPECT_TRUE(management->FindPaneByID(kNoSwitchPane)->IsShown()) << "on its hidden page";

    // A numbered switch: the flags rise at once, the lists follow at the next pass.
    CTrackItem* cell = CMainTrackView::CreateCTrackItem(0, TrackCell{2, 2});
    // Two rails in one cell make the switch; the recalculation below gives it its number.
    cell->InitTrackRail(kTrackStraight);
    cell->AppnedTrackRail(kTrackQuarterCurve, LineItem::kLineRail);
    CTrackControlItem::ReCalcControlIndexNumber();
    for (int i = 0; i < 3; ++i) CPaneControler::UpdateCManagementWindow();
    EXPECT_TRUE(management->IsUpdatePending());
    EXPECT_TRUE(trains->IsUpdatePending());
    EXPECT_TRUE(switches->IsUpdatePending());
    auto* grid = dynamic_cast<CSwitchControlView*>(management->FindPaneByID(CSwitchControlView::class_ID));
    ASSERT_NE(grid, nullptr);
    // The switch is already numbered, but the grid keeps its old count until an idle pass runs.
    EXPECT_EQ(grid->GetSwitchCount(), 0);
    ServeAll();
    EXPECT_EQ(grid->GetSwitchCount(), 1);
    // The rebuild reached the switch page while the train page was still in front.
    EXPECT_FALSE(management->FindPaneByID(kNoSwitchPane)->IsShown());

    auto* tabs = qobject_cast<QTabBar*>(Widget(management, CManagementWindow::kTabsPane));
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
    EXPECT_FALSE(Misc::IsVisible(management, CManagementWindow::kTrainPage));
    EXPECT_TRUE(Misc::IsVisible(management, CManagementWindow::kSwitchPage));
    KeepScreenshot("management-switches.png", management);
}

TEST_F(ManagementWindowTest, EveryUpdateRebuildsTheTrainRows) {
    EditorWithTwoTrains();
    CManagementWindow* management =
        CManagementWindow::CreateCManagementWindow(CManagementWindow::kLayoutID, CAppearanceApp::GetCAppearanceApp());
    ASSERT_NE(management, nullptr);
    auto* list = dynamic_cast<CTrainControlView*>(management->FindPaneByID(CTrainControlView::class_ID));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetTrainCount(), 2);
    LPane* row = management->FindPaneByID(CTrainControlItemView::class_ID + 1);
    ASSERT_NE(row, nullptr);
    CManagementWindow::UpdateWindow();
    ServeAll();
    // Still two rows: a rebuild that added rows without dropping the old ones would give four.
    EXPECT_EQ(list->GetTrainCount(), 2);
    KeepScreenshot("management-trains.png", management);
}

} // namespace
