// The panel benchmarks' application.
#include "bench/windows/PanelBenchApp.h"

#include "platform/bundle/AppBundle.h"
#include "platform/ui/LApplication.h"
#include "platform/ui/RegisterClasses.h"
#include "platform/ui/URegistrar.h"
#include "windows/CCustomTrackView.h"
#include "windows/CCustomTrackWindow.h"
#include "windows/CManagementWindow.h"
#include "windows/CSwitchControlView.h"
#include "windows/CTrainControlView.h"
#include "windows/CTrainControlWindow.h"

#include <cstdlib>

// The first call does the whole setup and later calls return the same object, which is not deleted
// here. Callers pass the result as an argument when they create a window, so the setup is complete
// before the window's own code runs.
LCommander* PanelBenchApp() {
    // The last argument of setenv, 0, keeps a value already in the environment: a run started with
    // QT_QPA_PLATFORM=xcb stays on xcb.
    static LApplication* application = [] {
        // No display is needed: the ports are images.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        AppBundle::SetResourceFolder(VANTOREL_RESOURCES);
        auto* made = new LApplication;
        RegisterFrameworkClasses();
        UControlRegistry::RegisterAMClasses();
        // A benchmark for another panel adds its window and view classes to this list.
        TRegistrar<CCustomTrackWindow>::Register(CCustomTrackWindow::class_ID);
        TRegistrar<CCustomTrackView>::Register(CCustomTrackView::class_ID);
        TRegistrar<CTrainControlWindow>::Register(CTrainControlWindow::class_ID);
        TRegistrar<CTrainControlView>::Register(CTrainControlView::class_ID);
        TRegistrar<CTrainControlItemView>::Register(CTrainControlItemView::class_ID);
        TRegistrar<CManagementWindow>::Register(CManagementWindow::class_ID);
        TRegistrar<CSwitchControlView>::Register(CSwitchControlView::class_ID);
        return made;
    }();
    return application;
}

