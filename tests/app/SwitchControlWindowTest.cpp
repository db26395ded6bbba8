// The switch panel on X with real widgets: a button per numbered switch in ascending
// order that throws its switch, the text shown without switches, the grid's arithmetic
// (also in a view narrower than one cell) and the numbers toggle that follows the 3D view.
#include "tests/app/PanelFixture.h"

#include "app/CAppearanceApp.h"
#include "app/CMainTrackView.h"
#include "app/CPaneControler.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "platform/ui/LApplication.h"
#include "render/CDocumentRenderer.h"
#include "util/Misc.h"
#include "windows/C3DViewWindow.h"
#include "windows/CSwitchControlView.h"
#include "windows/CSwitchControlWindow.h"

#include <QTest>

namespace {

// Each test makes the editor first, then opens the panel over it. Switches changes the model
// alone, so switches laid before OpenPanel are there when the panel is built, while those laid
// afterwards need CPaneControler::UpdateCManagementWindow and another Serve before the grid is
// read.
class SwitchControlWindowTest : public PanelTest {
protected:
    CSwitchControlWindow* OpenPanel() {
        CSwitchControlWindow* panel = CSwitchControlWindow::CreateCSwitchControlWindow(
            CSwitchControlWindow::kLayoutID, CAppearanceApp::GetCAppearanceApp());
        EXPECT_NE(panel, nullptr) << LWindow::LastLayoutError();
        Serve(panel);
        return panel;
    }
    // Handles the program's events one at a time until the panel has no update pending. qWaitFor
    // gives up after its timeout, and that fails the test instead of hanging it.
    static void Serve(CSwitchControlWindow* panel) {
        EXPECT_TRUE(QTest::qWaitFor([panel] {
            LApplication::GetApplication()->ProcessNextEvent();
            return !panel->IsUpdatePending();
        }));
    }
    static CSwitchControlView* Grid(CSwitchControlWindow* panel) {
        return dynamic_cast<CSwitchControlView*>(panel->FindPaneByID(CSwitchControlWindow::kGridPane));
    }
    // Junctions on row 0 whose switches take the numbers, in that order.
    static void Switches(std::initializer_list<SInt32> numbers) {
        SInt16 column = 0;
        std::vector<CTrackItem*> cells;
        // A straight and a quarter curve in one cell make the junction. Columns count up from 0,
        // so no two switches share a cell.
        for (size_t i = 0; i < numbers.size(); ++i) {
            CTrackItem* cell = CMainTrackView::CreateCTrackItem(0, TrackCell{column++, 0});
            cell->InitTrackRail(kTrackStraight);
            cell->AppnedTrackRail(kTrackQuarterCurve, LineItem::kLineRail);
            cells.push_back(cell);
        }
        // Runs once all the cells have both their lines and before the loops below, which use each
        // cell's switch control without a null check.
        CTrackControlItem::ReCalcControlIndexNumber();
        // Out of the way first, so that no wanted number is held by another switch.
        for (CTrackItem* cell : cells) cell->HasControl(CTrackControlItem::kSwitch)->insertControlIndexNumber(0);
        // Walks in step with cells, which holds one cell per number. For {12, 3, 7} the switch in
        // column 0 becomes 12, column 1 becomes 3 and column 2 becomes 7.
        auto number = numbers.begin();
        for (CTrackItem* cell : cells)
            cell->HasControl(CTrackControlItem::kSwitch)->insertControlIndexNumber(*number++);
    }
    static std::string Title(LView* view, PaneIDT id) {
        std::string text;
        Misc::GetDescriptor(view, id, text);
        return text;
    }
};

TEST_F(SwitchControlWindowTest, ButtonsInNumberOrderThrowTheirSwitches) {
    editor = MakeEditor();
    CSwitchControlWindow* panel = OpenPanel();
    EXPECT_TRUE(Misc::IsVisible(panel, CSwitchControlWindow::kNoSwitchPane));
    SDimension32 image;
    Grid(panel)->GetImageSize(image);
    // Without buttons the image is one margin wide and high, with no cell counted.
    EXPECT_EQ(image.width, CSwitchControlView::kMargin);
    EXPECT_EQ(image.height, CSwitchControlView::kMargin);

    // Given out of order on purpose: a grid that followed the columns would show 12, 3, 7 and fail
    // the titles below.
    Switches({12, 3, 7});
    // The panel was opened before these switches existed, so it has to be told of them; Serve then
    // waits for the update to finish.
    CPaneControler::UpdateCManagementWindow();
    Serve(panel);
    EXPECT_FALSE(Misc::IsVisible(panel, CSwitchControlWindow::kNoSwitchPane));
    ASSERT_EQ(Grid(panel)->GetSwitchCount(), 3);
    // Button panes are numbered from class_ID + 1 in the order shown, so first + 1 is the middle
    // button, switch 7.
    const PaneIDT first = CSwitchControlView::class_ID + 1;
    EXPECT_EQ(Title(panel, first), "3");
    EXPECT_EQ(Title(panel, first + 1), "7");
    EXPECT_EQ(Title(panel, first + 2), "12");
    KeepScreenshot("switch-panel.png", panel);

    // The value is kept and compared for a change, so the test does not depend on which way switch
    // 7 was set at the start.
    const SInt32 before = CTrackControlItem::GetControlIndexNumberValue(7);
    Click(panel, first + 1);
    EXPECT_NE(CTrackControlItem::GetControlIndexNumberValue(7), before);
    // The button has to show the switch's new value, not merely pass the click on.
    EXPECT_EQ(Misc::GetValue(panel, first + 1), CTrackControlItem::GetControlIndexNumberValue(7));
    EXPECT_EQ(CTrackControlItem::GetControlIndexNumberValue(3), 0) << "only its own switch";
}

TEST_F(SwitchControlWindowTest, TheGridHasAtLeastOneColumn) {
    editor = MakeEditor();
    Switches({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    CSwitchControlWindow* panel = OpenPanel();
    CSwitchControlView* grid = Grid(panel);
    // Widths 10 and 0 have no room for a whole cell and still give one column; a count of zero
    // would leave no place for a button.
    const struct {
        SInt16 width;
        SInt32 columns;
    } cases[] = {{110, 4}, {10, 1}, {0, 1}};
    for (const auto& c : cases) {
        SDimension16 frame;
        grid->GetFrameSize(frame);
        grid->ResizeFrameTo(c.width, frame.height, false);
        // Called directly so that the buttons are laid out for the new width. The count stays 12
        // through all three passes, so a rebuild replaces the earlier buttons and does not add to
        // them.
        grid->createSwitchButton();
        SDimension32 image;
        grid->GetImageSize(image);
        EXPECT_EQ(image.width, c.columns * CSwitchControlView::kCellSide + CSwitchControlView::kMargin) << c.width;
        // The height counts one row beyond the whole ones, even when the last row is full: 12
        // switches in 4 columns give 12 / 4 + 1 = 4 rows, and in 1 column 13.
        EXPECT_EQ(image.height, (12 / c.columns + 1) * CSwitchControlView::kCellSide + CSwitchControlView::kMargin)
            << c.width;
        EXPECT_EQ(grid->GetSwitchCount(), 12);
    }
}

TEST_F(SwitchControlWindowTest, TheNumbersToggleFollowsThe3DView) {
    editor = MakeEditor();
    CSwitchControlWindow* panel = OpenPanel();
    EXPECT_FALSE(Enabled(panel, CSwitchControlWindow::kNumbersPane));
    EXPECT_EQ(Misc::GetValue(panel, CSwitchControlWindow::kNumbersPane), 0);
    EXPECT_EQ(Title(panel, CSwitchControlWindow::kNumbersPane),
              Misc::LoadResorceCString(1000, CSwitchControlWindow::kShowNumbersString));

    // Starting the editor brings up the 3D view. No Serve follows, so the toggle must already be
    // enabled when Start returns.
    editor->Start();
    ASSERT_NE(C3DViewWindow::GetC3DViewWindow(), nullptr);
    ASSERT_TRUE(Enabled(panel, CSwitchControlWindow::kNumbersPane));
    // Read, not assumed, so either starting state of the renderer will do; the title expected
    // below is worked out from it.
    const bool shown = CDocumentRenderer::GetCDocumentRenderer()->isVisibleSwitchNumber();
    ASSERT_FALSE(editor->IsModified());
    Click(panel, CSwitchControlWindow::kNumbersPane);
    EXPECT_NE(CDocumentRenderer::GetCDocumentRenderer()->isVisibleSwitchNumber(), shown);
    EXPECT_FALSE(editor->IsModified()) << "the layout file keeps no switch numbers";
    const bool now = !shown;
    // The title names what the next click would do: with the numbers now shown it offers to hide
    // them, otherwise to show them.
    EXPECT_EQ(Title(panel, CSwitchControlWindow::kNumbersPane),
              Misc::LoadResorceCString(1000, now ? CSwitchControlWindow::kHideNumbersString
                                                 : CSwitchControlWindow::kShowNumbersString));
}

} // namespace
