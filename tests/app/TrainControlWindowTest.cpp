// The train panel on X with real widgets: a row per train that stops and restarts only its
// own train, limits its speed and reverses it; rows that follow added and deleted
// locomotives once a flagged update is served.
#include "tests/app/PanelFixture.h"

#include "app/CAppearanceApp.h"
#include "app/CPaneControler.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "platform/Errors.h"
#include "platform/ui/LApplication.h"
#include "platform/ui/LRangeControls.h"
#include "util/Misc.h"
#include "windows/CTrainControlView.h"
#include "tests/support/ScratchFolder.h"
#include "windows/CTrainControlWindow.h"

#include <QAbstractSlider>
#include <QTest>
#include <functional>

namespace {

using Row = CTrainControlItemView;

// Fixture for a panel fed by real events. OpenPanel creates the window and hands it to Serve,
// which runs the application's loop until the pending flag drops, so List and RowOf read what a
// served update has put there. A test that changes the set of trains has to raise the flag again
// and call Serve before it reads the rows, and it looks rows up afresh afterwards instead of
// keeping pointers from before.
class TrainControlWindowTest : public PanelTest {
protected:
    CTrainControlWindow* OpenPanel() {
        CTrainControlWindow* panel = CTrainControlWindow::CreateCTrainControlWindow(
            CTrainControlWindow::kLayoutID, CAppearanceApp::GetCAppearanceApp());
        EXPECT_NE(panel, nullptr) << LWindow::LastLayoutError();
        Serve(panel);
        return panel;
    }
    // Lets the application's event loop serve the panel's flag.
    static void Serve(CTrainControlWindow* panel) {
        // Each check of the condition runs one pass of the loop, so the waiting itself gets the
        // flag served; a flag that stays up fails the expectation when the wait times out.
        EXPECT_TRUE(QTest::qWaitFor([panel] {
            LApplication::GetApplication()->ProcessNextEvent();
            return !panel->IsUpdatePending();
        }));
    }
    static CTrainControlView* List(CTrainControlWindow* panel) {
        return dynamic_cast<CTrainControlView*>(panel->FindPaneByID(CTrainControlWindow::kListPane));
    }
    static LView* RowOf(CTrainControlWindow* panel, SInt32 number) {
        // A row's pane ID is the row class's ID plus the train's number, counted from 1, so
        // trains[0] is found at class_ID + 1. The result is null when no such row exists.
        return dynamic_cast<LView*>(panel->FindPaneByID(Row::class_ID + number));
    }
};

TEST_F(TrainControlWindowTest, ARowStopsAndRestartsOnlyItsTrainLimitsAndReversesIt) {
    EditorWithTwoTrains();
    editor->Start();
    CTrainControlWindow* panel = OpenPanel();
    ASSERT_EQ(List(panel)->GetTrainCount(), 2);
    LView* first = RowOf(panel, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Misc::IsVisible(panel, CTrainControlWindow::kRowsHeader));
    EXPECT_FALSE(Misc::IsVisible(panel, CTrainControlWindow::kNoRowsHeader));
    std::string number;
    Misc::GetDescriptor(first, Row::kNumberPane, number);
    EXPECT_EQ(number, "1");
    // Both trains must be under way before the click, so that one stopped and one running train
    // afterwards can only be its doing.
    ASSERT_TRUE(RunUntil([&] { return trains[0]->GetSpeed() > 0.0 && trains[1]->GetSpeed() > 0.0; }));
    EXPECT_EQ(Misc::GetValue(first, Row::kStopPane), 0);
    KeepScreenshot("train-panel.png", panel);

    // The box is a toggle that reads 1 while its train is stopped, so the same click stops the
    // train and then restarts it.
    Click(first, Row::kStopPane);
    EXPECT_FALSE(trains[0]->IsRunning());
    EXPECT_TRUE(trains[1]->IsRunning());
    EXPECT_EQ(Misc::GetValue(first, Row::kStopPane), 1);
    Click(first, Row::kStopPane);
    EXPECT_TRUE(trains[0]->IsRunning());
    EXPECT_EQ(Misc::GetValue(first, Row::kStopPane), 0);

    // The speed limit follows the slider from its minimum to its maximum.
    auto* slider = dynamic_cast<LSlider*>(first->FindPaneByID(Row::kSpeedPane));
    ASSERT_NE(slider, nullptr);
    for (SInt32 value : {slider->GetMinValue(), slider->GetMaxValue()}) {
        slider->SetValue(value);
        EXPECT_DOUBLE_EQ(trains[0]->GetSpeedMax(), value == slider->GetMaxValue() ? 1.0 : 0.0);
    }
    EXPECT_DOUBLE_EQ(trains[1]->GetSpeedMax(), 1.0);

    // The direction is read first and not assumed, so the check holds whichever way the train
    // starts out.
    const bool reversed = trains[0]->IsReverse();
    Click(first, Row::kReversePane);
    EXPECT_NE(trains[0]->IsReverse(), reversed);
    EXPECT_EQ(Misc::GetValue(first, Row::kReversePane), trains[0]->IsReverse() ? 1 : 0);
}

// The layout file keeps each train's direction and speed limit: changing them in a row
// marks the layout changed, so that quitting asks to save them; stopping or starting a
// train and choosing the camera train mark nothing.
TEST_F(TrainControlWindowTest, OnlyTheSettingsTheLayoutKeepsMarkItChanged) {
    EditorWithTwoTrains();
    CTrainControlWindow* panel = OpenPanel();
    ASSERT_EQ(List(panel)->GetTrainCount(), 2);
    LView* first = RowOf(panel, 1);
    ASSERT_NE(first, nullptr);
    // QAbstractSlider::setValue signals a change only if the value differs, so the speed limit
    // case needs a slider that stands above its minimum.
    auto* slider = dynamic_cast<QAbstractSlider*>(Widget(first, Row::kSpeedPane));
    ASSERT_NE(slider, nullptr);
    // The cases run in this order on one panel: "start" is the same click as "stop" and restarts
    // the train only because the case before stopped it.
    const struct {
        const char* what;
        std::function<void()> change;
        bool changes;
    } kCases[] = {
        {"stop", [&] { Click(first, Row::kStopPane); }, false},
        {"start", [&] { Click(first, Row::kStopPane); }, false},
        {"camera train", [&] { Click(RowOf(panel, 2), Row::kCameraPane); }, false},
        {"speed limit", [&] { slider->setValue(slider->minimum()); }, true},
        {"reverse", [&] { Click(first, Row::kReversePane); }, true},
        {"reverse without turning", [&] { Click(first, Row::kReverseOnlyPane); }, true},
    };
    ScratchFolder folder;
    FSSpec file = folder.Spec("trains.vnl");
    for (const auto& c : kCases) {
        // Saving before each case clears the mark the last one left; otherwise "reverse" would
        // pass on the mark made by "speed limit".
        ASSERT_EQ(editor->SaveFile2(file), noErr) << c.what;
        ASSERT_FALSE(editor->IsModified()) << c.what;
        c.change();
        Pump();
        EXPECT_EQ(editor->IsModified(), c.changes) << c.what;
    }
}

TEST_F(TrainControlWindowTest, RowsFollowTheLocomotivesAtTheNextServedUpdate) {
    editor = MakeEditor();
    CTrainControlWindow* panel = OpenPanel();
    EXPECT_EQ(List(panel)->GetTrainCount(), 0);
    EXPECT_FALSE(Misc::IsVisible(panel, CTrainControlWindow::kRowsHeader));
    EXPECT_TRUE(Misc::IsVisible(panel, CTrainControlWindow::kNoRowsHeader));
    // The panel stays open while its editor goes, and the same window must then show the next
    // editor's trains.
    delete editor;

    EditorWithTwoTrains();
    // Set on the train before the update, so the row has to take its slider's position from the
    // model.
    trains[1]->SetSpeedMax(0.5);
    CPaneControler::UpdateCManagementWindow();
    EXPECT_TRUE(panel->IsUpdatePending()) << "an update only raises the flag";
    Serve(panel);
    ASSERT_EQ(List(panel)->GetTrainCount(), 2);
    auto* slider = dynamic_cast<LSlider*>(RowOf(panel, 2)->FindPaneByID(Row::kSpeedPane));
    ASSERT_NE(slider, nullptr);
    // On a range of 0 to 100 the limit 0.5 stands at 50. The minimum is not added, so this fits a
    // range that begins at 0.
    EXPECT_EQ(slider->GetValue(), (slider->GetMaxValue() - slider->GetMinValue()) / 2);

    // With one row the camera box cannot change the camera train.
    CTrainControler::GetCTrainControler()->RemoveCTrainItem(trains[1]);
    // The controller lets go of the train before it is deleted and the fixture's list drops it
    // after, so neither keeps a dangling pointer for the next update.
    delete trains[1];
    trains.pop_back();
    CPaneControler::UpdateCManagementWindow();
    Serve(panel);
    ASSERT_EQ(List(panel)->GetTrainCount(), 1);
    CTrainItem* camera = CTrainItem::GetCameraTrain();
    // Noted before the click, because a click alone would flip a check box.
    const SInt32 shown = Misc::GetValue(RowOf(panel, 1), Row::kCameraPane);
    Click(RowOf(panel, 1), Row::kCameraPane);
    EXPECT_EQ(CTrainItem::GetCameraTrain(), camera);
    EXPECT_EQ(Misc::GetValue(RowOf(panel, 1), Row::kCameraPane), shown) << "the box returns at once";
}

} // namespace
