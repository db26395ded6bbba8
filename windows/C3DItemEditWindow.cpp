// C3DItemEditWindow: creation and closing, the dispatch of the controls' messages, the
// menu commands while the editor is open, resizing, the slider and swatch mappings and the
// preview's zoom.
#include "windows/C3DItemEditWindow.h"

#include "items3d/import/GLModelData.h"
#include "platform/ui/LCommander.h"
#include "platform/ui/LControl.h"
#include "platform/ui/LGAColorSwatchControl.h"
#include "platform/ui/LMenuBar.h"
#include "platform/ui/UReanimator.h"
#include "render/CDocumentRenderer.h"
#include "util/Misc.h"
#include "util/ui/CWindowUtil.h"
#include "util/ui/DialogBackground.h"
#include "windows/C3DItemEditIconView.h"
#include "windows/C3DItemEditTextureWindow.h"
#include "windows/C3DItemEditView.h"
#include "windows/CPreferenceWindow.h"

#include <cmath>

namespace {

// The one registered editor. The constructor sets it when it is null and the destructor clears it
// only if it still points to the window being destroyed, so code holding this pointer across a
// close must fetch it again through GetC3DItemEditWindow.
C3DItemEditWindow* sC3DItemEditWindow = nullptr;

constexpr MessageT msg_Close = 4;
constexpr UInt16 kCheckMark = 0x12;
constexpr UInt32 kNoAccelerationWarning = 1;

constexpr PaneIDT kZoom = FOUR_CHAR_CODE("zoom");
constexpr PaneIDT kCoordinates = FOUR_CHAR_CODE("codT");
constexpr PaneIDT kBackground = FOUR_CHAR_CODE("back");
constexpr PaneIDT kBackgroundColor = FOUR_CHAR_CODE("cswt");
constexpr std::array<PaneIDT, 2> kIconViews{FOUR_CHAR_CODE("3dI0"), FOUR_CHAR_CODE("3dI1")};
constexpr std::array<PaneIDT, 6> kHiddenAtStart{FOUR_CHAR_CODE("minV"), FOUR_CHAR_CODE("back"),
                                                FOUR_CHAR_CODE("blen"), FOUR_CHAR_CODE("Htrn"),
                                                FOUR_CHAR_CODE("text"), FOUR_CHAR_CODE("dbgV")};

// These codes differ only in their last character, so subtracting kViewOrbit gives the view type:
// 'mVi1' is 0, 'mVi2' to 'mVi5' are 1 to 4 and 'mVi7' is 6. FindCommandStatus and ObeyCommand both
// rely on this, so renaming a code changes the type it selects.
constexpr CommandT kViewOrbit = FOUR_CHAR_CODE("mVi1");
constexpr CommandT kViewFirst = FOUR_CHAR_CODE("mVi2");
constexpr CommandT kViewLast = FOUR_CHAR_CODE("mVi5");
constexpr CommandT kViewChase = FOUR_CHAR_CODE("mVi7");
constexpr CommandT kViewWindow = FOUR_CHAR_CODE("mWd2");

// Listening is off while a handler runs, so the controls it sets do not come back; a
// handler that closed the window (saving does) leaves nothing to switch on.
class StNotListening {
public:
    // The window is also remembered by its Ref because mListener dangles once the window is
    // deleted. The destructor must look the Ref up before it touches mListener.
    explicit StNotListening(C3DItemEditWindow& window) : mWindow(LWindow::RefOf(&window)), mListener(window) {
        mListener.StopListening();
    }
    ~StNotListening() {
        if (LWindow::FindWindow(mWindow) != nullptr) mListener.StartListening();
    }
    StNotListening(const StNotListening&) = delete;
    StNotListening& operator=(const StNotListening&) = delete;

private:
    LWindow::Ref mWindow;
    LListener& mListener;
};

// Gives null both when the pane is missing and when it is not an LControl, so callers test a
// single pointer.
LControl* ControlOf(LView* view, PaneIDT id) {
    return dynamic_cast<LControl*>(view->FindPaneByID(id));
}

// The middle position of a control's range.
SInt32 Middle(const LControl& control) {
    // The division drops the remainder: a range of 0 to 100 gives 50, and so does 0 to 101. The
    // slider mappings and updateZoom share this middle, so they agree on which position is
    // neutral.
    return control.GetMinValue() + (control.GetMaxValue() - control.GetMinValue()) / 2;
}

SInt32 ValueOf(void* param) {
    return param != nullptr ? *static_cast<SInt32*>(param) : 0;
}

} // namespace

