// The light panel: the sliders drive the open 3D view's light, the day/night toggle the
// layout's night flag; the editor is reached through the editor hook.
#include "windows/CLightControlWindow.h"

#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "model/CVantorelDocument.h"
#include "platform/ui/LControl.h"
#include "platform/ui/StListeningOff.h"
#include "render/CDocumentRenderer.h"
#include "util/Misc.h"
#include "util/StThreadCritical.h"
#include "util/ui/DialogBackground.h"
#include "util/ui/SoleWindow.h"
#include "windows/C3DViewWindow.h"
#include "windows/CEditorHook.h"
#include "windows/CLandscapeControlWindow.h"
#include "windows/COpenGLView.h"
#include "windows/CPreferenceWindow.h"
#include "windows/LightSliders.h"
#include "windows/ToolPanels.h"

namespace {

// Turns the light panel's controls into changes of the 3D view's light and of the layout's night
// flag. ListenToMessage takes a control's message, with listening off, and calls the method for
// it; updateButton works the other way and sets the controls from the document and the editor.
// Position and brightness are handed to the renderer, so they need an open 3D view, while
// day/night and reset change the layout even without one. After a change the ground's light map is
// made again in the view's GL context before the view is redrawn.
constexpr SInt16 kStringList = 1000;
constexpr PaneIDT kPositionPanes[] = {CLightControlWindow::kLightXPane, CLightControlWindow::kLightYPane,
                                      CLightControlWindow::kLightZPane};

bool HasEditor() {
    return CEditorHook::Get().GetEditorWindow() != nullptr;
}

LControl* Slider(LView* view, PaneIDT id) {
    return dynamic_cast<LControl*>(view->FindPaneByID(id));
}

// The open 3D view's renderer, or null.
CDocumentRenderer* ViewRenderer() {
    return C3DViewWindow::GetC3DViewWindow() != nullptr ? CDocumentRenderer::GetCDocumentRenderer() : nullptr;
}

// The ground's light map made again for the changed light, in the view's GL context.
void RemakeLightmap(CDocumentRenderer* renderer) {
    // The window is used without a test because the renderer passed in comes from ViewRenderer,
    // which gives null while no 3D view is open. A new caller must keep to that.
    COpenGLView* gl = C3DViewWindow::GetC3DViewWindow()->GetGLView();
    // The texture can only be made with the view's context current; when that fails, the light map
    // is left as it was.
    if (gl == nullptr || !gl->MakeCurrent()) return;
    renderer->CreateTerrainLightmapTexture();
    gl->DoneCurrent();
}

// After a change of the light: its light map, one simulation step and the view drawn at
// once.
void RedrawWithNewLight(CDocumentRenderer* renderer) {
    RemakeLightmap(renderer);
    CTrainControler::Update();
    if (C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow()) {
        view->Refresh();
        view->Draw();
    }
}

} // namespace

CLightControlWindow::CLightControlWindow(LStream* stream) : LWindow(stream) {
    SoleWindow<CLightControlWindow>::Enter(this);
}

CLightControlWindow::~CLightControlWindow() {
    SoleWindow<CLightControlWindow>::Leave(this);
    tool_panels::SaveBoundsAndUpdateMenus(this, kLayoutID);
}

CLightControlWindow* CLightControlWindow::GetCLightControlWindow() {
    return SoleWindow<CLightControlWindow>::Get();
}

CLightControlWindow* CLightControlWindow::CreateCLightControlWindow(ResIDT layoutID, LCommander* superCommander) {
    if (CLightControlWindow* open = GetCLightControlWindow()) return open;
    CLightControlWindow* window = tool_panels::Build<CLightControlWindow>(layoutID, superCommander);
    if (window == nullptr) return nullptr;
    window->Show();
    return window;
}

void CLightControlWindow::UpdateButtons() {
    if (CLightControlWindow* open = GetCLightControlWindow()) open->updateButton();
}

void CLightControlWindow::FinishCreateSelf() {
    EraseDialogBackground(this);
    tool_panels::RestoreBounds(this, kLayoutID, CLandscapeControlWindow::GetCLandscapeControlWindow());
    updateButton();
}

