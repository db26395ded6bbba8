// C3DItemEditWindow: the parameter controls: kind, placement, eye points, speedometer,
// wheels, lights, blending and flags edit the item at once; updateControl sets every
// control from the item; Default restores the last item file's header or the defaults.
#include "windows/C3DItemEditWindow.h"

#include "items3d/C3DItemObjectRecords.h"
#include "model/CTrainItemWheel.h"
#include "platform/ByteReader.h"
#include "platform/ui/LBevelButton.h"
#include "platform/ui/LMenuBar.h"
#include "render/CDocumentRenderer.h"
#include "util/Misc.h"
#include "windows/C3DItemEditView.h"

#include <array>
#include <cmath>

namespace {

constexpr PaneIDT kObjectGroup = FOUR_CHAR_CODE("obTy");
constexpr PaneIDT kStructureKind = FOUR_CHAR_CODE("obP0");
constexpr PaneIDT kVehicleKind = FOUR_CHAR_CODE("obP1");
constexpr PaneIDT kCoordinates = FOUR_CHAR_CODE("codT");
constexpr PaneIDT kPointX = FOUR_CHAR_CODE("pt_x");
constexpr PaneIDT kPointY = FOUR_CHAR_CODE("pt_y");
constexpr PaneIDT kPointZ = FOUR_CHAR_CODE("pt_z");
constexpr PaneIDT kScale = FOUR_CHAR_CODE("scal");
constexpr PaneIDT kRotateSliderX = FOUR_CHAR_CODE("roSX");
constexpr PaneIDT kRotateSliderY = FOUR_CHAR_CODE("roSY");
constexpr PaneIDT kRotatePopupX = FOUR_CHAR_CODE("rotX");
constexpr PaneIDT kRotatePopupY = FOUR_CHAR_CODE("rotY");
constexpr PaneIDT kSpeedometer = FOUR_CHAR_CODE("mete");
constexpr PaneIDT kSpeedometerColor = FOUR_CHAR_CODE("metC");
constexpr PaneIDT kWheelView = FOUR_CHAR_CODE("whlV");
constexpr PaneIDT kWheelType = FOUR_CHAR_CODE("whlT");
constexpr PaneIDT kWheelCount = FOUR_CHAR_CODE("whlC");
constexpr PaneIDT kWheelRod = FOUR_CHAR_CODE("whlR");
constexpr PaneIDT kLightView = FOUR_CHAR_CODE("ligV");
constexpr PaneIDT kLightType = FOUR_CHAR_CODE("ligT");
constexpr PaneIDT kLightDouble = FOUR_CHAR_CODE("ligD");
constexpr PaneIDT kBeamColor = FOUR_CHAR_CODE("ligC");
constexpr PaneIDT kCoverColor = FOUR_CHAR_CODE("licC");
constexpr PaneIDT kBlend = FOUR_CHAR_CODE("blen");
constexpr PaneIDT kBlendColor = FOUR_CHAR_CODE("bldC");
constexpr PaneIDT kBillboard = FOUR_CHAR_CODE("blbd");
constexpr PaneIDT kHideTrains = FOUR_CHAR_CODE("Htrn");

constexpr SInt32 kStructureBase = 0;
// Vehicle kinds start at 100 and structure kinds at 0. A kind is its base plus the 1-based popup
// value minus 1, so vehicle item 4 is kind 103.
constexpr SInt32 kVehicleBase = 100;
constexpr SInt32 kLastStructureKind = 2;
constexpr SInt32 kLastVehicleKind = 105;
constexpr SInt32 kSteamKind = 100;
constexpr SInt32 kStopperKind = 2;
constexpr SInt32 kRoadKind = 103;
constexpr SInt32 kStraddleKind = 104;
constexpr SInt32 kSuspendedKind = 105;
constexpr float kScaleMin = 0.1f;
constexpr double kScaleMax = 2.0;
// Stands in for the slider maximum when the window has no Y rotation slider.
constexpr double kDefaultRotateMax = 4.0;
constexpr double kHalfTurn = 180.0;
constexpr double kFullTurn = 360.0;
constexpr double kQuarterTurn = 90.0;
constexpr double kChaseRange = 1.5;
constexpr double kPointRange = 0.5;
constexpr double kOtherRange = 1.0;
// Resource ID of the wheel object for wheel popup item 2. Items 2 to 5 map to 135 to 138, and item
// 1 has no wheel object.
constexpr SInt32 kFirstWheelItem = 135;
constexpr SInt32 kWheelTypeItems = 5;
constexpr SInt32 kNoLightItem = 1;
constexpr SInt32 kFirstLightItem = 2;
constexpr SInt32 kSecondLightItem = 3;
constexpr UInt16 kBulletMark = 0xA5;
constexpr UInt16 kCheckMark = 0x12;
constexpr SInt16 kSmallText = 11;
constexpr UInt32 kCleared = C3DItemObject::kClockwiseFaces | C3DItemObject::kTwoSidedFaces;
const vertex kDefaultChaseEye{1.0, 0.0, 0.0};

// The wheel arrangement codes of the popup's items 1 to 9.
constexpr std::array<SInt32, 9> kWheelCodes{1, 2, 7, 3, 4, 5, 6, 8, 9};

bool IsStructureKind(SInt32 kind) {
    return kind >= kStructureBase && kind <= kLastStructureKind;
}
bool IsVehicleKind(SInt32 kind) {
    return kind >= kVehicleBase && kind <= kLastVehicleKind;
}

// A header angle reduced to -180..180 for the sliders; NaN gives 0.
double SignedAngle(double angle) {
    if (!std::isfinite(angle)) return 0.0;
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so a single correction
    // below is enough: 270 becomes -90, -270 becomes 90, and 180 stays as it is.
    angle = std::fmod(angle, kFullTurn);
    if (angle > kHalfTurn) angle -= kFullTurn;
    if (angle < -kHalfTurn) angle += kFullTurn;
    return angle;
}

// A slider position for an angle: trunc(M x angle / 180).
SInt32 AnglePosition(double max, double angle) {
    // With a maximum of 4, 270 degrees is taken as -90 and gives position -2. The cast drops
    // fractions, so 30 degrees gives 0.
    return static_cast<SInt32>(max * SignedAngle(angle) / kHalfTurn);
}

// A rotation popup item (one per quarter turn) for an angle.
SInt32 QuarterItem(double angle) {
    if (!std::isfinite(angle)) return 1;
    // The division is truncated to whole quarter turns and made 1-based: 89 gives item 1, 90 gives
    // 2 and 270 gives 4. Negative angles are clamped to 0 and give item 1.
    return static_cast<SInt32>(std::clamp(angle, 0.0, kFullTurn) / kQuarterTurn) + 1;
}

// Reverses AnglePosition but answers in 0 to 360 instead of -180 to 180: position -2 of 4 gives
// 360 - 90 = 270. A missing slider or a maximum of 0 gives 0, which also keeps the division below
// defined.
double AngleOfSlider(LView* window, PaneIDT id) {
    auto* slider = dynamic_cast<LControl*>(window->FindPaneByID(id));
    if (slider == nullptr || slider->GetMaxValue() == 0) return 0.0;
    const double p = slider->GetValue();
    const double m = slider->GetMaxValue();
    if (p > 0) return p / m * kHalfTurn;
    if (p < 0) return kFullTurn - (-p / m) * kHalfTurn;
    return 0.0;
}

} // namespace