// mItem is still null after construction; FinishCreateSelf makes it, so a window read from its
// layout is not usable until that has run.
C3DItemEditWindow::C3DItemEditWindow(LStream* stream) : CWindow(stream) {
    if (sC3DItemEditWindow == nullptr) sC3DItemEditWindow = this;
}

// The body runs while the base window and its panes still exist, which is why the bounds and the
// preview can still be read here. Textures have to be released with the preview's context current
// and before the item is deleted.
C3DItemEditWindow::~C3DItemEditWindow() {
    if (C3DItemEditTextureWindow* textures = C3DItemEditTextureWindow::GetC3DItemEditTextureWindow())
        textures->DoClose();
    Rect bounds;
    GetGlobalBounds(bounds);
    CPreferenceWindow::SaveWindowBounds(kLayoutID, bounds);
    // The item's textures and the imported models' go with the preview's context.
    if (C3DItemEditView* preview = GetPreview(); preview != nullptr && preview->MakeCurrent()) {
        C3DItemObject::UnBindAllC3DItemObjectTexture();
        GLModelData::disposeTexture();
        preview->DoneCurrent();
    }
    delete mItem;
    mItem = nullptr;
    if (sC3DItemEditWindow == this) sC3DItemEditWindow = nullptr;
}

// The result is read from sC3DItemEditWindow rather than from the local pointer: the destructor
// clears it, so a window destroyed during its setup or import comes back as null instead of a
// dangling pointer. A layout that cannot be read also gives null, and nothing is imported.
C3DItemEditWindow* C3DItemEditWindow::CreateC3DItemEditWindow(ResIDT layoutID, LCommander* superCommander,
                                                              FSSpec* file, C3DObject::eImportType kind) {
    if (sC3DItemEditWindow != nullptr) return sC3DItemEditWindow;
    LCommander::SetDefaultCommander(superCommander);
    auto* window = UReanimator::ReadWindowAs<C3DItemEditWindow>(layoutID, superCommander);
    if (window == nullptr) return nullptr;
    window->FinishCreateSelf();
    if (file != nullptr) window->doImport3DDataFile(*file, kind);
    return sC3DItemEditWindow;
}

C3DItemEditWindow* C3DItemEditWindow::GetC3DItemEditWindow() {
    return sC3DItemEditWindow;
}

// The pane is looked up on each call, and the result is null when the layout has no such view, so
// callers check it every time.
C3DItemEditView* C3DItemEditWindow::GetPreview() {
    return dynamic_cast<C3DItemEditView*>(FindPaneByID(C3DItemEditView::kPaneID));
}

