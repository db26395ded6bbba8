// C3DViewWindow: creation, OpenGL set-up, frames, size, activation, zoom and the header.
#include "windows/C3DViewWindow.h"

#include "items3d/import/GLModel.h"
#include "model/CTrainControler.h"
#include "model/CVantorelDocument.h"
#include "platform/files/FileCatalog.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/LCheckBox.h"
#include "platform/ui/LRangeControls.h"
#include "platform/ui/StDialogHandler.h"
#include "platform/ui/URegistrar.h"
#include "render/CDocumentRenderer.h"
#include "render/CDocumentRendererThread.h"
#include "util/CMisc.h"
#include "util/Misc.h"
#include "util/ui/CWindowUtil.h"
#include "util/ui/DialogBackground.h"
#include "windows/CCheckKeyPressThread.h"
#include "windows/CCheckMouseDownThread.h"
#include "windows/CControlWindow.h"
#include "windows/CLightControlWindow.h"
#include "windows/CEditorHook.h"
#include "windows/CLandscapeControlWindow.h"
#include "windows/CMovieControlWindow.h"
#include "windows/CMovieSettingsDialog.h"
#include "windows/CSwitchControlWindow.h"
#include "windows/COpenGLView.h"
#include "windows/CPreferenceWindow.h"
#include "windows/C3DViewStrings.h"

#include <GL/gl.h>
#include <cmath>

namespace {

// Keeps the single 3D view window and connects it to the document renderer. Construction makes the
// renderer; once the view reports its context, ContextReady drops old display lists, sets the
// renderer up and leaves the acceleration warning to the next idle call. From then on drawGL draws
// a frame if mGLReady is set and no other frame is in progress. A resize sets the renderer up
// again but keeps the camera. ReleaseView undoes this once, and mReleased turns later draws and
// idle calls away.
C3DViewWindow* sC3DViewWindow = nullptr;

constexpr GLbitfield kClearMask = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
// The renderer's light while the layout's night flag is set, and by day.
constexpr double kNightBrightness = 0.01;
constexpr double kDayBrightness = 1.0;
constexpr UInt32 kEnvironmentNight = 0x20;
// Preference flag: do not warn about a renderer without hardware acceleration.
constexpr UInt32 kPrefNoAccelerationWarning = 4;
// The warning dialog: its text and its "don't warn again" box.
constexpr ResIDT kAccelerationDialog = 11013;
constexpr PaneIDT kAccelerationText = 2009;
constexpr PaneIDT kDontWarnBox = FOUR_CHAR_CODE("chbx");
constexpr SInt16 kBeepTicks = 30;

void RefreshC3DViewWindow() {
    if (C3DViewWindow* window = C3DViewWindow::GetC3DViewWindow()) window->Refresh();
}

} // namespace

C3DViewWindow::C3DViewWindow(LStream* stream) : COpenGLWindow(stream) {
    // Only the first window takes the shared pointer and the refresh hook; ReleaseView gives them
    // back under the matching test.
    if (sC3DViewWindow == nullptr) {
        sC3DViewWindow = this;
        CMisc::SetRefreshDocumentRendererHook(&RefreshC3DViewWindow);
    }
    // Made this early because FinishCreateSelf already sets the light on it.
    CDocumentRenderer::CreateCDocumentRenderer(CVantorelDocument::GetCVantorelDocument());
}

C3DViewWindow::~C3DViewWindow() {
    ReleaseView();
}

void C3DViewWindow::ReleaseView() {
    // The destructor calls this too, so the flag keeps a second run from releasing things twice.
    if (mReleased) return;
    mReleased = true;
    // A recording still running here has nobody to ask: it is discarded.
    SetSnapshotFlag(false);
    delete CMovieControlWindow::GetCMovieControlWindow();
    if (mMovie != nullptr) {
        disposeVideoMovie();
        if (mHasMovieTempFile) FSpDelete(mMovieTempFile);
    }
    Rect bounds;
    GetGlobalBounds(bounds);
    CPreferenceWindow::SaveWindowBounds(kLayoutID, bounds);
    if (sC3DViewWindow == this) {
        // The pointer is cleared before the panels are updated, so they find no open view.
        sC3DViewWindow = nullptr;
        CMisc::SetRefreshDocumentRendererHook(nullptr);
        // The panels' zoom and switch-number toggles work only while the view is open.
        CControlWindow::UpdateButtons();
        CSwitchControlWindow::UpdateShowSwitchButton();
    }
    // The renderer's display lists and textures go with the context they were made in.
    if (COpenGLView* view = GetGLView(); view != nullptr && view->MakeCurrent()) {
        // Deleting lists and textures acts on the current OpenGL context, so the view's context is
        // made current first. Without one the renderer object is still disposed of.
        CDocumentRenderer::DisposeCDocumentRenderer();
        view->DoneCurrent();
    } else {
        CDocumentRenderer::DisposeCDocumentRenderer();
    }
}