// SetPositionSliders and doSelectTransration both take their range from here. They must agree, or
// a slider would read back a different coordinate from the one it was set to show.
double C3DItemEditWindow::CoordinatesRange(SInt32 type) {
    if (type == kCoordChaseEye) return kChaseRange;
    // Relies on the coordinate types between translation and wheel being consecutive. The chase
    // eye is tested first so that its wider range wins.
    if (type >= kCoordTranslation && type <= kCoordWheel) return kPointRange;
    return kOtherRange;
}

double C3DItemEditWindow::RotationSliderMax() {
    auto* slider = dynamic_cast<LControl*>(FindPaneByID(kRotateSliderY));
    return slider != nullptr ? slider->GetMaxValue() : kDefaultRotateMax;
}

void C3DItemEditWindow::GetCoordinatesPoint(SInt32 type, vertex& p) const {
    // Clearing first means that a null item or an unknown type yields the origin, and that the
    // wheel case, which fills only x, leaves y and z at 0.
    p = vertex{};
    if (mItem == nullptr) return;
    switch (type) {
    case kCoordTranslation: mItem->GetTransration(p); break;
    case kCoordCameraEye: mItem->GetCameraEye(p); break;
    case kCoordChaseEye: mItem->GetCameraChaseEye(p); break;
    case kCoordSpeedometer: mItem->GetSpeedometer(p); break;
    case kCoordSmoke: mItem->GetSmoke(p); break;
    case kCoordLight0:
    case kCoordLight1: mItem->GetLight(type - kCoordLight0, p); break;
    case kCoordWheel: p.x = mItem->GetWheelLocation_x(); break;
    default: break;
    }
}

void C3DItemEditWindow::SetPositionSliders(SInt32 type) {
    vertex p;
    GetCoordinatesPoint(type, p);
    const double r = CoordinatesRange(type);
    setSliderValue2Double(kPointX, -r, r, p.x);
    setSliderValue2Double(kPointZ, -r, r, p.z);
    setSliderValue2Double(kPointY, -r, r, p.y);
}

// --- Kind ----------------------------------------------------------------------------------------

void C3DItemEditWindow::doSelectObjectType(UInt32 type) {
    mObjectType = type;
    const bool vehicles = type == kVehicles;
    Misc::SetEnable(this, kStructureKind, !vehicles);
    Misc::SetEnable(this, kVehicleKind, vehicles);
    Misc::SetValue(this, kStructureKind, mStructureSubType);
    Misc::SetValue(this, kVehicleKind, mVehicleSubType);
    if (!vehicles) Misc::Disable(this, kSpeedometer);
    Misc::SetEnable(this, kWheelView, vehicles);
    Misc::Enable(this, kLightView);
    if (!vehicles) {
        for (SInt32 item : {kCoordCameraEye, kCoordChaseEye, kCoordSpeedometer, kCoordSmoke, kCoordWheel})
            Misc::SetEnableMenuItem(this, kCoordinates, item, false);
        // The popup may still show one of the items just disabled, so it is moved to translation
        // and the dependent controls are brought into line before the kind is applied.
        Misc::SetValue(this, kCoordinates, kCoordTranslation);
        doSelectCoodinatesType();
    } else {
        for (SInt32 item : {kCoordCameraEye, kCoordChaseEye, kCoordSpeedometer, kCoordWheel})
            Misc::SetEnableMenuItem(this, kCoordinates, item, true);
        // Smoke is offered for vehicle popup item 1 only, which is kind 100, the same test
        // doSelectObjectSubType makes with kSteamKind.
        Misc::SetEnableMenuItem(this, kCoordinates, kCoordSmoke, Misc::GetValue(this, kVehicleKind) == 1);
    }
    doSelectObjectSubType();
}