void C3DItemEditWindow::FinishCreateSelf() {
    EraseDialogBackground(this);
    Misc::SetValue(this, FOUR_CHAR_CODE("obP0"), 1);
    Misc::SetValue(this, FOUR_CHAR_CODE("obP1"), 1);
    Misc::SetValue(this, kCoordinates, kCoordTranslation);
    for (PaneIDT id : kHiddenAtStart) Misc::Show(this, id, false);
    {
        // The handlers are called directly to bring the window's state in line with the controls.
        // This happens before mItem is made, so whatever they call has to cope with a null item.
        StNotListening quiet(*this);
        doSelectColor();
        doSelectScale();
        doSelectObjectType(mObjectType);
        doSelectSpeedometerType();
    }
    // Stays zero until doImport3DDataFile reads an item file; importing a plain model does not
    // fill it.
    mSavedHeader.fill(0);
    // The window deletes its item itself: a layout cleared meanwhile leaves it.
    mItem = new C3DItemObject();
    mItem->SetHeldByOwner(true);
    mItem->initSpeedometerColor();
    for (PaneIDT id : kIconViews) {
        if (auto* icon = dynamic_cast<C3DItemEditIconView*>(FindPaneByID(id))) icon->SetC3DItemObject(mItem);
    }
    if (C3DItemEditView* preview = GetPreview()) {
        preview->FinishCreateSelf();
        CVantorelDocument::PreferenceData preference{};
        CPreferenceWindow::LoadPreference(preference);
        // A set bit switches acceleration off. Since preference starts zeroed, a preference that
        // was not filled in leaves acceleration on.
        preview->SetHardwareAccerater((preference.flags & kNoAccelerationWarning) == 0);
        preview->initGL();
        preview->SetC3DItemObject(mItem);
    }
    Rect saved{};
    CPreferenceWindow::LoadWindowBounds(kLayoutID, saved);
    Rect minMax;
    GetMinMaxSize(minMax);
    // The left and top of minMax hold the smallest width and height. Saved bounds below either are
    // ignored and the layout's own bounds stay. An untouched, all-zero rectangle is refused by the
    // last two tests even if the minimum size were zero.
    if (saved.right - saved.left >= minMax.left && saved.bottom - saved.top >= minMax.top &&
        saved.right > saved.left && saved.bottom > saved.top)
        CWindowUtil::DoSetBounds(this, saved);
    Show();
    updateControl();
}

// --- Messages ------------------------------------------------------------------------------------

void C3DItemEditWindow::ListenToMessage(MessageT message, void* param) {
    // Closing is handled before the guard below is made, and the method returns at once because
    // the window may no longer exist after DoClose.
    if (message == msg_OK || message == msg_Cancel) {
        DoClose();
        return;
    }
    // The guard spans the whole switch. Since 'save' can close the window, no code after the
    // switch may touch a member; the guard itself copes through its window Ref.
    StNotListening quiet(*this);
    switch (message) {
    // For these two the message is itself the object type, so it is passed straight on.
    case kStructures:
    case kVehicles: doSelectObjectType(UInt32(message)); break;
    case FOUR_CHAR_CODE("obP0"):
    case FOUR_CHAR_CODE("obP1"):
    case FOUR_CHAR_CODE("obP2"): doSelectObjectSubType(); break;
    case FOUR_CHAR_CODE("codT"): doSelectCoodinatesType(); break;
    case FOUR_CHAR_CODE("pt_x"):
    case FOUR_CHAR_CODE("pt_y"):
    case FOUR_CHAR_CODE("pt_z"): doSelectTransration(); break;
    case FOUR_CHAR_CODE("scal"): doSelectScale(); break;
    case FOUR_CHAR_CODE("roSX"):
    case FOUR_CHAR_CODE("roSY"): doSelectRotate(); break;
    case FOUR_CHAR_CODE("mete"): doSelectSpeedometerType(); break;
    case FOUR_CHAR_CODE("metC"): doSelectSpeedometerColor(); break;
    // The wheel handlers and the light type handler take the control's new value from param; a
    // null param reaches them as 0.
    case FOUR_CHAR_CODE("whlT"): doSelectWheelType(ValueOf(param)); break;
    case FOUR_CHAR_CODE("whlC"): doSelectWheelCount(ValueOf(param)); break;
    case FOUR_CHAR_CODE("whlR"): doSelectWheelRod(ValueOf(param)); break;
    case FOUR_CHAR_CODE("ligT"): doSelectLightType(ValueOf(param)); break;
    case FOUR_CHAR_CODE("ligD"): doSelectLightDouble(); break;
    case FOUR_CHAR_CODE("ligC"): doSelectLightColor(); break;
    case FOUR_CHAR_CODE("blen"): doTextureBlendFlg(); break;
    case FOUR_CHAR_CODE("bldC"): doSelectTextureBlendColor(); break;
    case FOUR_CHAR_CODE("blbd"): doBillbordFlg(); break;
    case FOUR_CHAR_CODE("Htrn"): doHideTrainPreviewFlg(); break;
    case FOUR_CHAR_CODE("back"): doShowPreviewBackground(); break;
    case FOUR_CHAR_CODE("cswt"): doSelectColor(); break;
    case FOUR_CHAR_CODE("zoom"): doZoom(); break;
    case FOUR_CHAR_CODE("init"): doDefault(); break;
    case FOUR_CHAR_CODE("impo"): doImport3DDataFile(); break;
    case FOUR_CHAR_CODE("save"): doSaveC3DItemObject(); break;
    case FOUR_CHAR_CODE("icon"): doImportIconFile(); break;
    case FOUR_CHAR_CODE("iFrm"): doIconFrame(); break;
    case FOUR_CHAR_CODE("CIcn"): doCreateIcon(); break;
    default: break;
    }
}

