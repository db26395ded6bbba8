// What the application's benchmarks share: the editor window and a test picture.
#include "bench/app/EditorBenchWindow.h"

#include "app/CAppearanceApp.h"
#include "app/CMainWindow.h"
#include "app/CPaneControler.h"
#include "app/CTrackItemPane.h"
#include "platform/bundle/AppBundle.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/SavedGWorld.h"

#include <algorithm>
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

GWorldPtr RampPicture(SInt16 side) {
    GWorldPtr picture = nullptr;
    const Rect bounds{0, 0, side, side};
    NewGWorld(&picture, 32, &bounds, nullptr, nullptr, 0);
    SavedGWorld saved(picture);
    for (SInt16 h = 0; h < side; ++h) {
        const auto level = UInt16(0xFFFF * h / std::max<SInt16>(side - 1, 1));
        const RGBColor grey{level, level, level};
        RGBForeColor(&grey);
        const Rect column{0, h, side, SInt16(h + 1)};
        PaintRect(&column);
    }
    return picture;
}
