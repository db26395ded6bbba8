// The layout editor's item commands: rescanning the item library, and opening the item
// editor empty, on the selected browser item, or on a model file the user chooses.
#pragma once

#include "app/CMainWindowCommandTable.h"

namespace item_commands {

void Rescan(CMainWindow& window, CommandT command, void* param);
void SelectionStatus(CMainWindow& window, CommandT command, EditorCommandState& state);
void NewItem(CMainWindow& window, CommandT command, void* param);
void EditSelectedItem(CMainWindow& window, CommandT command, void* param);
// 'kmz ', 'zip ', 'dae ', 'DXF ' and 'VRML': a file of that kind into a new editor.
void ImportModel(CMainWindow& window, CommandT command, void* param);

} // namespace item_commands
