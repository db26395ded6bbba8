// The switch panel on X, opened before a layout as the start-up opens it: it shows the
// numbered switches of every layout the editor opens, and none after New.
#include "tests/app/PanelFixture.h"

#include "app/CAppearanceApp.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "platform/Errors.h"
#include "tests/support/ScratchFolder.h"
#include "util/Misc.h"
#include "windows/CSwitchControlView.h"
#include "windows/CSwitchControlWindow.h"

namespace {

class PanelsFollowLayoutTest : public PanelTest {
protected:
    void ExpectShown(SInt32 switchCount) {
        auto* switchGrid = dynamic_cast<CSwitchControlView*>(mSwitches->FindPaneByID(CSwitchControlWindow::kGridPane));
        ASSERT_NE(switchGrid, nullptr);
        EXPECT_EQ(switchGrid->GetSwitchCount(), switchCount);
        EXPECT_EQ(Misc::IsVisible(mSwitches, CSwitchControlWindow::kNoSwitchPane), switchCount == 0);
    }

    CSwitchControlWindow* mSwitches = nullptr;
    ScratchFolder mFolder;
};

TEST_F(PanelsFollowLayoutTest, TheSwitchPanelShowsTheLayoutTheEditorOpens) {
    // A layout of two trains and a junction on a cell of its own, saved; the editor then
    // starts afresh.
    EditorWithTwoTrains();
    CTrackItem* junction = Rail(9, 2);
    junction->AppnedTrackRail(kTrackQuarterCurve, LineItem::kLineRail);
    CTrackControlItem::ReCalcControlIndexNumber();
    ASSERT_EQ(CTrackControlItem::GetControlIndexNumberCount(), 1);
    FSSpec file = mFolder.Spec("two trains.vnl");
    ASSERT_EQ(editor->SaveFile(file), noErr);
    NewWithoutSaving(editor);

    mSwitches = CSwitchControlWindow::CreateCSwitchControlWindow(CSwitchControlWindow::kLayoutID,
                                                                 CAppearanceApp::GetCAppearanceApp());
    ASSERT_NE(mSwitches, nullptr);
    ServeAll();
    ExpectShown(0);

    ASSERT_EQ(editor->LoadFile(file), noErr);
    ServeAll();
    ExpectShown(1);
    KeepScreenshot("panels-after-open.png");

    NewWithoutSaving(editor);
    ServeAll();
    ExpectShown(0);
}

} // namespace
