// What the run panels' tests share: the editor with two trains on loops of their own, the
// train thread run on a test clock until a state holds, and real clicks on the panels'
// widgets.
#pragma once

#include "platform/time/ManualClock.h"
#include "tests/app/EditorFixture.h"
#include "tests/app/ViewTestSupport.h"

#include <vector>

class C3DViewWindow;
class CTrainItem;

class PanelTest : public EditorTest {
protected:
    // One frame of the event loop, in microseconds, and a bound on the frames a state may
    // take.
    static constexpr UInt64 kFrame = 16'667;
    static constexpr int kFrameLimit = 60 * 120;

    void SetUp() override;
    void TearDown() override;

    // The editor with two trains of a locomotive each, on loops of their own; the
    // locomotives show the library item of that name (none by default).
    void EditorWithTwoTrains(const char* item = "");
    static QWidget* Widget(LView* view, PaneIDT id);
    static void Click(LView* view, PaneIDT id);
    static bool Enabled(LView* view, PaneIDT id);
    // Runs frames of the train thread on the test clock until the state holds.
    template <class F> bool RunUntil(F&& state) {
        for (int i = 0; i < kFrameLimit; ++i) {
            if (state()) return true;
            RunFrame();
        }
        return state();
    }
    void RunFrame();
    // Runs the event loop until every open live-state panel has served its update.
    static void ServeAll();
    // The 3D view opened as the editor's view command opens it, its renderer warning
    // answered; closed again.
    static C3DViewWindow* OpenView(CMainWindow& editor);
    static void CloseView();

    ManualClock clock{1'000'000};
    StIgnoreDriverAllocations driverAllocations;
    CMainWindow* editor = nullptr;
    std::vector<CTrainItem*> trains;
};
