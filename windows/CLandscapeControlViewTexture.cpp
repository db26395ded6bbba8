// The landscape panel's texture slots: the modal texture picker, centred over the panel
// and kept on the screen.
#include "windows/CLandscapeControlView.h"

#include "model/CVantorelDocument.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/StDialogHandler.h"
#include "platform/ui/WindowPlacement.h"
#include "windows/CTexturePane.h"
#include "windows/CTextureWindow.h"

// Runs the texture picker as a modal dialog over the panel and, on OK, hands the chosen file to
// the slot's pane and its name to the document's terrain textures. The file the pane shows now is
// preselected before the picker appears. Nothing is written on Cancel, or when the picker, its
// grid or the slot's pane cannot be found.
void CLandscapeControlView::doSelectTexture(SInt32 slot) {
    LWindow* panel = GetWindow();
    if (panel == nullptr) return;
    panel->Select();
    StDialogHandler handler(CTextureWindow::kLayoutID, panel);
    auto* picker = dynamic_cast<CTextureWindow*>(handler.GetDialog());
    if (picker == nullptr) return;
    picker->FinishCreateSelf();
    Rect over;
    Rect own;
    panel->GetGlobalBounds(over);
    picker->GetGlobalBounds(own);
    picker->DoSetBounds(CentredOver(own, over, AvailableScreenArea(over)));
    auto* grid = dynamic_cast<CTextureView*>(picker->FindPaneByID(CTextureWindow::kGridPane));
    auto* pane = dynamic_cast<CTexturePane*>(FindPaneByID(kFirstTexturePane + PaneIDT(slot)));
    if (grid != nullptr && pane != nullptr) {
        FSSpec current;
        pane->GetFSSpec(current);
        grid->SetSelectPreview(current);
    }
    picker->Show();
    picker->Select();
    SDialogRun run;
    // Only OK and Cancel are accepted as an end of the run; messages from the picker's other
    // controls are not.
    run.accept = [](MessageT message) { return message == msg_OK || message == msg_Cancel; };
    if (handler.Run(run) != msg_OK || grid == nullptr || pane == nullptr) return;
    // The one selected cell of the application may lie in another grid: only the picker's
    // own counts.
    CImageViewPane* selected = CImageViewPane::GetSelectCImageViewPane();
    FSSpec chosen;
    if (selected == nullptr || selected->GetSuperView() != grid || !grid->GetSelectPreview(chosen)) return;
    pane->SetFSSpec(chosen);
    CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument();
    // The pane has its new picture by now; a slot at or past the count has no name in the document
    // to change.
    if (document == nullptr || slot >= CVantorelDocument::TerrainTextureInfo::kSlotCount) return;
    CVantorelDocument::TerrainTextureInfo textures;
    // The whole record is read first, so that storing one slot's name keeps the names of the
    // others.
    document->GetTerrainTexture(textures);
    textures.SetSlotName(slot, chosen.name);
    document->SetTerrainTexture(textures);
}