CDocumentRenderer* C3DViewWindow::GetRenderer() {
    return CDocumentRenderer::GetCDocumentRenderer();
}

void C3DViewWindow::RegisterClasses() {
    // Windows are built from layouts by class ID, so these classes must be registered before such
    // a layout is read.
    TRegistrar<COpenGLWindow>::Register(COpenGLWindow::class_ID);
    TRegistrar<C3DViewWindow>::Register(class_ID);
    TRegistrar<COpenGLView>::Register(COpenGLView::class_ID);
    TRegistrar<CMovieControlWindow>::Register(CMovieControlWindow::class_ID);
    movie_settings::Register();
}

C3DViewWindow* C3DViewWindow::CreateC3DViewWindow(ResIDT layoutID, LCommander* superCommander) {
    if (sC3DViewWindow != nullptr) {
        sC3DViewWindow->Select();
        return sC3DViewWindow;
    }
    COpenGLWindow* built = COpenGLWindow::CreateWindow(layoutID, superCommander);
    auto* window = dynamic_cast<C3DViewWindow*>(built);
    if (window == nullptr) {
        // A layout may build a window of another class; it is deleted here since the caller only
        // gets null.
        delete built;
        return nullptr;
    }
    window->mToolbarButton = true;
    window->Select();
    CControlWindow::UpdateButtons();
    CLightControlWindow::UpdateButtons();
    CSwitchControlWindow::UpdateShowSwitchButton();
    return window;
}

C3DViewWindow* C3DViewWindow::GetC3DViewWindow() {
    return sC3DViewWindow;
}

// --- Creation and OpenGL -------------------------------------------------------------------

void C3DViewWindow::FinishCreateSelf() {
    // The rectangle starts empty, so if no bounds are loaded the test below fails and the layout's
    // own bounds stay.
    Rect bounds{};
    CPreferenceWindow::LoadWindowBounds(kLayoutID, bounds);
    if (bounds.right > bounds.left && bounds.bottom > bounds.top) CWindowUtil::DoSetBounds(this, bounds);
    // OpenGL is set up when the view reports its context (ContextReady).
    ApplyEnvironmentLight();
    if (CTrainControler* trains = CTrainControler::GetCTrainControler();
        trains != nullptr && trains->IsRunning() && CEditorHook::Get().IsEditorVisible()) {
        CEditorHook::Get().ShowHideLayoutWindow(true);
    }
    CDocumentRendererThread::CreateCDocumentRendererThread();
    if (LSlider* zoom = GetZoomSlider()) zoom->AddListener(this);
}

void C3DViewWindow::ApplyEnvironmentLight() {
    CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument();
    CDocumentRenderer* renderer = GetRenderer();
    if (document == nullptr || renderer == nullptr) return;
    vertex light;
    document->GetEnvironmentLightPos(light);
    renderer->SetLight0PosTranslate(float(light.x), float(light.y), float(light.z));
    // With the night flag set the light drops to 0.01, a hundredth of the day value.
    renderer->SetLight0Brightness(document->GetEnvironmentControlFlg(kEnvironmentNight) ? kNightBrightness
                                                                                        : kDayBrightness);
}

void C3DViewWindow::ContextReady() {
    // Lists made for an older context mean nothing in this one.
    if (GetRenderer() != nullptr) CDocumentRenderer::DisposeDisplayList();
    SetUpRenderer();
    // A modal dialog must not run inside the view's set-up: it waits for an idle loop.
    mWarnPending = true;
    StartIdling();
}

void C3DViewWindow::SetUpRenderer() {
    initGL(false);
    // The scene light is made with the renderer's set-up in the context: the layout's light
    // position and brightness reach it now, and the ground is lit from there.
    ApplyEnvironmentLight();
    if (CDocumentRenderer* renderer = GetRenderer()) renderer->CreateTerrainLightmapTexture();
}

void C3DViewWindow::SpendTime(const EventRecord&) {
    // Idling ends first: the dialog below runs its own event loop, which must not call back in
    // here.
    StopIdling();
    if (mReleased) return;
    if (mStopRequested) StopExportMovie();
    if (mWarnPending) {
        // Cleared before the dialog opens, so that a nested call cannot open it a second time.
        mWarnPending = false;
        WarnUnaccelerated();
        CLandscapeControlWindow::UpdateOpenPanelTerrainTexture();
    }
}

void C3DViewWindow::ContextFailed() {
    Str255 text;
    CWindowUtil::ShowPpobMessageDlg(view_strings::kMessageDialog, view_strings::Load(view_strings::kNoOpenGL, text));
}