// The checkbox 'back' drives the preview's kDrawGuides flag: a value of 1 sets it and other values
// clear it. Without a preview nothing happens.
void C3DItemEditWindow::doShowPreviewBackground() {
    C3DItemEditView* preview = GetPreview();
    if (preview == nullptr) return;
    preview->SetDrawFlg(C3DItemEditView::kDrawGuides, Misc::GetValue(this, kBackground) == 1);
    preview->drawGL();
}

void C3DItemEditWindow::doSelectColor() {
    if (FindPaneByID(kBackgroundColor) != nullptr) {
        // The swatch colour is packed as red, green, blue and alpha from the top byte down, and
        // each 8-bit part is multiplied by 256 for the 16-bit RGBColor. For 0x336699FF this gives
        // 0x3300, 0x6600 and 0x9900. If the pane is missing, the earlier background colour is
        // kept.
        const UInt32 color = getColorSwatchControl(kBackgroundColor);
        mBackgroundColor = RGBColor{UInt16(((color >> 24) & 0xFF) * 256), UInt16(((color >> 16) & 0xFF) * 256),
                                    UInt16(((color >> 8) & 0xFF) * 256)};
    }
    LPane::Refresh();
    RefreshPreview();
}

// --- Sliders and swatches -------------------------------------------------------------------

double C3DItemEditWindow::getSliderValue2Double(PaneIDT id, double min, double max) {
    // The value is measured outward from the slider's middle, so the middle position gives exactly
    // the centre of min to max with no rounding. For a slider of 0 to 100 mapped to -10 to 10, the
    // step is 0.2 and position 75 gives 0 + 0.2 * 25 = 5. A missing control gives 0, whatever min
    // and max are.
    LControl* slider = ControlOf(this, id);
    if (slider == nullptr) return 0.0;
    const SInt32 range = slider->GetMaxValue() - slider->GetMinValue();
    const SInt32 middle = Middle(*slider);
    const double centre = (max - min) * 0.5 + min;
    // A slider with no travel gives the centre; without this test the step below would divide by
    // zero.
    if (range == 0) return centre;
    const double step = (max - min) / range;
    const SInt32 position = slider->GetValue();
    if (position < middle) return centre - step * (middle - position);
    if (position > middle) return centre + step * (position - middle);
    return centre;
}

// The inverse of getSliderValue2Double. The cast cuts fractions off toward the middle: with a
// slider of 0 to 100 and values of -10 to 10, the value 5.1 is 25.5 steps from the centre and
// lands on 75. A zero step, from an empty slider range or from equal min and max, selects the
// middle.
void C3DItemEditWindow::setSliderValue2Double(PaneIDT id, double min, double max, double value) {
    LControl* slider = ControlOf(this, id);
    if (slider == nullptr) return;
    const SInt32 range = slider->GetMaxValue() - slider->GetMinValue();
    const SInt32 middle = Middle(*slider);
    const double centre = (max - min) * 0.5 + min;
    const double step = range != 0 ? (max - min) / range : 0.0;
    SInt32 position = middle;
    // NaN and values beyond the range land in the range: the middle, or the nearer end.
    if (step > 0.0 && value > centre) position = middle + SInt32(std::min((value - centre) / step, double(range)));
    // The distance is limited to range before the cast, because converting a double too large for
    // SInt32 is undefined; the clamp below then brings the position inside the slider.
    if (step > 0.0 && value < centre) position = middle - SInt32(std::min((centre - value) / step, double(range)));
    slider->SetValue(std::clamp(position, slider->GetMinValue(), slider->GetMaxValue()));
}