void C3DItemEditWindow::doSelectObjectSubType() {
    if (mItem == nullptr) return;
    const bool vehicles = mObjectType == kVehicles;
    SInt32 value = 0;
    SInt32 base = kStructureBase;
    if (vehicles) {
        value = mVehicleSubType = Misc::GetValue(this, kVehicleKind);
        base = kVehicleBase;
    } else {
        value = mStructureSubType = Misc::GetValue(this, kStructureKind);
    }
    // Popup values are 1-based: structure item 3 gives 0 + 3 - 1 = 2, vehicle item 1 gives 100. A
    // structure popup at 0 gives -1, and the item's kind is then left alone.
    const SInt32 kind = base + value - 1;
    if (kind >= 0) {
        mItem->SetItemObjectType(C3DItemObject::eItemObjectType(kind));
        if (vehicles) Misc::SetEnableMenuItem(this, kCoordinates, kCoordSmoke, kind == kSteamKind);
    }
    updateDrawRail(kind);
    updateDrawCamera(kind);
    updateDrawSpeedometer(kind);
}

// --- Guides --------------------------------------------------------------------------------------

void C3DItemEditWindow::updateDrawRail(SInt32 kind) {
    C3DItemEditView* preview = GetPreview();
    if (preview == nullptr) return;
    preview->SetDrawFlg(C3DItemEditView::kDrawRail, kind == 1 || kind == 2 || (kind >= 100 && kind <= 102));
    preview->SetDrawFlg(C3DItemEditView::kDrawArrow, IsVehicleKind(kind));
    preview->SetDrawFlg(C3DItemEditView::kDrawStopper, kind == kStopperKind);
    preview->SetDrawFlg(C3DItemEditView::kDrawStraddleMonorail, kind == kStraddleKind);
    preview->SetDrawFlg(C3DItemEditView::kDrawSuspendedMonorail, kind == kSuspendedKind);
    preview->SetDrawFlg(C3DItemEditView::kDrawRoad, kind == kRoadKind);
    DrawPreview();
}

void C3DItemEditWindow::updateDrawCamera(SInt32 kind) {
    C3DItemEditView* preview = GetPreview();
    if (kind > 99 && preview != nullptr) {
        const SInt32 c = Misc::GetValue(this, kCoordinates);
        preview->SetDrawFlg(C3DItemEditView::kDrawCameraEye, c == kCoordCameraEye);
        preview->SetDrawFlg(C3DItemEditView::kDrawChaseEye, c == kCoordChaseEye);
        // The view goes back to type 0 unless the popup is on one of the two eye points or the
        // speedometer.
        if (c != kCoordCameraEye && c != kCoordChaseEye && c != kCoordSpeedometer) mViewType = 0;
    }
    if (LMenuBar* bar = LMenuBar::GetCurrentMenuBar()) bar->UpdateMenus();
    DrawPreview();
}

void C3DItemEditWindow::updateDrawSpeedometer(SInt32 kind) {
    const bool need = C3DItemObject::isNeedSpeedometer(kind);
    const SInt32 c = Misc::GetValue(this, kCoordinates);
    const bool on = Misc::GetValue(this, kSpeedometer) != 0;
    // The speedometer is drawn only while its own position or the camera eye is being edited, and
    // only if it is switched on and the kind takes one.
    if (C3DItemEditView* preview = GetPreview())
        preview->SetDrawFlg(C3DItemEditView::kDrawSpeedometer, (c == kCoordCameraEye || c == kCoordSpeedometer) && on && need);
    Misc::SetEnable(this, kSpeedometer, need);
    Misc::SetEnable(this, kSpeedometerColor, need);
    if (need && on) {
        Misc::SetEnableMenuItem(this, kCoordinates, kCoordSpeedometer, true);
    } else {
        Misc::SetEnableMenuItem(this, kCoordinates, kCoordSpeedometer, false);
        // The item just disabled must not stay selected. updateControl can lead back into this
        // method through doSelectObjectType, but the popup is on translation by then, so this
        // branch is not entered a second time.
        if (c == kCoordSpeedometer) {
            Misc::SetValue(this, kCoordinates, kCoordTranslation);
            updateControl();
        }
    }
    if (LMenuBar* bar = LMenuBar::GetCurrentMenuBar()) bar->UpdateMenus();
    DrawPreview();
}

// --- Coordinates, position, scale, rotation ------------------------------------------------

