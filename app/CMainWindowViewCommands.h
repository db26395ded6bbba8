// The layout editor's commands of the 3D view: opening it, its view types, and showing or
// hiding the tool windows and panels while it is open.
#pragma once

#include "app/CMainWindowCommandTable.h"

namespace view_commands {

void ViewTypeStatus(CMainWindow& window, CommandT command, EditorCommandState& state);
void ViewType(CMainWindow& window, CommandT command, void* param);
void OpenViewWindow(CMainWindow& window, CommandT command, void* param);
void ToolWindowsStatus(CMainWindow& window, CommandT command, EditorCommandState& state);
void ShowHideToolWindows(CMainWindow& window, CommandT command, void* param);
void PanelsStatus(CMainWindow& window, CommandT command, EditorCommandState& state);
void ShowHidePanels(CMainWindow& window, CommandT command, void* param);

} // namespace view_commands
