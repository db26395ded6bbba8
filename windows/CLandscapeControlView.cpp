// The landscape panel's view: its controls, read from and written to the layout.
#include "windows/CLandscapeControlView.h"

#include "model/CLandscapeItem.h"
#include "model/CPaneControlerHook.h"
#include "model/CVantorelDocument.h"
#include "platform/ByteWriter.h"
#include "platform/RecordFields.h"
#include "platform/ui/LBevelButton.h"
#include "platform/ui/LCheckBox.h"
#include "platform/ui/LGAColorSwatchControl.h"
#include "platform/ui/LRangeControls.h"
#include "render/CDocumentRenderer.h"
#include "util/Misc.h"
#include "util/ui/CPhotoPict.h"
#include "windows/C3DViewWindow.h"
#include "windows/CEditorHook.h"
#include "windows/CTexturePane.h"

#include <array>
#include <cmath>

namespace {

// Keeps the panel's controls and the open layout in step, in both directions. ListenToMessage
// turns a control's message into a call that reads the control and writes the layout or the
// selected item, while ChangingEnvironment compares the environment before and after to mark the
// layout changed. UpdateControl and UpdateTerrainTexture go the other way, with control values set
// inside Quietly so that they do not return as user changes. The document and the selected item
// are looked up on each call, not kept. This pointer holds the first view constructed until that
// view is destroyed.
CLandscapeControlView* sCLandscapeControlView = nullptr;

// The sky's display list, dropped when the sky changes.
constexpr unsigned long kSkyDisplayList = 0x14a;

// The panes have consecutive codes, so adding the index changes the last character: index 2 turns
// 'ldC0' into 'ldC2'. ListenToMessage relies on the same numbering.
PaneIDT ColorPane(SInt32 index) {
    return CLandscapeControlView::kFirstColorPane + PaneIDT(index);
}

PaneIDT TexturePane(SInt32 slot) {
    return CLandscapeControlView::kFirstTexturePane + PaneIDT(slot);
}

// Gives null both when the pane is missing and when it is of another kind, so callers test the
// result once for both cases.
template <class Kind> Kind* Find(LView* view, PaneIDT id) {
    return dynamic_cast<Kind*>(view->FindPaneByID(id));
}

// Adds the view as listener of the pane when it is a control of the kind expected.
template <class Kind> void Listen(CLandscapeControlView* view, PaneIDT id) {
    if (auto* control = Find<Kind>(view, id)) control->AddListener(view);
}

bool HasEditor() {
    return CEditorHook::Get().GetEditorWindow() != nullptr;
}

void Refresh3DView() {
    if (C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow()) view->Refresh();
}

// The environment and the terrain textures as the layout file keeps them.
std::string KeptEnvironment(const CVantorelDocument& document) {
    CVantorelDocument::EnvironmentInfo environment;
    document.GetEnvironmentInfo(environment);
    CVantorelDocument::TerrainTextureInfo textures;
    document.GetTerrainTexture(textures);
    std::string bytes;
    ByteWriter writer(bytes);
    // Both records go into one string, so a single comparison in ChangingEnvironment covers them.
    WriteRecord(writer, environment);
    WriteRecord(writer, textures);
    writer.Flush();
    return bytes;
}

// Runs the user's change; when what the layout file keeps of the environment and the
// terrain textures differs afterwards, the layout is marked changed, so that closing it
// asks to save.
template <class Change> void ChangingEnvironment(Change change) {
    // The comparison goes by content, so switching tabs or picking the sky already in use does not
    // mark the layout. Without a document the change still runs, with nothing to compare. The
    // pointer is compared before the document is read again, since it may have been closed
    // meanwhile.
    CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument();
    const std::string before = document != nullptr ? KeptEnvironment(*document) : std::string();
    change();
    // A modal picker runs the event loop: the document is asked for again.
    if (document != nullptr && document == CVantorelDocument::GetCVantorelDocument() &&
        KeptEnvironment(*document) != before)
        CEditorHook::Get().ChangeDocument();
}

} // namespace

CLandscapeControlView::CLandscapeControlView(LStream* stream) : LView(stream) {
    if (sCLandscapeControlView == nullptr) sCLandscapeControlView = this;
}

CLandscapeControlView::~CLandscapeControlView() {
    // A later view was never registered, so its end must not clear the pointer to the first.
    if (sCLandscapeControlView == this) sCLandscapeControlView = nullptr;
}

CLandscapeControlView* CLandscapeControlView::GetCLandscapeControlView() {
    return sCLandscapeControlView;
}

// Remembers whether the view was listening, so calls can nest: an inner one leaves the view deaf,
// and only the outermost starts it listening again.
template <class Change> void CLandscapeControlView::Quietly(Change change) {
    const bool listening = IsListening();
    StopListening();
    change();
    if (listening) StartListening();
}