void C3DItemEditWindow::SetRotationControls(float a, float b, bool enableY, bool enableX) {
    const double m = RotationSliderMax();
    if (Misc::IsVisible(this, kRotatePopupY) && Misc::IsVisible(this, kRotatePopupX)) {
        Misc::SetValue(this, kRotatePopupY, enableY ? QuarterItem(b) : 1);
        Misc::SetValue(this, kRotatePopupX, enableX ? QuarterItem(a) : 1);
        Misc::SetEnable(this, kRotatePopupY, enableY);
        Misc::SetEnable(this, kRotatePopupX, enableX);
    } else if (Misc::IsVisible(this, kRotateSliderY) && Misc::IsVisible(this, kRotateSliderX)) {
        Misc::SetValue(this, kRotateSliderY, enableY ? AnglePosition(m, b) : 0);
        Misc::SetValue(this, kRotateSliderX, enableX ? AnglePosition(m, a) : 0);
        Misc::SetEnable(this, kRotateSliderY, enableY);
        Misc::SetEnable(this, kRotateSliderX, enableX);
    }
}

// Adapts the scale, position and rotation controls to the chosen coordinate type, then updates the
// guides for the item's kind. It reads the type from the popup, so callers set the popup first.
void C3DItemEditWindow::doSelectCoodinatesType() {
    const double m = RotationSliderMax();
    // Everything is enabled first because an earlier choice, such as the wheel, may have disabled
    // some of these controls; the cases below then take away what does not apply.
    for (PaneIDT id : {kScale, kPointX, kPointY, kPointZ}) Misc::Enable(this, id);
    const SInt32 c = Misc::GetValue(this, kCoordinates);
    // No coordinate item is selected, so there is no point to show.
    if (c < 1) return;
    float a = 0.0f;
    float b = 0.0f;
    auto enable = [this](bool scale, bool y, bool x) {
        Misc::SetEnable(this, kScale, scale);
        Misc::SetEnable(this, kRotateSliderY, y);
        Misc::SetEnable(this, kRotateSliderX, x);
    };
    switch (c) {
    case kCoordTranslation:
        enable(true, true, true);
        if (mItem != nullptr) mItem->GetRotate(a, b);
        break;
    case kCoordCameraEye:
    case kCoordChaseEye:
        enable(false, false, false);
        mViewType = 0;
        break;
    // The speedometer turns about Y only and has no scale of its own.
    case kCoordSpeedometer: enable(false, true, false); break;
    case kCoordSmoke: enable(false, false, false); break;
    case kCoordLight0:
    case kCoordLight1:
        enable(true, true, true);
        if (mItem != nullptr) {
            mItem->GetLightRotate(c - kCoordLight0, a, b);
            // Keeps the light popup on the light being edited. Coordinate item 6 becomes light
            // item 2, the reverse of the + 4 in UpdateLightMarks.
            Misc::SetValue(this, kLightType, c - 4);
        }
        break;
    case kCoordWheel:
        // A wheel location is a single x value, so just the X slider stays usable.
        for (PaneIDT id : {kScale, kPointY, kPointZ, kRotateSliderY, kRotateSliderX}) Misc::Disable(this, id);
        break;
    default: break;
    }
    SetPositionSliders(c);
    Misc::SetValue(this, kRotateSliderY, AnglePosition(m, b));
    Misc::SetValue(this, kRotateSliderX, AnglePosition(m, a));
    // This comes last because updateDrawSpeedometer may move the popup back to translation and
    // refresh all controls.
    if (mItem != nullptr) {
        updateDrawCamera(mItem->GetItemObjectType());
        updateDrawSpeedometer(mItem->GetItemObjectType());
    }
}

// Stores the three position sliders in whichever point the coordinates popup names. The range is
// the one SetPositionSliders used, so an untouched slider keeps its meaning.
void C3DItemEditWindow::doSelectTransration() {
    if (mItem != nullptr) {
        const SInt32 c = Misc::GetValue(this, kCoordinates);
        const double r = CoordinatesRange(c);
        const vertex p{getSliderValue2Double(kPointX, -r, r), getSliderValue2Double(kPointY, -r, r),
                       getSliderValue2Double(kPointZ, -r, r)};
        switch (c) {
        case kCoordTranslation:
            // Only the item's own translation drops the display list; the eye, speedometer, smoke,
            // light and wheel points are stored without doing so.
            mItem->disposeDisplayList();
            mItem->SetTransration(p);
            break;
        case kCoordCameraEye: mItem->SetCameraEye(p); break;
        case kCoordChaseEye: mItem->SetCameraChaseEye(p); break;
        case kCoordSpeedometer: mItem->SetSpeedometer(p); break;
        case kCoordSmoke: mItem->SetSmoke(p); break;
        case kCoordLight0:
        case kCoordLight1: mItem->SetLight(c - kCoordLight0, p); break;
        case kCoordWheel: {
            // The record is read, changed in x and written back whole, which keeps the wheel type,
            // count and rod.
            WheelObjectInfo info = mItem->GetWheelObjectInfo();
            info.wheelLocationX = p.x;
            mItem->SetWheelObjectInfo(info);
            break;
        }
        default: break;
        }
    }
    DrawPreview();
}

void C3DItemEditWindow::doSelectScale() {
    if (mItem != nullptr) mItem->disposeDisplayList();
    const double s = getSliderValue2Double(kScale, kScaleMin, kScaleMax);
    if (GetPreview() != nullptr && mItem != nullptr) {
        const SInt32 c = Misc::GetValue(this, kCoordinates);
        // The one scale slider serves the two lights and the item itself, chosen by the
        // coordinates popup. For other types the value is not stored.
        if (c == kCoordLight0 || c == kCoordLight1) mItem->SetLightScale(c - kCoordLight0, float(s));
        if (c == kCoordTranslation) mItem->SetScale(s);
    }
    DrawPreview();
}

