// The editor panes' drawing focus.
#include "app/EditorFocus.h"

#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/Rects.h"
#include "platform/ui/LPane.h"
#include "platform/ui/LWindow.h"

bool editor::FocusPort(LPane* pane) {
    LWindow* window = pane->GetWindow();
    Rect revealed;
    if (window == nullptr || window->GetMacPort() == nullptr || !pane->CalcRevealedRect(revealed)) return false;
    // While the window draws an area, nothing outside it: blends must not be drawn twice.
    Rect drawing;
    if (LPane::GetDrawingPortArea(drawing) && !SectRect(&revealed, &drawing, &revealed)) return false;
    SetGWorld(window->GetMacPort(), nullptr);
    SetOrigin(0, 0);
    ClipRect(&revealed);
    return true;
}
