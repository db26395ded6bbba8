// The tool panels' shared closing.
#include "windows/ToolPanels.h"

#include "platform/quickdraw/Rects.h"
#include "platform/ui/LMenuBar.h"
#include "platform/ui/LWindow.h"
#include "util/ui/CWindowUtil.h"
#include "windows/CEditorHook.h"
#include "windows/CPreferenceWindow.h"

// Places a panel when it opens and records where it stood when it closes, both under the same
// layout ID, so the bounds saved at one closing are those looked up next time. A panel with
// neither stored bounds nor a window above stays where it is.
void tool_panels::RestoreBounds(LWindow* panel, ResIDT layoutID, LWindow* above) {
    Rect stored{};
    CPreferenceWindow::LoadWindowBounds(SInt16(layoutID), stored);
    // The rectangle starts zeroed, so it counts as empty unless loading fills it.
    if (!EmptyRect(&stored)) {
        CWindowUtil::DoSetBounds(panel, stored);
    } else if (above != nullptr) {
        Rect under;
        Rect own;
        above->GetGlobalBounds(under);
        panel->GetGlobalBounds(own);
        // Moves without resizing: with left edges at 100 above and 40 here, the panel shifts right
        // by 60.
        OffsetRect(&own, SInt16(under.left - own.left), SInt16(under.bottom + CEditorHook::kWindowStackGap - own.top));
        CWindowUtil::DoSetBounds(panel, own);
    }
}

void tool_panels::SaveBoundsAndUpdateMenus(LWindow* panel, ResIDT layoutID) {
    Rect bounds;
    panel->GetGlobalBounds(bounds);
    CPreferenceWindow::SaveWindowBounds(SInt16(layoutID), bounds);
    if (LMenuBar* bar = LMenuBar::GetCurrentMenuBar()) bar->UpdateMenus();
}