void C3DItemEditWindow::doSelectRotate() {
    if (mItem == nullptr) return;
    mItem->disposeDisplayList();
    float y = 0.0f;
    float x = 0.0f;
    if (Misc::IsVisible(this, kRotatePopupY)) {
        // Popup items are 1-based quarter turns: item 1 is 0 degrees and item 4 is 270. This is
        // the counterpart of QuarterItem.
        y = float((Misc::GetValue(this, kRotatePopupY) - 1) * kQuarterTurn);
        x = float((Misc::GetValue(this, kRotatePopupX) - 1) * kQuarterTurn);
    } else if (Misc::IsVisible(this, kRotateSliderY)) {
        y = float(AngleOfSlider(this, kRotateSliderY));
        x = float(AngleOfSlider(this, kRotateSliderX));
    }
    const SInt32 c = Misc::GetValue(this, kCoordinates);
    // The setters take X before Y, the same order in which GetRotate fills a and b. The
    // speedometer stores only the Y angle.
    if (c == kCoordTranslation) mItem->SetRotate(x, y);
    if (c == kCoordSpeedometer) mItem->SetSpeedometerRotate(y);
    if (c == kCoordLight0 || c == kCoordLight1) mItem->SetLightRotate(c - kCoordLight0, x, y);
    DrawPreview();
}

// --- Speedometer, wheels, lights --------------------------------------------------------------

void C3DItemEditWindow::doSelectSpeedometerType() {
    if (mItem == nullptr) return;
    const bool on = Misc::GetValue(this, kSpeedometer) != 0;
    mItem->SetSpeedometerType(on ? 1 : 0);
    // Switching the speedometer off also resets its colour, so the controls are set again from the
    // item to show it.
    if (!on) {
        mItem->initSpeedometerColor();
        updateControl();
    }
    updateDrawSpeedometer(mItem->GetItemObjectType());
}

void C3DItemEditWindow::doSelectSpeedometerColor() {
    if (mItem == nullptr) return;
    mItem->SetSpeedometerColor(getColorSwatchControl(kSpeedometerColor));
    RefreshPreview();
}

// Turns a 1-based popup item into the stored arrangement code: item 3 gives 7 and item 4 gives 3.
// Items outside 1 to 9 give 0.
SInt32 C3DItemEditWindow::convertMenuItemNum2WheelCount(SInt32 item) {
    if (item < 1 || item > SInt32(kWheelCodes.size())) return 0;
    return kWheelCodes[size_t(item - 1)];
}

// The reverse lookup: code 7 gives item 3. A code not in the table gives 0, which is no popup
// item.
SInt32 C3DItemEditWindow::convertWheelCount2MenuItemNum(SInt32 code) {
    for (size_t i = 0; i < kWheelCodes.size(); ++i) {
        if (kWheelCodes[i] == code) return SInt32(i + 1);
    }
    return 0;
}

namespace {

// Tells ChangeWheel which part of the wheel record the new value belongs to, so the three wheel
// controls share one sequence of steps.
enum class WheelField { Type, Count, Rod };

} // namespace

// Applies one wheel control: changes a copy of the wheel record, turns the coordinates popup to
// the wheel, gives the preview the wheel object, stores the record, and only then refreshes the
// controls and the drawing.
static void ChangeWheel(C3DItemEditWindow& window, C3DItemObject& item, WheelField field, SInt32 value) {
    WheelObjectInfo info = item.GetWheelObjectInfo();
    // Popup items 1 to 5 are stored as types 0 to 4. A value outside that range leaves the type
    // unchanged.
    if (field == WheelField::Type && value >= 1 && value <= kWheelTypeItems) info.wheelType = value - 1;
    if (field == WheelField::Count) info.wheelCount = C3DItemEditWindow::convertMenuItemNum2WheelCount(value);
    if (field == WheelField::Rod) info.wheelRod = value != 0 ? 1 : 0;
    // Selecting the wheel lets the X slider edit the wheel location straight after the change.
    Misc::SetValue(&window, kCoordinates, C3DItemEditWindow::kCoordWheel);
    window.doSelectCoodinatesType();
    C3DItemEditView* preview = window.GetPreview();
    // Item 1 is type 0, no wheels, so no object is looked up for it. Item 2 asks for resource 135
    // and item 5 for 138.
    if (field == WheelField::Type && value >= 2 && value <= kWheelTypeItems && preview != nullptr &&
        preview->GetWheelSet() != nullptr) {
        preview->GetWheelSet()->SetWheelC3DItemObject(
            C3DItemObject::FindC3DItemObjectResID(SInt16(kFirstWheelItem + value - 2)));
    }
    // The record has to be stored before updateControl, which reads the wheel type, count and rod
    // back from the item.
    item.SetWheelObjectInfo(info);
    window.updateControl();
    if (preview != nullptr) {
        // Type 0 means the item has no wheels, so their drawing is switched off.
        preview->SetDrawFlg(C3DItemEditView::kDrawWheels, info.wheelType != 0);
        preview->UpdateGL();
    }
}