void C3DViewWindow::WarnUnaccelerated() {
    CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument();
    COpenGLView* view = GetGLView();
    if (view == nullptr || (document != nullptr && document->GetPreferenceDataFlg(kPrefNoAccelerationWarning)) ||
        view->IsAccelerated()) {
        return;
    }
    StDialogHandler handler(kAccelerationDialog, LCommander::GetDefaultCommander());
    LWindow* dialog = handler.GetDialog();
    if (dialog == nullptr) return;
    EraseDialogBackground(dialog);
    Str255 text;
    if (LPane* pane = dialog->FindPaneByID(kAccelerationText)) {
        pane->SetDescriptor(view_strings::Load(view_strings::kNoAcceleration, text));
    }
    dialog->Select();
    MessageT message = 0;
    while (message != msg_OK && message != msg_Cancel) message = handler.Run();
    // The box is read before the dialog is hidden, and it counts only after OK: Cancel leaves the
    // preferences alone.
    const auto* box = dynamic_cast<LCheckBox*>(dialog->FindPaneByID(kDontWarnBox));
    const bool dontWarn = box != nullptr && box->GetValue() != 0;
    dialog->Hide();
    if (message != msg_OK) return;
    SysBeep(kBeepTicks);
    if (!dontWarn) return;
    CVantorelDocument::PreferenceData preferences;
    // The flag goes into the stored preferences for later runs and into the document for this one.
    // If the stored ones cannot be loaded, neither is changed, so the warning can come back.
    if (CPreferenceWindow::LoadPreference(preferences) != 0) return;
    SysBeep(kBeepTicks);
    preferences.flags |= kPrefNoAccelerationWarning;
    CPreferenceWindow::SavePreference(preferences);
    if (document != nullptr) document->SetPreferenceDataFlg(document->GetPreferenceDataFlg() | kPrefNoAccelerationWarning);
}

void C3DViewWindow::initGL(bool keepCamera) {
    if (CEditorHook::Get().GetEditorWindow() == nullptr) return;
    // Zero until the set-up is complete, so a missing context or renderer keeps drawGL from
    // drawing. Without an editor window the function returns earlier and the old value stays.
    mGLReady = 0;
    CDocumentRenderer* renderer = GetRenderer();
    if (!HasContext() || renderer == nullptr) return;
    SInt32 width = 0;
    SInt32 height = 0;
    GetGLSize(width, height);
    renderer->InitRenderer(width, height, keepCamera);
    mGLReady = 1;
}

void C3DViewWindow::InitGL() {
    Refresh();
    initGL(false);
}

void C3DViewWindow::drawGL() {
    // A draw asked for while a frame is being drawn is dropped, not queued.
    if (mDrawing != 0) return;
    // One new texture of an imported model may be uploaded per frame.
    GLModel::mBindTextureCount = 0;
    CDocumentRenderer* renderer = GetRenderer();
    // A closed view waiting to be deleted draws nothing: the renderer is no longer its own.
    if (mReleased || mGLReady == 0 || renderer == nullptr || CEditorHook::Get().GetEditorWindow() == nullptr) return;
    // The renderer may still lack its set-up even though mGLReady is set, so it is done here
    // before the frame.
    if (!renderer->IsInited()) {
        SetUpRenderer();
        CDocumentRendererThread::CreateCDocumentRendererThread();
    }
    mDrawing = 1;
    SInt32 width = 0;
    SInt32 height = 0;
    GetGLSize(width, height);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box, so clearing is limited to the view's own area.
    glScissor(0, 0, width, height);
    glEnable(GL_SCISSOR_TEST);
    glClear(kClearMask);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    renderer->drawRenderer();
    // The renderer may leave another matrix mode selected; glPopMatrix acts on the current one, so
    // the modelview stack is chosen again to match the push above.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glDisable(GL_SCISSOR_TEST);
    mDrawing = 0;
    // The snapshot follows the finished frame. mDrawing is already 0, so a draw it asks for is not
    // turned away.
    if (GetSnapshotFlag()) snapshotGL();
}

// --- Size and activation -------------------------------------------------------------------

void C3DViewWindow::ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) {
    LWindow::ResizeFrameTo(width, height, refresh);
    // The camera is kept, so resizing does not reset the viewpoint.
    initGL(true);
    Refresh();
}

void C3DViewWindow::DoSetBounds(const Rect& globalBounds) {
    if (IsRecordingMovie()) {
        // While a movie records the window may move but keeps its size.
        Rect current;
        GetGlobalBounds(current);
        // Moving from left 10, right 650 to left 100, right 740 keeps 640 pixels and passes. A
        // change of width or height refuses the whole request, its move included.
        if (globalBounds.right - globalBounds.left != current.right - current.left ||
            globalBounds.bottom - globalBounds.top != current.bottom - current.top) {
            return;
        }
    }
    COpenGLWindow::DoSetBounds(globalBounds);
}