// Keeps the high byte of each 16-bit component and sets alpha to 0xFF, so a red of 0x8000 becomes
// 0x80. A missing swatch reads as opaque white. Colours written by setColorSwatchControl come back
// with the same red, green and blue.
UInt32 C3DItemEditWindow::getColorSwatchControl(PaneIDT id) {
    auto* swatch = dynamic_cast<LGAColorSwatchControl*>(FindPaneByID(id));
    if (swatch == nullptr) return 0xFFFFFFFF;
    RGBColor color;
    swatch->GetSwatchColor(color);
    return UInt32(color.red >> 8) << 24 | UInt32(color.green >> 8) << 16 | UInt32(color.blue >> 8) << 8 | 0xFF;
}

// The low byte of color, its alpha, is ignored, and a missing swatch is skipped.
void C3DItemEditWindow::setColorSwatchControl(PaneIDT id, UInt32 color) {
    auto* swatch = dynamic_cast<LGAColorSwatchControl*>(FindPaneByID(id));
    if (swatch == nullptr) return;
    swatch->SetSwatchColor(RGBColor{UInt16(((color >> 24) & 0xFF) * 256), UInt16(((color >> 16) & 0xFF) * 256),
                                    UInt16(((color >> 8) & 0xFF) * 256)});
}

// --- Zoom ---------------------------------------------------------------------------------------

void C3DItemEditWindow::doZoom() {
    C3DItemEditView* preview = GetPreview();
    LControl* slider = ControlOf(this, kZoom);
    if (preview == nullptr || slider == nullptr) return;
    preview->PowerZoom(slider->GetValue(), slider->GetMinValue(), slider->GetMaxValue());
    preview->drawGL();
}

// Moves the slider to match the preview, the reverse of doZoom. Listening is off meanwhile, so the
// new value does not return as a 'zoom' message and alter the angle again.
void C3DItemEditWindow::updateZoom() {
    C3DItemEditView* preview = GetPreview();
    LControl* slider = ControlOf(this, kZoom);
    if (preview == nullptr || slider == nullptr) return;
    StNotListening quiet(*this);
    const double z = preview->getPowerZoom();
    const SInt32 middle = Middle(*slider);
    SInt32 position = middle;
    // Each side of the middle is scaled by its own length, so a zoom of 1 or -1 reaches an end
    // exactly even when the halves differ. On a slider of 0 to 100, 0.5 gives 75 and -0.5 gives
    // 25.
    if (z > 0) position = middle + SInt32(z * (slider->GetMaxValue() - middle));
    if (z < 0) position = middle + SInt32(z * (middle - slider->GetMinValue()));
    slider->SetValue(position);
}

// A step that would leave the range is dropped, not shortened: two degrees below the maximum, a
// step of five changes nothing. Only the angle is set here; redrawing and moving the slider are
// left to the caller.
void C3DItemEditWindow::AddZoom(double step) {
    C3DItemEditView* preview = GetPreview();
    if (preview == nullptr) return;
    const double angle = preview->mViewAngle + step;
    if (CDocumentRenderer::sCameraZoomMinAngle <= angle && angle <= CDocumentRenderer::sCameraZoomMaxAngle)
        preview->mViewAngle = angle;
}

// --- Commands -----------------------------------------------------------------------------------

