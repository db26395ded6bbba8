// The run panel: its controls follow the train controller, and its messages go to the
// editor window through the editor hook.
#include "windows/CControlWindow.h"

#include "model/CTrainControler.h"
#include "platform/ui/LBevelButton.h"
#include "render/CDocumentRenderer.h"
#include "util/Misc.h"
#include "util/ui/DialogBackground.h"
#include "util/ui/SoleWindow.h"
#include "windows/C3DItemWindow.h"
#include "windows/C3DViewWindow.h"
#include "windows/CEditorHook.h"
#include "windows/CPreferenceWindow.h"
#include "windows/ToolPanels.h"

namespace {

constexpr UInt32 kStructureBrowser = FOUR_CHAR_CODE("3dSW");

bool HasEditor() {
    return CEditorHook::Get().GetEditorWindow() != nullptr;
}

} // namespace

CControlWindow::CControlWindow(LStream* stream) : LWindow(stream) {}

CControlWindow::~CControlWindow() {
    CVantorelDocument::PreferenceData preferences;
    // The stored block is read first because only the speed and two flags are replaced below;
    // everything else in it is written back as it was read.
    CPreferenceWindow::LoadPreference(preferences);
    preferences.trainSpeed = Misc::GetValue(this, kSpeedPane);
    const auto setFlag = [&](UInt32 flag, bool on) {
        // Changes one bit and leaves the rest. With flags at 0x30, turning 0x10 off gives 0x20,
        // and turning it on again gives 0x30.
        preferences.flags = on ? preferences.flags | flag : preferences.flags & ~flag;
    };
    // The boxes say "do" while the preference bits say "do not", so an unticked box (value 0) sets
    // its bit. ListenToMessage and updateButton turn the sense round in the same way.
    setFlag(kPrefNoOpen3DView, Misc::GetValue(this, kOpen3DPane) == 0);
    setFlag(kPrefNoATS, Misc::GetValue(this, kATSPane) == 0);
    CPreferenceWindow::SavePreference(preferences);
    SoleWindow<CControlWindow>::Leave(this);
    tool_panels::SaveBoundsAndUpdateMenus(this, kLayoutID);
}

CControlWindow* CControlWindow::GetCControlWindow() {
    return SoleWindow<CControlWindow>::Get();
}

CControlWindow* CControlWindow::CreateCControlWindow(ResIDT layoutID, LCommander* superCommander) {
    // A panel that is already open is handed back as it stands; the layout ID and super commander
    // passed in are then ignored.
    if (CControlWindow* open = GetCControlWindow()) return open;
    CControlWindow* window = tool_panels::Build<CControlWindow>(layoutID, superCommander);
    if (window == nullptr) return nullptr;
    // Only an entered window is found by GetCControlWindow, and so by UpdateButtons; the
    // destructor takes it out again with Leave.
    SoleWindow<CControlWindow>::Enter(window);
    window->Show();
    return window;
}

void CControlWindow::UpdateButtons() {
    if (CControlWindow* open = GetCControlWindow()) open->updateButton();
}

void CControlWindow::FinishCreateSelf() {
    EraseDialogBackground(this);
    tool_panels::RestoreBounds(this, kLayoutID, C3DItemWindow::GetC3DItemWindow(kStructureBrowser));
    CVantorelDocument::PreferenceData preferences;
    CPreferenceWindow::LoadPreference(preferences);
    // Of the stored settings only the speed is applied here. The switches are set by updateButton
    // from the editor's own state, not from the preference flags.
    Misc::SetValue(this, kSpeedPane, preferences.trainSpeed);
    updateButton();
}

