// The landscape panel's window: creation, placement, bounds and the texture group.
#include "windows/CLandscapeControlWindow.h"

#include "model/CVantorelDocument.h"
#include "platform/Endian.h"
#include "render/CDocumentRenderer.h"
#include "util/Misc.h"
#include "util/ui/DialogBackground.h"
#include "util/ui/SoleWindow.h"
#include "windows/C3DItemBrowserWindows.h"
#include "windows/CLandscapeControlView.h"
#include "windows/CPreferenceWindow.h"
#include "windows/ToolPanels.h"

namespace {

// Builds the landscape panel as a sole window and switches it between its two texture groups.
// Creation returns the panel already open; otherwise the view is finished, then the window, which
// restores its bounds and updates its textures before it is shown. Which group shows depends on
// the stored count of texture units, measured and saved when there is none, and on a preference
// flag of the document. The static update methods look up the open panel and do nothing without
// one.
constexpr size_t kCountSize = 4;

CLandscapeControlWindow::TextureUnitProbe sProbe = nullptr;

} // namespace

CLandscapeControlWindow::CLandscapeControlWindow(LStream* stream) : LWindow(stream) {
    SoleWindow<CLandscapeControlWindow>::Enter(this);
}

CLandscapeControlWindow::~CLandscapeControlWindow() {
    SoleWindow<CLandscapeControlWindow>::Leave(this);
    // The bounds go under the same layout id that FinishCreateSelf restores them by. The window
    // has left its place as the sole one before the menus are updated.
    tool_panels::SaveBoundsAndUpdateMenus(this, kLayoutID);
}

CLandscapeControlWindow* CLandscapeControlWindow::GetCLandscapeControlWindow() {
    return SoleWindow<CLandscapeControlWindow>::Get();
}

CLandscapeControlWindow* CLandscapeControlWindow::CreateCLandscapeControlWindow(ResIDT layoutID,
                                                                               LCommander* superCommander) {
    if (CLandscapeControlWindow* open = GetCLandscapeControlWindow()) return open;
    auto* panel = UReanimator::ReadWindowAs<CLandscapeControlWindow>(layoutID, superCommander);
    if (panel == nullptr) return nullptr;
    // The view is finished first, as its window's panes are.
    if (auto* view = dynamic_cast<CLandscapeControlView*>(panel->FindPaneByID(CLandscapeControlView::kViewPane)))
        view->FinishCreateSelf();
    // Bounds and texture group are settled here, ahead of Show, so the panel does not appear first
    // in another place or with the wrong group.
    panel->FinishCreateSelf();
    panel->Show();
    return panel;
}

void CLandscapeControlWindow::FinishCreateSelf() {
    EraseDialogBackground(this);
    tool_panels::RestoreBounds(this, kLayoutID, C3DItemWindow::GetC3DItemWindow(C3DItemRailWindow::class_ID));
    UpdateTerrainTexture();
}

void CLandscapeControlWindow::UpdateTerrainTexture() {
    if (CLandscapeControlView* view = CLandscapeControlView::GetCLandscapeControlView()) view->UpdateTerrainTexture();
    const SInt32 units = GetTextureUnitCount();
    CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument();
    const bool off = document != nullptr && document->GetPreferenceDataFlg(kPrefSingleTexture);
    // With 4 units and the flag clear the multi-texture group shows; with 2 units, or with 4 and
    // the flag set, the single one does. Without a document the flag counts as clear and the units
    // alone decide.
    const bool multi = units >= kMultiTextureUnits && !off;
    Misc::Show(this, SInt32(kSingleTexturePane), !multi);
    Misc::Show(this, SInt32(kMultiTexturePane), multi);
}

void CLandscapeControlWindow::UpdateOpenPanelTerrainTexture() {
    if (CLandscapeControlWindow* open = GetCLandscapeControlWindow()) open->UpdateTerrainTexture();
}

void CLandscapeControlWindow::FollowOpenedLayout() {
    CLandscapeControlWindow* open = GetCLandscapeControlWindow();
    if (open == nullptr) return;
    open->UpdateTerrainTexture();
    // Reading a layout tells the controls only when the file holds landscape and the reading
    // reaches it; here they learn of the layout however its reading ended.
    if (CLandscapeControlView* view = CLandscapeControlView::GetCLandscapeControlView()) view->UpdateControl(nullptr);
}

SInt32 CLandscapeControlWindow::GetTextureUnitCount() {
    std::string bytes;
    CPreferenceWindow::LoadPreferenceData(kTextureUnitsType, kTextureUnitsNumber, bytes);
    // A record too short or holding no count is measured again, as a missing one is.
    auto count = bytes.size() >= kCountSize ? SInt32(endian::Load32(bytes.data())) : 0;
    if (count > 0) return count;
    // A positive stored count has returned above, so a probe is asked only while the record holds
    // none.
    count = sProbe != nullptr ? sProbe() : CDocumentRenderer::GetMultiTextureSupportedCount();
    char stored[kCountSize];
    endian::Store32(stored, UInt32(count));
    // A measured count of 0 or less is stored too, but the test above passes over it and the next
    // call measures again.
    CPreferenceWindow::SavePreferenceData(kTextureUnitsType, kTextureUnitsNumber, stored, SInt32(kCountSize));
    return count;
}

void CLandscapeControlWindow::SetTextureUnitProbe(TextureUnitProbe probe) {
    sProbe = probe;
}