void C3DItemEditWindow::FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                                          Str255) {
    C3DItemEditView* preview = GetPreview();
    if (preview == nullptr) return;
    const SInt32 coordinates = Misc::GetValue(this, kCoordinates);
    const bool item = mItem != nullptr;
    const bool speedometer = coordinates == kCoordSpeedometer;
    // Commands without a branch below stay disabled, since nothing is passed on to the base class.
    // When there is no preview, the early return above leaves the caller's values as they were.
    enabled = false;
    if (command >= kViewFirst && command <= kViewLast) {
        enabled = (preview->GetDrawFlg(C3DItemEditView::kDrawCameraEye) && item) || speedometer;
        usesMark = true;
        // The mark follows mViewType, so for 'mVi3' it appears when the type is 2.
        mark = mViewType == SInt32(command - kViewOrbit) ? kCheckMark : 0;
    } else if (command == kViewOrbit || command == kViewWindow) {
        enabled = (preview->GetDrawFlg(C3DItemEditView::kDrawCameraEye | C3DItemEditView::kDrawChaseEye) && item) ||
                  speedometer;
    } else if (command == kViewChase) {
        // Stricter than the other views: the chase eye must be the point chosen in the coordinates
        // popup, and choosing the speedometer does not enable it.
        enabled = preview->GetDrawFlg(C3DItemEditView::kDrawChaseEye) && item && coordinates == kCoordChaseEye;
        usesMark = true;
        mark = mViewType == SInt32(command - kViewOrbit) ? kCheckMark : 0;
    }
}

// Returns true for every command, whether or not a branch acted on it. DoClose may delete the
// window, so no member may be used after it.
Boolean C3DItemEditWindow::ObeyCommand(CommandT command, void*) {
    if ((command >= kViewOrbit && command <= kViewLast) || command == kViewChase) {
        mViewType = SInt32(command - kViewOrbit);
        RefreshPreview();
    } else if (command == msg_Close) {
        DoClose();
    }
    return true;
}

void C3DItemEditWindow::Activate() {
    CWindow::Activate();
    // Activating the editor has the menu items' states worked out again.
    if (LMenuBar* bar = LMenuBar::GetCurrentMenuBar()) bar->UpdateMenus();
}

// --- Window -------------------------------------------------------------------------------------

void C3DItemEditWindow::DoSetBounds(const Rect& bounds) {
    // The old bounds must be read before the base class applies the new ones, or no change of size
    // would be seen. A plain move skips initGL; a resize runs it afterwards, when the panes have
    // their new size.
    Rect current;
    GetGlobalBounds(current);
    const bool resized = bounds.right - bounds.left != current.right - current.left ||
                         bounds.bottom - bounds.top != current.bottom - current.top;
    CWindow::DoSetBounds(bounds);
    if (resized) {
        if (C3DItemEditView* preview = GetPreview()) preview->initGL();
    }
    LPane::Refresh();
}

void C3DItemEditWindow::DoClose() {
    CWindow::DoClose();
}

void C3DItemEditWindow::DrawPreview() {
    if (C3DItemEditView* preview = GetPreview()) preview->drawGL();
}

void C3DItemEditWindow::RefreshPreview() {
    if (C3DItemEditView* preview = GetPreview()) preview->UpdateGL();
}

void C3DItemEditWindow::RefreshIconViews() {
    for (PaneIDT id : kIconViews) {
        if (LPane* icon = FindPaneByID(id)) icon->Refresh();
    }
}

// Takes ownership of item. The views are pointed at it before the old one is deleted, so none is
// left with a dangling pointer. The argument must be neither null nor the current mItem, which
// would be deleted and then used.
void C3DItemEditWindow::ReplaceItem(C3DItemObject* item) {
    for (PaneIDT id : kIconViews) {
        if (auto* icon = dynamic_cast<C3DItemEditIconView*>(FindPaneByID(id))) icon->SetC3DItemObject(item);
    }
    if (C3DItemEditView* preview = GetPreview()) preview->SetC3DItemObject(item);
    delete mItem;
    mItem = item;
    mItem->SetHeldByOwner(true);
}
