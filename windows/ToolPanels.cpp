// The tool panels' shared closing.
#include "windows/ToolPanels.h"

#include "platform/ui/LMenuBar.h"
#include "platform/ui/LWindow.h"
#include "windows/CPreferenceWindow.h"

void tool_panels::SaveBoundsAndUpdateMenus(LWindow* panel, ResIDT layoutID) {
    Rect bounds;
    panel->GetGlobalBounds(bounds);
    CPreferenceWindow::SaveWindowBounds(SInt16(layoutID), bounds);
    if (LMenuBar* bar = LMenuBar::GetCurrentMenuBar()) bar->UpdateMenus();
}