void C3DItemEditWindow::doSelectWheelType(SInt32 item) {
    if (mItem != nullptr) ChangeWheel(*this, *mItem, WheelField::Type, item);
}

void C3DItemEditWindow::doSelectWheelCount(SInt32 item) {
    if (mItem != nullptr) ChangeWheel(*this, *mItem, WheelField::Count, item);
}

void C3DItemEditWindow::doSelectWheelRod(SInt32 value) {
    if (mItem != nullptr) ChangeWheel(*this, *mItem, WheelField::Rod, value);
}

// Handles a choice in the light popup. Item 2 or 3 switches on light 0 or 1 and makes it the one
// being edited; item 1 switches both off.
void C3DItemEditWindow::doSelectLightType(SInt32 item) {
    if (mItem == nullptr) return;
    UInt32 flags = mItem->GetLightFlg();
    if (item == kFirstLightItem || item == kSecondLightItem) {
        const SInt32 index = item - kFirstLightItem;
        Misc::Enable(this, kLightView);
        Misc::SetValue(this, kLightDouble, mItem->GetLightDouble(index) ? 1 : 0);
        // The bit is added to the flags, so choosing the second light leaves the first one on:
        // flags 1 become 3.
        flags |= 1u << index;
        Misc::SetValue(this, kCoordinates, kCoordLight0 + index);
        setColorSwatchControl(kBeamColor, mItem->GetLightBeamColor(index));
        setColorSwatchControl(kCoverColor, mItem->GetLightCoverColor(index));
    } else if (item == kNoLightItem) {
        Misc::Disable(this, kLightView);
        Misc::SetValue(this, kLightDouble, 0);
        Misc::SetValue(this, kCoordinates, kCoordTranslation);
        // Only the on flags are cleared here; this method leaves the position, scale, rotation and
        // colours of each light in the item.
        flags = 0;
    }
    // Stored before updateControl, because UpdateLightMarks takes the marks and the enabled
    // coordinate items from these flags.
    mItem->SetLightFlg(flags);
    updateControl();
    RefreshPreview();
}

void C3DItemEditWindow::doSelectLightDouble() {
    const SInt32 light = Misc::GetValue(this, kLightType);
    // Popup item 1 stands for no light, so the light index is the item minus 2 and the setting is
    // stored from item 2 on.
    if (mItem != nullptr && light > 1) mItem->SetLightDouble(light - 2, Misc::GetValue(this, kLightDouble) != 0);
    updateControl();
    RefreshPreview();
}

void C3DItemEditWindow::doSelectLightColor() {
    const SInt32 light = Misc::GetValue(this, kLightType);
    if (mItem != nullptr && light > 0) mItem->SetLightBeamColor(light - 2, getColorSwatchControl(kBeamColor));
    RefreshPreview();
}

// Brings the light popup's marks, the light controls and the light entries of the coordinates
// popup into line with the item's light flags.
void C3DItemEditWindow::UpdateLightMarks() {
    auto* popup = dynamic_cast<LPopupButton*>(FindPaneByID(kLightType));
    if (popup == nullptr || !popup->HasMenu() || mItem == nullptr) return;
    const SInt16 size = popup->GetMenuTextSize();
    // Menu text of size 1 to 11 gets the bullet; larger text, or a size of 0, gets the check mark.
    const UInt16 markChar = size > 0 && size <= kSmallText ? kBulletMark : kCheckMark;
    const UInt32 flags = mItem->GetLightFlg();
    popup->SetItemMark(kNoLightItem, flags == 0 ? markChar : 0);
    Misc::SetEnable(this, kLightView, flags != 0);
    for (SInt32 item = kFirstLightItem; item <= popup->CountMenuItems(); ++item) {
        // Item 2 tests bit 0 and item 3 tests bit 1. With flags of 2, only item 3 is marked.
        const bool on = (flags & (1u << (item - kFirstLightItem))) != 0;
        popup->SetItemMark(SInt16(item), on ? markChar : 0);
        // Light item 2 belongs to coordinate item 6 and item 3 to item 7, so a light can be
        // positioned only while it is on.
        Misc::SetEnableMenuItem(this, kCoordinates, item + 4, on);
    }
}

// --- Blending and flags ---------------------------------------------------------------------

void C3DItemEditWindow::doTextureBlendFlg() {
    if (mItem == nullptr) return;
    if (C3DObject* root = mItem->GetC3DObject()) root->SetRootTextureBlend(Misc::GetValue(this, kBlend) == 1);
    // The display list is dropped after the blend setting changes, so that the refresh does not
    // draw from a list built with the old setting.
    mItem->disposeDisplayList();
    LPane::Refresh();
    RefreshPreview();
}

void C3DItemEditWindow::doSelectTextureBlendColor() {
    if (mItem == nullptr) return;
    // A window without the blend colour swatch uses this fixed colour instead.
    const UInt32 color = FindPaneByID(kBlendColor) != nullptr ? getColorSwatchControl(kBlendColor) : 0x000000FF;
    if (C3DObject* root = mItem->GetC3DObject()) root->SetRootTextureBlendColor(color);
    mItem->disposeDisplayList();
    LPane::Refresh();
    RefreshPreview();
}

