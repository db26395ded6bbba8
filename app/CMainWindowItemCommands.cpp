// The layout editor's item commands.
#include "app/CMainWindowItemCommands.h"

#include "app/CAppearanceApp.h"
#include "app/CMainWindow.h"
#include "items3d/C3DItemObjectControler.h"
#include "model/CTrainControler.h"
#include "windows/C3DItemEditWindow.h"
#include "windows/C3DItemWindow.h"
#include "windows/C3DViewWindow.h"

namespace {

// Runs the menu commands for 3D items, as free functions that take the window, the command code
// and a parameter or state. The three commands that lead to the editor first go through
// StopAndCloseView and, once they have something to open, end in OpenEditor, which takes a file
// and an import kind. Rescan and SelectionStatus leave the trains and the view alone. No state is
// kept here: the selection comes from C3DItemWindow, the current file from the window.
constexpr CommandT kKMZ = FOUR_CHAR_CODE("kmz ");
constexpr CommandT kZipCollada = FOUR_CHAR_CODE("zip ");
constexpr CommandT kCollada = FOUR_CHAR_CODE("dae ");

// The trains stop at once and the 3D view closes before the editor opens.
void StopAndCloseView() {
    if (CTrainControler* trains = CTrainControler::GetCTrainControler()) trains->Stop(true);
    if (C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow()) view->DoClose();
}

void OpenEditor(FSSpec* file, C3DObject::eImportType kind) {
    C3DItemEditWindow::CreateC3DItemEditWindow(C3DItemEditWindow::kLayoutID, CAppearanceApp::GetCAppearanceApp(),
                                               file, kind);
}

C3DObject::eImportType KindOf(CommandT command) {
    if (command == kKMZ) return C3DObject::kKMZ;
    if (command == kZipCollada) return C3DObject::kZipCollada;
    if (command == kCollada) return C3DObject::kCollada;
    // DXF and VRML: no import reads them, so the chooser has no filter.
    return C3DObject::eImportType(0);
}

} // namespace

void item_commands::Rescan(CMainWindow&, CommandT, void*) {
    C3DItemObjectControler::UpdateC3DItemObjectMap();
}

void item_commands::SelectionStatus(CMainWindow&, CommandT, EditorCommandState& state) {
    state.enabled = C3DItemWindow::GetSelectC3DItemObject() != nullptr;
}

void item_commands::NewItem(CMainWindow&, CommandT, void*) {
    StopAndCloseView();
    OpenEditor(nullptr, C3DObject::kItemFile);
}

void item_commands::EditSelectedItem(CMainWindow&, CommandT, void*) {
    StopAndCloseView();
    FSSpec file;
    // When the selection yields no file, no editor opens, but the trains have already stopped and
    // the view is closed.
    if (C3DItemWindow::GetSelectC3DItemObject(file)) OpenEditor(&file, C3DObject::kItemFile);
}

void item_commands::ImportModel(CMainWindow& window, CommandT command, void*) {
    StopAndCloseView();
    // The spec starts as the open layout's file, and the same variable goes on to the editor once
    // the chooser call succeeds.
    FSSpec file = window.GetCurrentFile();
    const C3DObject::eImportType kind = KindOf(command);
    if (C3DItemEditWindow::doOpen3DFormatFile(file, kind)) OpenEditor(&file, kind);
}
