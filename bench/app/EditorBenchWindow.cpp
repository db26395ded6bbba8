// The shared editor window of the application's benchmarks.
#include "bench/app/EditorBenchWindow.h"

#include "app/CAppearanceApp.h"
#include "app/CMainWindow.h"
#include "app/CPaneControler.h"
#include "app/CTrackItemPane.h"
#include "platform/bundle/AppBundle.h"

#include <cstdlib>

CMainWindow* BenchEditor() {
    static CMainWindow* window = [] {
        // No display is needed: the ports are images.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        AppBundle::SetResourceFolder(VANTOREL_RESOURCES);
        auto* application = new CAppearanceApp;
        CPaneControler::RegisterWithModel();
        CTrackItemPane::RegisterWithModel();
        return CMainWindow::CreateCMainWindow(CMainWindow::kLayoutID, application);
    }();
    return window;
}
