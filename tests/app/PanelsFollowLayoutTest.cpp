// The train and switch panels on X, opened before a layout as the start-up opens them:
// they show the trains and switches of every layout the editor opens, and none after New;
// the switch buttons throw the opened layout's switches, marking it changed, and follow a
// switch thrown in the editor.
#include "tests/app/PanelFixture.h"

#include "app/CAppearanceApp.h"
#include "app/CMainTrackView.h"
#include "items3d/C3DItemObjectControler.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "platform/Errors.h"
#include "platform/ui/LBevelButton.h"
#include "tests/support/ScratchFolder.h"
#include "util/Misc.h"
#include "windows/CSwitchControlView.h"
#include "windows/CSwitchControlWindow.h"
#include "windows/CTrainControlView.h"
#include "windows/CTrainControlWindow.h"

#include <QTest>

namespace {

constexpr SInt32 kJunctionColumn = 9;
constexpr SInt32 kJunctionRow = 2;
constexpr SInt32 kCell = 40;

class PanelsFollowLayoutTest : public PanelTest {
protected:
    void ExpectShown(SInt32 trainCount, SInt32 switchCount) {
        auto* trainList = dynamic_cast<CTrainControlView*>(mTrains->FindPaneByID(CTrainControlWindow::kListPane));
        auto* switchGrid = dynamic_cast<CSwitchControlView*>(mSwitches->FindPaneByID(CSwitchControlWindow::kGridPane));
        ASSERT_NE(trainList, nullptr);
        ASSERT_NE(switchGrid, nullptr);
        EXPECT_EQ(trainList->GetTrainCount(), trainCount);
        EXPECT_EQ(Misc::IsVisible(mTrains, CTrainControlWindow::kNoRowsHeader), trainCount == 0);
        EXPECT_EQ(switchGrid->GetSwitchCount(), switchCount);
        EXPECT_EQ(Misc::IsVisible(mSwitches, CSwitchControlWindow::kNoSwitchPane), switchCount == 0);
    }

    CTrainControlWindow* mTrains = nullptr;
    CSwitchControlWindow* mSwitches = nullptr;
    ScratchFolder mFolder;
};

TEST_F(PanelsFollowLayoutTest, PanelsShowTheLayoutTheEditorOpens) {
    // A layout of two trains and a junction on a cell of its own, saved; the editor then
    // starts afresh. The locomotives show a library item: a layout's reader drops
    // locomotives whose item the library lacks.
    C3DItemObjectControler::InitC3DItemObjectFullPath(true);
    EditorWithTwoTrains("Locomotive01.vn3");
    CTrackItem* junction = Rail(kJunctionColumn, kJunctionRow);
    junction->AppnedTrackRail(kTrackQuarterCurve, LineItem::kLineRail);
    CTrackControlItem::ReCalcControlIndexNumber();
    ASSERT_EQ(CTrackControlItem::GetControlIndexNumberCount(), 1);
    FSSpec file = mFolder.Spec("two trains.vnl");
    ASSERT_EQ(editor->SaveFile(file), noErr);
    NewWithoutSaving(editor);

    mTrains = CTrainControlWindow::CreateCTrainControlWindow(CTrainControlWindow::kLayoutID,
                                                             CAppearanceApp::GetCAppearanceApp());
    mSwitches = CSwitchControlWindow::CreateCSwitchControlWindow(CSwitchControlWindow::kLayoutID,
                                                                 CAppearanceApp::GetCAppearanceApp());
    ASSERT_NE(mTrains, nullptr);
    ASSERT_NE(mSwitches, nullptr);
    ServeAll();
    ExpectShown(0, 0);

    ASSERT_EQ(editor->LoadFile(file), noErr);
    ServeAll();
    ExpectShown(2, 1);
    KeepScreenshot("panels-after-open.png");
    // Its button throws the switch of the layout just opened, and throws it back; the
    // thrown switch is a change that closing the layout asks to save.
    auto* grid = dynamic_cast<CSwitchControlView*>(mSwitches->FindPaneByID(CSwitchControlWindow::kGridPane));
    ASSERT_NE(grid, nullptr);
    const SInt32 before = CTrackControlItem::GetControlIndexNumberValue(1);
    ASSERT_FALSE(editor->IsModified());
    Click(grid, CSwitchControlView::class_ID + 1);
    EXPECT_NE(CTrackControlItem::GetControlIndexNumberValue(1), before);
    EXPECT_TRUE(editor->IsModified());
    Click(grid, CSwitchControlView::class_ID + 1);
    EXPECT_EQ(CTrackControlItem::GetControlIndexNumberValue(1), before);
    // The switch thrown in the editor shows on its button at the panel's next idle pass.
    CTrackItem* cell = CTrackItem::FindTrackCell(0, TrackCell{kJunctionColumn, kJunctionRow});
    ASSERT_NE(cell, nullptr);
    CTrackControlItem* junctionSwitch = cell->HasControl(CTrackControlItem::kSwitch);
    ASSERT_NE(junctionSwitch, nullptr);
    Rect frame;
    junctionSwitch->GetFrame(frame);
    SPoint32 at;
    CMainTrackView::GetCMainTrackView(0)->ImageToPortPoint(
        SPoint32{kJunctionColumn * kCell + (frame.left + frame.right) / 2,
                 kJunctionRow * kCell + (frame.top + frame.bottom) / 2},
        at);
    QTest::mouseClick(editor->GetHostWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(at.h, at.v));
    ASSERT_NE(CTrackControlItem::GetControlIndexNumberValue(1), before) << "the click missed the switch";
    ServeAll();
    auto* button = dynamic_cast<LBevelButton*>(grid->FindPaneByID(CSwitchControlView::class_ID + 1));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetValue(), CTrackControlItem::GetControlIndexNumberValue(1));

    NewWithoutSaving(editor);
    ServeAll();
    ExpectShown(0, 0);
}

} // namespace