// --- Creation and showing -------------------------------------------------------------------

void CLandscapeControlView::FinishCreateSelf() {
    Listen<LTabsControl>(this, kTabsPane);
    Listen<LSlider>(this, kHeightPane);
    Listen<LCheckBox>(this, kHollowPane);
    for (SInt32 i = 0; i < kColorCount; ++i) Listen<LGAColorSwatchControl>(this, ColorPane(i));
    for (SInt32 slot = 0; slot < kTexturePaneCount; ++slot) {
        // The texture panes are finished here first, because UpdateTerrainTexture hands them their
        // files right after the loop.
        if (auto* pane = Find<CTexturePane>(this, TexturePane(slot))) {
            pane->FinishCreateSelf();
            pane->AddListener(this);
        }
    }
    UpdateTerrainTexture();
    Listen<LPopupButton>(this, kSkyPane);
    // Needs only an open document, whereas UpdateControl leaves the sky popup alone when there is
    // no editor window.
    if (CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument())
        Quietly([&] { Misc::SetValue(this, SInt32(kSkyPane), document->GetEnvironmentSkyType() + 1); });
    Listen<LCheckBox>(this, kWaterPane);
    Listen<LCheckBox>(this, kFogPane);
    UpdateControl(nullptr);
}

void CLandscapeControlView::Show() {
    LView::Show();
    UpdateControl(nullptr);
}

void CLandscapeControlView::Activate() {
    LView::Activate();
    UpdateControl(nullptr);
}

void CLandscapeControlView::UpdateControl(CLandscapeItem* item) {
    CEditorHook& editor = CEditorHook::Get();
    // An item passed in takes precedence over the selection; with neither, the item group is
    // disabled and its controls keep their old values.
    if (item == nullptr) item = editor.GetSelectedLandscapeItem();
    Quietly([&] {
        for (SInt32 i = 0; i < kColorCount; ++i) Misc::Enable(this, SInt32(ColorPane(i)));
        Misc::SetEnable(this, SInt32(kItemGroup), item != nullptr);
        if (item != nullptr) {
            // A height of 0.5 shows as 50; the cast cuts off any remaining fraction.
            Misc::SetValue(this, SInt32(kHeightPane), SInt32(item->GetHeight() * kHeightScale));
            Misc::SetValue(this, SInt32(kHollowPane), item->IsHollow() ? 1 : 0);
        }
        // Returns from the lambda only, so Quietly still restores the listening state.
        if (!HasEditor()) return;
        CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument();
        if (document == nullptr) return;
        std::array<RGBColor, kColorCount> colors{};
        document->GetEnvironmentLandscapeColor(colors[0], colors[1], colors[2], colors[3]);
        for (SInt32 i = 0; i < kColorCount; ++i) {
            if (auto* swatch = Find<LGAColorSwatchControl>(this, ColorPane(i))) swatch->SetSwatchColor(colors[size_t(i)]);
        }
        // Sky types count from 0 and popup items from 1: type 2 shows as item 3, and
        // doSelectSkyType subtracts the 1 again.
        Misc::SetValue(this, SInt32(kSkyPane), document->GetEnvironmentSkyType() + 1);
        // The flag means no water while the box means water, so the value is inverted here and in
        // doSelectHollowWater.
        Misc::SetValue(this, SInt32(kWaterPane), document->GetEnvironmentControlFlg(CVantorelDocument::kEnvNoWater) ? 0 : 1);
        Misc::SetValue(this, SInt32(kFogPane), document->GetEnvironmentControlFlg(CVantorelDocument::kEnvFog) ? 1 : 0);
    });
}

void CLandscapeControlView::UpdateTerrainTexture() {
    CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument();
    if (document == nullptr) return;
    CVantorelDocument::TerrainTextureInfo textures;
    document->GetTerrainTexture(textures);
    // A missing pane needs no test here, as SetTerrainTextureName ignores null.
    for (SInt32 slot = 0; slot < kTexturePaneCount; ++slot)
        SetTerrainTextureName(Find<CTexturePane>(this, TexturePane(slot)), textures.SlotName(slot).c_str());
}

// --- Messages -------------------------------------------------------------------------------

