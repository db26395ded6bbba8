// The editor's commands on landscape pictures: clipboard, turning, mirroring, stacking,
// random terrain.
#include "app/CMainWindowPaneCommands.h"

#include "app/CLandscapeItemPane.h"
#include "app/CLandscapeItemView.h"
#include "app/CMainTrackView.h"
#include "app/CMainWindow.h"
#include "util/ui/CResizePaneAttachment.h"
#include "windows/LandscapeTerrain.h"

namespace {

// Edits the landscape picture that is selected on the landscape layer. HasPicture is the gate the
// editing commands share, so one that arrives on another layer or without a selection does
// nothing. The selection itself is held by CLandscapeItemPane, while stacking goes through the
// view that LandscapeView finds. AutoCreatePicture needs no selection and changes the layer
// itself.
constexpr CommandT kToTop = FOUR_CHAR_CODE("ldmT");
constexpr CommandT kUp = FOUR_CHAR_CODE("ldmt");
constexpr CommandT kToBottom = FOUR_CHAR_CODE("ldmB");

// Null when the pane is missing or of another type, so callers test the result.
CLandscapeItemView* LandscapeView(CMainWindow& window) {
    return dynamic_cast<CLandscapeItemView*>(window.FindPaneByID(CMainWindow::kLandscapeViewPane));
}

} // namespace

bool editorcommands::HasPicture(const CMainWindow& window) {
    return window.GetLevel() == CMainWindow::kLandscapeLayer && CLandscapeItemPane::GetSelectedItem() != nullptr;
}

void editorcommands::CutPicture(CMainWindow& window) {
    if (!HasPicture(window)) return;
    // The order counts: undo and the copy both need the picture while it is still there, so the
    // clear comes last.
    window.SaveUndo(CLandscapeItemPane::GetSelectedItem(), true);
    window.CopyLandscape();
    window.ClearLandscape();
}

void editorcommands::CopyPicture(CMainWindow& window) {
    if (HasPicture(window)) window.CopyLandscape();
}

void editorcommands::ClearPicture(CMainWindow& window) {
    if (!HasPicture(window)) return;
    window.SaveUndo(CLandscapeItemPane::GetSelectedItem(), true);
    window.ClearLandscape();
}

void editorcommands::PictureStatus(CMainWindow& window, CommandT, EditorCommandState& state) {
    state.enabled = HasPicture(window);
}

void editorcommands::RotatePicture(CMainWindow& window, CommandT, void*) {
    if (HasPicture(window)) CLandscapeItemPane::GetSelected()->Rotate();
}

void editorcommands::MirrorPicture(CMainWindow& window, CommandT, void*) {
    if (HasPicture(window)) CLandscapeItemPane::GetSelected()->Reverse();
}

void editorcommands::StackStatus(CMainWindow& window, CommandT command, EditorCommandState& state) {
    CLandscapeItemView* view = LandscapeView(window);
    // Returning here leaves the state as the caller prepared it.
    if (!HasPicture(window) || view == nullptr) return;
    SInt32 first = 0, last = 0, selected = 0, below = 0, above = 0;
    view->FindCLandscapeItemIndex(first, last, selected, below, above);
    // With first 0, last 4 and selected 4, 'ldmT' and 'ldmt' are disabled while the two downward
    // commands stay enabled.
    state.enabled = command == kToTop || command == kUp ? selected != last : selected != first;
}

void editorcommands::StackPicture(CMainWindow& window, CommandT command, void*) {
    CLandscapeItemView* view = LandscapeView(window);
    if (!HasPicture(window) || view == nullptr) return;
    view->SwapCLandscapeItem(command);
    // Only the two downward commands drop the resize pane selection; after an upward move it is
    // left alone.
    if (command == kToBottom || command == FOUR_CHAR_CODE("ldmb")) CResizePaneAttachment::UnSelectCResizePane(nullptr);
    window.ChangeDocument();
}

void editorcommands::AutoCreatePicture(CMainWindow& window, CommandT, void*) {
    if (window.GetLevel() != CMainWindow::kLandscapeLayer) CMainTrackView::SwitchCMainTrackView(CMainWindow::kLandscapeLayer);
    AutoCreateTerrainItem();
}
