// The run panels' test fixture.
#include "tests/app/PanelFixture.h"

#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "platform/threads/ThreadScheduler.h"
#include "platform/ui/LApplication.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/LWidgetPane.h"
#include "model/TrackLoops.h"
#include "windows/C3DViewWindow.h"
#include "windows/CControlWindow.h"
#include "windows/CManagementWindow.h"
#include "windows/CSwitchControlWindow.h"
#include "windows/CTrainControlWindow.h"

#include <QTest>
#include <algorithm>

namespace {

// The renderer warning the 3D view may show when it opens.
constexpr ResIDT kAccelerationDialog = 11013;

} // namespace

// The hooks route the editor's view command through OpenView, so the renderer warning is answered
// there too; the lambda drops the window that OpenView returns.
void PanelTest::SetUp() {
    EditorTest::SetUp();
    CTrainControler::InitCTrainControler();
    CMainWindow::ViewWindowHooks hooks;
    hooks.open = [](CMainWindow& editor) { OpenView(editor); };
    hooks.bringToFront = [] {};
    hooks.close = CloseView;
    CMainWindow::SetViewWindowHooks(hooks);
}

// The run is stopped first, while the trains and windows it works on still exist. The train
// controller is disposed only after the base fixture's own teardown has run.
void PanelTest::TearDown() {
    if (CMainWindow* window = CMainWindow::GetCMainWindow()) window->Stop(true);
    CloseView();
    for (LWindow* window : LWindow::GetWindowList()) {
        if (window != CMainWindow::GetCMainWindow()) window->DoClose();
    }
    Pump();
    CMainWindow::SetViewWindowHooks({});
    EditorTest::TearDown();
    CTrainControler::DisposeCTrainControler();
}

C3DViewWindow* PanelTest::OpenView(CMainWindow& editor) {
    // The answer must be in place before the window is created, since the warning may come up
    // during creation.
    DialogScript::Answer(kAccelerationDialog, DialogAnswer{});
    return C3DViewWindow::CreateC3DViewWindow(C3DViewWindow::kLayoutID, &editor);
}

void PanelTest::CloseView() {
    if (C3DViewWindow* open = C3DViewWindow::GetC3DViewWindow()) open->DoClose();
}

void PanelTest::EditorWithTwoTrains(const char* item) {
    editor = MakeEditor();
    ASSERT_NE(editor, nullptr);
    // The second loop starts six rows below the first, so the trains share no track.
    for (SInt16 top : {0, 6}) {
        std::vector<CTrackItem*> loop = trackloops::Loop(1, top, 6, 4, LineItem::kLineRail);
        // Every cell is checked before loop[2] carries a train. A failed ASSERT leaves only this
        // helper; the calling test runs on.
        ASSERT_TRUE(std::none_of(loop.begin(), loop.end(), [](CTrackItem* c) { return c == nullptr; }));
        trains.push_back(new CTrainItem(loop[2], CTrainItem::kLocomotive, item));
    }
}

// Gives null both for an unknown ID and for a pane that holds no widget.
QWidget* PanelTest::Widget(LView* view, PaneIDT id) {
    auto* pane = dynamic_cast<LWidgetPane*>(view->FindPaneByID(id));
    return pane != nullptr ? pane->GetWidget() : nullptr;
}

void PanelTest::Click(LView* view, PaneIDT id) {
    QWidget* widget = Widget(view, id);
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
}

// A missing pane reads as disabled, just like one that is present and switched off.
bool PanelTest::Enabled(LView* view, PaneIDT id) {
    LPane* pane = view->FindPaneByID(id);
    return pane != nullptr && pane->IsEnabled();
}

// The condition runs at least once, so one event pass happens even with nothing pending. The
// windows are looked up again on each try, and a closed one counts as served; running out of time
// fails the test.
void PanelTest::ServeAll() {
    EXPECT_TRUE(QTest::qWaitFor([] {
        LApplication::GetApplication()->ProcessNextEvent();
        CManagementWindow* management = CManagementWindow::GetCManagementWindow();
        CTrainControlWindow* trains = CTrainControlWindow::GetCTrainControlWindow();
        CSwitchControlWindow* switches = CSwitchControlWindow::GetCSwitchControlWindow();
        return (management == nullptr || !management->IsUpdatePending()) &&
               (trains == nullptr || !trains->IsUpdatePending()) &&
               (switches == nullptr || !switches->IsUpdatePending());
    }));
}

void PanelTest::RunFrame() {
    // The clock moves first so that the thread round sees the new time. RunUntil's limit of 7200
    // frames at 16,667 microseconds comes to about 120 seconds of test time.
    clock.Advance(kFrame);
    ThreadScheduler::RunRound();
    Pump();
}