SInt32 CControlWindow::GetSpeed(SInt32* value, SInt32* maximum) {
    auto* slider = dynamic_cast<LControl*>(FindPaneByID(kSpeedPane));
    CControlWindow* open = GetCControlWindow();
    // A panel without a slider of its own borrows the one in the open panel. When that gives none
    // either, the result is 1 and neither pointer is written, so callers must set their variables
    // beforehand, as ListenToMessage does.
    if (slider == nullptr && open != nullptr && open != this)
        slider = dynamic_cast<LControl*>(open->FindPaneByID(kSpeedPane));
    if (slider == nullptr) return 1;
    if (value != nullptr) *value = slider->GetValue();
    if (maximum != nullptr) *maximum = slider->GetMaxValue();
    return slider->GetValue();
}

void CControlWindow::updateButton() {
    CTrainControler* controler = CTrainControler::GetCTrainControler();
    const SInt32 count = controler != nullptr ? controler->GetTrainCount() : 0;
    const bool running = controler != nullptr && controler->IsRunning();
    // Setting a control's value can make it broadcast. If the panel were listening, a mere refresh
    // would come back through ListenToMessage as if the user had clicked, so listening is off
    // until all the controls are set.
    StopListening();
    // Without a controller the count is 0 and running is false, so both Start and Stop are
    // disabled. With trains present exactly one of the two is enabled.
    Misc::SetEnable(this, kStartPane, !running && count >= 1);
    Misc::SetEnable(this, kStopPane, running);
    Misc::SetEnable(this, kZoomPane, C3DViewWindow::GetC3DViewWindow() != nullptr);
    // With no editor window there is no state to show, and the three toggles keep the values they
    // have.
    if (HasEditor()) {
        CEditorHook& editor = CEditorHook::Get();
        Misc::SetValue(this, kZoomPane, editor.GetEnvironmentControlFlg(kZoomFlag) ? 1 : 0);
        Misc::SetValue(this, kOpen3DPane, editor.GetDontOpen3DView() ? 0 : 1);
        Misc::SetValue(this, kATSPane, editor.GetDontUseATS() ? 0 : 1);
    }
    StartListening();
}

void CControlWindow::doZoom() {
    if (!HasEditor()) return;
    auto* toggle = dynamic_cast<LBevelButton*>(FindPaneByID(kZoomPane));
    const bool on = toggle != nullptr && toggle->GetValue() == 1;
    CEditorHook& editor = CEditorHook::Get();
    // Leaving when nothing changes keeps the document from being marked as changed. A missing
    // toggle counts as off.
    if (on == editor.GetEnvironmentControlFlg(kZoomFlag)) return;
    editor.SetEnvironmentControlFlg(kZoomFlag, on);
    // The layout file keeps the flag: closing the layout asks to save it.
    editor.ChangeDocument();
    CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer();
    // The flag is already stored at this point, whichever view is showing; only the overview has
    // its camera set up again and its window refreshed.
    if (renderer == nullptr || renderer->Get3DViewType() != CDocumentRenderer::kOverviewView) return;
    renderer->initCamera(CDocumentRenderer::kOverviewView, true);
    if (C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow()) view->Refresh();
}

void CControlWindow::ListenToMessage(MessageT message, void*) {
    if (!HasEditor()) return;
    CEditorHook& editor = CEditorHook::Get();
    // Messages are matched against pane IDs, so a control must broadcast its own pane ID to be
    // heard. The message's parameter is ignored and the new value is read from the control itself.
    switch (message) {
    case kSpeedPane:
        if (CTrainControler* controler = CTrainControler::GetCTrainControler()) {
            SInt32 value = 0;
            SInt32 maximum = 0;
            GetSpeed(&value, &maximum);
            controler->SetSpeed(value, maximum);
        }
        break;
    case kATSPane:
        editor.SetDontUseATS(Misc::GetValue(this, kATSPane) == 0);
        break;
    case kOpen3DPane:
        editor.SetDontOpen3DView(Misc::GetValue(this, kOpen3DPane) == 0);
        break;
    case kStopPane:
        editor.Stop(false);
        break;
    case kStartPane:
        editor.Start();
        break;
    case kZoomPane:
        doZoom();
        break;
    default:
        break;
    }
}