void CLandscapeControlView::ListenToMessage(MessageT message, void*) {
    if (!HasEditor()) return;
    ChangingEnvironment([&] {
        // The message minus the first code is the slot: 'tex2' gives 2. The returns in these two
        // branches leave only the lambda, so the comparison in ChangingEnvironment still takes
        // place.
        if (message >= MessageT(kFirstTexturePane) && message < MessageT(kFirstTexturePane) + kTextureMessageCount) {
            doSelectTexture(SInt32(message - kFirstTexturePane));
            return;
        }
        if (message >= MessageT(kFirstColorPane) && message < MessageT(kFirstColorPane) + kColorCount) {
            doSelectColor();
            return;
        }
        switch (message) {
        // Tab 0 means that the control already holds the user's choice and is only read.
        case kTabsPane: doChangeLandscapeTab(0); break;
        case kHeightPane: doSelectHeight(); break;
        case kHollowPane: doSelectIsHollow(); break;
        case kSkyPane: doSelectSkyType(); break;
        case kWaterPane: doSelectHollowWater(); break;
        case kFogPane: doSelectFog(); break;
        default: break;
        }
    });
}

void CLandscapeControlView::doChangeLandscapeTab(SInt32 tab) {
    if (FindPaneByID(kTabsPane) == nullptr) return;
    // Set quietly, since the control's own message would lead back into this method.
    if (tab != 0) Quietly([&] { Misc::SetValue(this, SInt32(kTabsPane), tab); });
    const SInt32 value = Misc::GetValue(this, SInt32(kTabsPane));
    // Any other value leaves both groups as they are.
    if (value == 1 || value == 2) {
        Misc::Show(this, SInt32(kItemGroup), value == 1);
        Misc::Show(this, SInt32(kEnvironmentGroup), value == 2);
    }
    UpdateControl(nullptr);
}

void CLandscapeControlView::doSelectHeight() {
    CEditorHook& editor = CEditorHook::Get();
    CLandscapeItem* item = editor.GetSelectedLandscapeItem();
    if (item == nullptr) return;
    // The height belongs to the item and not to the records ChangingEnvironment compares, so this
    // method has to mark the layout itself. The old value is read before SetHeight for that
    // comparison.
    const double before = item->GetHeight();
    item->SetHeight(Misc::GetValue(this, SInt32(kHeightPane)) / kHeightScale);
    // The layout file keeps the height: closing the layout asks to save it.
    if (item->GetHeight() != before) editor.ChangeDocument();
    editor.UpdateLandscapePicture(editor.GetSelectedLandscapePicture());
}

void CLandscapeControlView::doSelectIsHollow() {
    CEditorHook& editor = CEditorHook::Get();
    CLandscapeItem* item = editor.GetSelectedLandscapeItem();
    if (item == nullptr) return;
    // Recorded before SetHollow, while the item still has its old state to go back to.
    editor.SaveLandscapeUndo(item);
    item->SetHollow(Misc::GetValue(this, SInt32(kHollowPane)) != 0);
    editor.UpdateLandscapePicture(editor.GetSelectedLandscapePicture());
}

void CLandscapeControlView::doSelectColor() {
    CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument();
    if (!HasEditor() || document == nullptr) return;
    std::array<RGBColor, kColorCount> colors{};
    // All four colours are written back whichever swatch changed. Loading the current ones first
    // means that a missing swatch keeps its colour instead of turning it black.
    document->GetEnvironmentLandscapeColor(colors[0], colors[1], colors[2], colors[3]);
    for (SInt32 i = 0; i < kColorCount; ++i) {
        if (auto* swatch = Find<LGAColorSwatchControl>(this, ColorPane(i))) swatch->GetSwatchColor(colors[size_t(i)]);
    }
    document->SetEnvironmentLandscapeColor(colors[0], colors[1], colors[2], colors[3]);
    // Drops the landscape items' display lists, which were made before the new colours were set.
    CPaneControlerHook::Get().disposeCLandscapeItemDisplayList();
}

void CLandscapeControlView::doSelectSkyType() {
    CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument();
    if (document == nullptr) return;
    document->SetEnvironmentSkyType(Misc::GetValue(this, SInt32(kSkyPane)) - 1);
    // The type is already stored at this point; only dropping the sky's display list and redrawing
    // depend on an open 3D view.
    if (C3DViewWindow::GetC3DViewWindow() == nullptr) return;
    CDocumentRenderer::DisposeDisplayListIndexID(kSkyDisplayList);
    Refresh3DView();
}

void CLandscapeControlView::doSelectHollowWater() {
    CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument();
    if (document == nullptr) return;
    document->SetEnvironmentControlFlg(CVantorelDocument::kEnvNoWater, Misc::GetValue(this, SInt32(kWaterPane)) == 0);
}

void CLandscapeControlView::doSelectFog() {
    if (!HasEditor()) return;
    // Goes through the editor's hook, where the water flag is set on the document directly; the
    // redraw follows so that an open 3D view shows the new fog setting.
    CEditorHook::Get().SetEnvironmentControlFlg(CVantorelDocument::kEnvFog, Misc::GetValue(this, SInt32(kFogPane)) == 1);
    Refresh3DView();
}