void C3DViewWindow::Activate() {
    // The bound keys are read as Roman keys while the view is active.
    mSavedKeyScript = Misc::GetKeyScript();
    Misc::SetKeyScript(0);
    COpenGLWindow::Activate();
}

void C3DViewWindow::Deactivate() {
    Misc::SetKeyScript(mSavedKeyScript);
    COpenGLWindow::Deactivate();
}

// --- Input ---------------------------------------------------------------------------------

void C3DViewWindow::ClickInGLView(const SMouseDownEvent&) {
    CDocumentRendererThread::CreateCDocumentRendererThread();
    CCheckMouseDownThread::CreateCCheckMouseDownThread();
}

Boolean C3DViewWindow::HandleKeyPress(const EventRecord& keyEvent) {
    CDocumentRendererThread::CreateCDocumentRendererThread();
    // A key with the command key (Ctrl, modifier bit 8) is a shortcut, not a camera key.
    if ((keyEvent.modifiers & cmdKey) == 0) CCheckKeyPressThread::CreateCCheckKeyPressThread();
    return true;
}

// --- Zoom ----------------------------------------------------------------------------------

LSlider* C3DViewWindow::GetZoomSlider() const {
    // The cast is needed because FindPaneByID is not const. The result is null when the layout has
    // no slider under this ID, and the callers check for it.
    return dynamic_cast<LSlider*>(const_cast<C3DViewWindow*>(this)->FindPaneByID(kZoomID));
}

void C3DViewWindow::ListenToMessage(MessageT message, void*) {
    // Listening stops during the handling, so a control changed by doZoom cannot send a zoom
    // message back into it.
    StopListening();
    if (message == msg_Zoom) doZoom();
    StartListening();
}

void C3DViewWindow::doZoom() {
    LSlider* slider = GetZoomSlider();
    CDocumentRenderer* renderer = GetRenderer();
    if (renderer == nullptr || slider == nullptr) return;
    renderer->PowerZoom(slider->GetValue(), slider->GetMinValue(), slider->GetMaxValue());
    DrawGLNow();
}

// Turns a zoom into a slider position on either side of the middle. With a range of 0 to 100 the
// middle is 50: zoom 0.5 gives 0.5 * 50 + 50 = 75, -0.5 gives 25 and 0 gives 50. With 0 to 101 the
// middle is still 50 but the upper part is 51 long, so zoom 1 reaches 101. Fractions are cut off.
SInt32 C3DViewWindow::ZoomSliderValue(double zoom, SInt32 minimum, SInt32 maximum) {
    const SInt32 middle = (maximum - minimum) / 2;
    if (zoom > 0) return SInt32(std::trunc(zoom * (maximum - middle) + middle));
    if (zoom < 0) return SInt32(std::trunc(zoom * (middle - minimum) + middle));
    return middle;
}

void C3DViewWindow::updateZoom() {
    LSlider* slider = GetZoomSlider();
    CDocumentRenderer* renderer = GetRenderer();
    if (renderer == nullptr || slider == nullptr) return;
    // SetValue would otherwise be heard as a zoom message and send the truncated position back to
    // the renderer through doZoom.
    StopListening();
    slider->SetValue(ZoomSliderValue(renderer->getPowerZoom(), slider->GetMinValue(), slider->GetMaxValue()));
    StartListening();
}

// --- Header --------------------------------------------------------------------------------

void C3DViewWindow::ShowhHideToolbar() {
    LPane* header = FindPaneByID(kHeaderID);
    COpenGLView* view = GetGLView();
    if (header == nullptr || view == nullptr) return;
    SDimension16 headerSize;
    header->GetFrameSize(headerSize);
    SDimension16 viewSize;
    view->GetFrameSize(viewSize);
    Rect bounds;
    GetGlobalBounds(bounds);
    const bool show = !header->IsVisible();
    if (show) {
        header->Show();
        view->MoveBy(0, headerSize.height, false);
        view->ResizeFrameBy(0, SInt16(-headerSize.height), false);
        // With a 40-pixel header and a 400-pixel view the window becomes 440 high when the header
        // appears and 400 when it goes. Both sizes were taken before anything moved, so the sum
        // holds either way.
        bounds.bottom = SInt16(bounds.top + headerSize.height + viewSize.height);
    } else {
        header->Hide();
        view->MoveBy(0, SInt16(-headerSize.height), false);
        view->ResizeFrameBy(0, headerSize.height, false);
        bounds.bottom = SInt16(bounds.top + viewSize.height);
    }
    CWindowUtil::DoSetBounds(this, bounds);
    Refresh();
}