void C3DItemEditWindow::doBillbordFlg() {
    if (mItem != nullptr) mItem->SetItemInfoFlg(C3DItemObject::kBillboard, Misc::GetValue(this, kBillboard) == 1);
}

void C3DItemEditWindow::doHideTrainPreviewFlg() {
    if (mItem != nullptr) mItem->SetItemInfoFlg(C3DItemObject::kHidePreview, Misc::GetValue(this, kHideTrains) == 1);
}

// Reads no control itself; it only discards the display list so that the preview is drawn afresh.
void C3DItemEditWindow::doSelectPorygonFrontFace() {
    if (mItem != nullptr) mItem->disposeDisplayList();
    RefreshPreview();
}

// --- Controls from the item ---------------------------------------------------------------

void C3DItemEditWindow::updateControl() {
    // Setting the controls must not come back as user edits, so listening is off until they are
    // all set. The early return for a null item turns it on again too.
    StopListening();
    if (mItem == nullptr) {
        StartListening();
        updateZoom();
        return;
    }
    const SInt32 c = Misc::GetValue(this, kCoordinates);
    // The scale slider shows the light's or the item's scale; for other coordinate types it is
    // left as it is.
    if (c == kCoordLight0 || c == kCoordLight1)
        setSliderValue2Double(kScale, kScaleMin, kScaleMax, mItem->GetLightScale(c - kCoordLight0));
    if (c == kCoordTranslation) setSliderValue2Double(kScale, kScaleMin, kScaleMax, mItem->GetScale());
    const SInt32 kind = mItem->GetItemObjectType();
    const bool need = C3DItemObject::isNeedSpeedometer(kind);
    Misc::SetEnable(this, kSpeedometer, need);
    Misc::SetValue(this, kSpeedometer, mItem->GetSpeedometerType() != 0 ? 1 : 0);
    Misc::SetEnable(this, kSpeedometerColor, need);
    setColorSwatchControl(kSpeedometerColor, mItem->GetSpeedometerColor());
    const SInt32 wheelType = mItem->GetWheelType();
    // Stored types 0 to 4 show as items 1 to 5, and a type outside that range shows as item 1.
    Misc::SetValue(this, kWheelType, wheelType >= 0 && wheelType < kWheelTypeItems ? wheelType + 1 : 1);
    Misc::SetValue(this, kWheelCount, convertWheelCount2MenuItemNum(mItem->GetWheelCount()));
    Misc::SetValue(this, kWheelRod, mItem->GetWheelRod() != 0 ? 1 : 0);
    UpdateLightMarks();
    SetPositionSliders(c);
    // Only a window with the kind controls goes through this block. The other controls are filled
    // either way.
    if (FindPaneByID(kObjectGroup) != nullptr) {
        if (IsStructureKind(kind)) {
            // Undoes the sum in doSelectObjectSubType, which doSelectObjectType runs next: kind 2
            // becomes item 3, which is turned back into 2, so the item's kind does not change.
            mStructureSubType = kind + 1;
            Misc::SetValue(this, kStructures, 1);
            Misc::SetValue(this, kStructureKind, mStructureSubType);
            doSelectObjectType(kStructures);
        } else if (IsVehicleKind(kind)) {
            // For vehicles, kind 103 becomes item 4, and 100 + 4 - 1 gives 103 again.
            mVehicleSubType = kind - 99;
            Misc::SetValue(this, kVehicles, 1);
            Misc::SetValue(this, kVehicleKind, mVehicleSubType);
            doSelectObjectType(kVehicles);
        }
        updateDrawRail(kind);
    }
    float a = 0.0f;
    float b = 0.0f;
    // Read again rather than reusing c: doSelectObjectType above moves the popup to translation
    // for a structure, and also when the speedometer entry is no longer available.
    const SInt32 now = Misc::GetValue(this, kCoordinates);
    if (now == kCoordTranslation) {
        mItem->GetRotate(a, b);
        SetRotationControls(a, b, true, true);
    } else if (now == kCoordSpeedometer) {
        SetRotationControls(0.0f, mItem->GetSpeedometerRotate(), true, false);
    } else if (now == kCoordLight0 || now == kCoordLight1) {
        mItem->GetLightRotate(now - kCoordLight0, a, b);
        SetRotationControls(a, b, true, true);
    } else {
        // The eye points, smoke and wheel have no rotation, so both axes are zeroed and disabled.
        SetRotationControls(0.0f, 0.0f, false, false);
    }
    // Blending belongs to the root of the 3D object. Without one, the two blend controls keep what
    // they show.
    if (C3DObject* root = mItem->GetC3DObject()) {
        Misc::SetValue(this, kBlend, root->GetRootTextureBlend() ? 1 : 0);
        setColorSwatchControl(kBlendColor, root->GetRootTextureBlendColor());
    }
    Misc::SetValue(this, kBillboard, mItem->GetItemInfoFlg(C3DItemObject::kBillboard) ? 1 : 0);
    Misc::SetValue(this, kHideTrains, mItem->GetItemInfoFlg(C3DItemObject::kHidePreview) ? 1 : 0);
    StartListening();
    updateZoom();
}

// --- Initial parameters and Default ------------------------------------------------------