void CLightControlWindow::updateButton() {
    CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument();
    if (document == nullptr) return;
    // Setting the controls below would otherwise be heard as the user's own changes and come back
    // through ListenToMessage.
    StListeningOff quiet(*this);
    const bool camera = CTrainItem::GetCameraTrain() != nullptr;
    // The train light counts as on only while there is a camera train. It then disables the
    // position sliders; without a camera train its own control is disabled and the sliders are
    // free, whatever value it holds.
    const bool trainLight = camera && Misc::GetValue(this, kTrainLightPane) == 1;
    Misc::SetEnable(this, kPositionGroupPane, !trainLight);
    Misc::SetEnable(this, kTrainLightPane, camera);
    // The night flag comes from the editor, so without an editor window the sliders and the
    // day/night control keep what they show.
    if (!HasEditor()) return;
    vertex light;
    document->GetEnvironmentLightPos(light);
    const double position[] = {light.x, light.y, light.z};
    for (size_t axis = 0; axis < std::size(kPositionPanes); ++axis) {
        if (LControl* slider = Slider(this, kPositionPanes[axis]))
            slider->SetValue(light_sliders::SliderValue(position[axis], slider->GetMinValue(), slider->GetMaxValue()));
    }
    const bool night = CEditorHook::Get().GetEnvironmentControlFlg(kNightFlag);
    // The control runs opposite to the flag: 1 is day and 0 is night. setLightON reads it back the
    // same way.
    Misc::SetValue(this, kDayNightPane, night ? 0 : 1);
    Misc::SetDescriptor(this, kDayNightPane, Misc::LoadResorceCString(kStringList, night ? kNightString : kDayString));
}

void CLightControlWindow::setLightPosition() {
    // The renderer takes the position as a whole, so all three sliders are read whichever one
    // moved. An axis whose slider is not found stays at 0.
    float position[std::size(kPositionPanes)] = {};
    for (size_t axis = 0; axis < std::size(kPositionPanes); ++axis) {
        if (LControl* slider = Slider(this, kPositionPanes[axis]))
            position[axis] = light_sliders::Position(slider->GetValue(), slider->GetMaxValue());
    }
    CDocumentRenderer* renderer = ViewRenderer();
    if (renderer == nullptr) return;
    renderer->SetLight0PosTranslate(position[0], position[1], position[2]);
    RedrawWithNewLight(renderer);
}

void CLightControlWindow::setLightBrightness() {
    // Day brightness stands in when the panel has no brightness slider.
    double brightness = kDayBrightness;
    if (LControl* slider = Slider(this, kBrightnessPane))
        brightness = light_sliders::Brightness(slider->GetValue(), slider->GetMaxValue());
    CDocumentRenderer* renderer = ViewRenderer();
    if (renderer == nullptr) return;
    renderer->SetLight0Brightness(brightness);
    RedrawWithNewLight(renderer);
}

void CLightControlWindow::setLightON() {
    if (!HasEditor() || CVantorelDocument::GetCVantorelDocument() == nullptr) return;
    const bool night = Misc::GetValue(this, kDayNightPane) == 0;
    {
        // The block confines this silence to the change of caption.
        StListeningOff quiet(*this);
        Misc::SetDescriptor(this, kDayNightPane,
                            Misc::LoadResorceCString(kStringList, night ? kNightString : kDayString));
    }
    CEditorHook& editor = CEditorHook::Get();
    editor.SetEnvironmentControlFlg(kNightFlag, night);
    // The night flag belongs to the layout, so it is stored and the document marked as changed
    // before the 3D view is looked for; with no view open, the method ends after that.
    editor.ChangeDocument();
    // No train step or frame may run while the light changes under them.
    StThreadCritical critical;
    CDocumentRenderer* renderer = ViewRenderer();
    if (renderer == nullptr) return;
    renderer->SetLight0Brightness(night ? kNightBrightness : kDayBrightness);
    RemakeLightmap(renderer);
    C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow();
    view->Select();
    // Unlike RedrawWithNewLight, this path neither runs a simulation step nor calls Draw itself.
    view->Refresh();
}

void CLightControlWindow::defaultLight() {
    CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument();
    if (document == nullptr) return;
    vertex stored;
    // The old position has to be read before the reset, since it alone tells whether the layout
    // changes. A light already at 0, 0, 0 leaves the document unmarked.
    document->GetEnvironmentLightPos(stored);
    document->SetEnvironmentLightPos(vertex{});
    // A layout whose light moved is a changed layout: closing it asks to save.
    if (stored.x != 0.0 || stored.y != 0.0 || stored.z != 0.0) CEditorHook::Get().ChangeDocument();
    // The order matters: updateButton moves the sliders to the reset position, and
    // setLightPosition then takes the light from the sliders. The other way round, the renderer
    // would be given the old position.
    updateButton();
    setLightPosition();
}

void CLightControlWindow::ListenToMessage(MessageT message, void*) {
    // The handlers set controls themselves, as defaultLight does through updateButton, and those
    // changes must not start another round of messages.
    StListeningOff quiet(*this);
    // Each message is compared with the pane id of the control it stands for; a message that
    // matches none is ignored.
    switch (message) {
    case kLightXPane:
    case kLightYPane:
    case kLightZPane:
        setLightPosition();
        break;
    case kBrightnessPane:
        setLightBrightness();
        break;
    case kDayNightPane:
        setLightON();
        break;
    case kResetPane:
        defaultLight();
        break;
    case kTrainLightPane:
        setLightTrain();
        break;
    default:
        break;
    }
}