namespace {

void ResetPreview(C3DItemEditView* preview) {
    if (preview == nullptr) return;
    const double angle = CDocumentRenderer::sCameraZoomDefaultAngle;
    // The default zoom angle is taken only if it lies within the allowed limits; otherwise the
    // preview keeps its current angle.
    if (angle >= CDocumentRenderer::sCameraZoomMinAngle && angle <= CDocumentRenderer::sCameraZoomMaxAngle)
        preview->mViewAngle = angle;
    preview->mPitch = 0.0;
    preview->mYaw = 0.0;
    // Camera setup issues GL calls, which go to the current context, so it is skipped if the
    // preview's context cannot be made current.
    if (preview->MakeCurrent()) preview->initCamera();
    preview->UpdateGL();
}

vertex Widen(const float (&v)[3]) {
    return {v[0], v[1], v[2]};
}

} // namespace

// Puts the item's placement, speedometer, lights and wheels back to fixed defaults. The item's
// kind is not touched, unlike in doDefault, which restores it from the header.
void C3DItemEditWindow::doInitParameter() {
    if (mItem == nullptr) return;
    mViewType = 0;
    mItem->SetScale(1.0);
    mItem->SetTransration(vertex{});
    mItem->SetCameraEye(vertex{});
    mItem->SetSpeedometer(vertex{});
    mItem->SetSmoke(vertex{});
    // The chase eye starts one unit along x, while the other points start at the origin.
    mItem->SetCameraChaseEye(kDefaultChaseEye);
    mItem->SetRotate(0.0f, 0.0f);
    mItem->SetSpeedometerType(0);
    mItem->SetSpeedometerRotate(0.0f);
    mItem->initSpeedometerColor();
    mItem->SetLightFlg(UInt32(0));
    for (SInt32 light = 0; light < C3DItemObject::kLightCount; ++light) {
        mItem->SetLightDouble(light, false);
        mItem->SetLight(light, vertex{});
        mItem->SetLightBeamColor(light, C3DItemObject::kWhite);
        mItem->SetLightCoverColor(light, C3DItemObject::kDefaultCoverColor);
        mItem->SetLightScale(light, 1.0f);
        mItem->SetLightRotate(light, 0.0f, 0.0f);
    }
    mItem->SetWheelObjectInfo(WheelObjectInfo{});
    mItem->disposeDisplayList();
    // Clears just the two face flags; the billboard and hide-preview flags keep their state.
    mItem->SetItemInfoFlg(kCleared, false);
    ResetPreview(GetPreview());
    // The item must be complete by now, since this copies the new values into the controls.
    updateControl();
}

// Restores the item from the header kept in mSavedHeader. If that cannot be read, or its code is
// 0, the fixed defaults of doInitParameter are used instead.
void C3DItemEditWindow::doDefault() {
    C3DItemObjectHeader_0200 h;
    ByteReader reader(std::string_view(mSavedHeader.data(), C3DItemObjectHeader_0200::kSize));
    if (mItem == nullptr || !ReadRecord(reader, h) || h.code == 0) {
        doInitParameter();
        return;
    }
    WheelObjectInfo wheel;
    // The wheel record sits directly behind the header in the saved bytes, so it is read from the
    // offset of the header's size.
    ByteReader wheelReader(std::string_view(mSavedHeader.data() + C3DItemObjectHeader_0200::kSize, WheelObjectInfo::kSize));
    ReadRecord(wheelReader, wheel);
    mViewType = 0;
    // The kind is set in the item first of all; updateControl at the end derives the group, the
    // kind popup and the guides from it.
    mItem->SetItemObjectType(UInt32(h.kind));
    mItem->SetScale(h.scale);
    mItem->SetTransration(Widen(h.translation));
    mItem->SetCameraEye(Widen(h.cameraEye));
    mItem->SetCameraChaseEye(Widen(h.chaseEye));
    mItem->SetRotate(h.rotateX, h.rotateY);
    mItem->SetSpeedometer(Widen(h.speedometer));
    mItem->SetSpeedometerType(h.speedometerType);
    mItem->SetSpeedometerRotate(h.speedometerRotate);
    mItem->SetSpeedometerColor(h.speedometerColor);
    mItem->SetItemInfoFlg(h.itemInfoFlg);
    mItem->SetRailInfoFlg(h.railInfoFlg);
    mItem->SetControlInfoFlg(h.controlInfoFlg);
    mItem->SetLightFlg(h.lightFlg);
    mItem->SetSmoke(Widen(h.smoke));
    for (SInt32 light = 0; light < C3DItemObject::kLightCount; ++light) {
        // One bit per light: a value of 2 makes light 1 double and leaves light 0 single.
        mItem->SetLightDouble(light, (h.lightDoubleFlg & (1u << light)) != 0);
        mItem->SetLight(light, Widen(h.lightPosition[light]));
        mItem->SetLightBeamColor(light, h.lightBeamColor[light]);
        // The file keeps no cover colour: its bytes are reserved zeros.
        mItem->SetLightCoverColor(light, 0);
        mItem->SetLightScale(light, h.lightScale[light]);
        mItem->SetLightRotate(light, h.lightRotateA[light], h.lightRotateB[light]);
    }
    mItem->SetWheelObjectInfo(wheel);
    ResetPreview(GetPreview());
    // Called once after all setters, so the controls never show a mix of old and restored values.
    updateControl();
}
