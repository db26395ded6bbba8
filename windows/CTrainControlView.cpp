// The train list and its rows: built from the parsed row layout, each row acting on its
// train's first locomotive, looked up by id before every use.
#include "windows/CTrainControlView.h"

#include "model/CTrainControler.h"
#include "platform/Errors.h"
#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/Rects.h"
#include "platform/ui/LRangeControls.h"
#include "util/Misc.h"
#include "util/image/OffscreenImages.h"
#include "util/image/RectFunctions.h"
#include "windows/CEditorHook.h"

#include <algorithm>

namespace {

// The row layout, read and parsed once.
const UReanimator::ParsedLayout* RowLayout() {
    // The static is initialised on the first call only, so a null result is kept too and the file
    // is not parsed again. The shared pointer lives as long as the program, which keeps the raw
    // pointer handed out below valid.
    static std::shared_ptr<const UReanimator::ParsedLayout> sLayout =
        UReanimator::ParseLayoutFile(CTrainControlView::kRowLayoutID);
    return sLayout.get();
}

} // namespace

// --- The list -----------------------------------------------------------------------------

CTrainControlView::CTrainControlView(LStream* stream) : LView(stream) {}

void CTrainControlView::createTrainItemView() {
    // Old rows go first: this also sets the row count back to 0, from which positions and pane IDs
    // are counted below.
    disposeTrainItemView();
    std::vector<CTrainItem*> trains;
    CTrainControler::GetLocomotiveTrainList(trains);
    SDimension16 frame;
    GetFrameSize(frame);
    // The image is sized for the whole list before rows are placed in it: 4 trains at 25 pixels
    // give a height of 100.
    ResizeImageTo(frame.width, SInt32(kRowHeight) * SInt32(trains.size()), false);
    SetScrollUnit(SPoint32{kRowHeight, kRowHeight});
    const UReanimator::ParsedLayout* layout = RowLayout();
    for (CTrainItem* vehicle : trains) {
        if (vehicle == nullptr) continue;
        CTrainControlItemView* row = layout != nullptr ? CTrainControlItemView::Create(*layout, this) : nullptr;
        // The reanimator has said why; the list stays short rather than failing the loop.
        if (row == nullptr) break;
        // The count before the increment gives the position, the count after it the pane ID: the
        // first row stands at 0 with class_ID + 1, the third at 50 with class_ID + 3.
        row->PlaceInSuperImageAt(0, SInt32(mRowCount) * kRowHeight, false);
        ++mRowCount;
        row->SetPaneID(CTrainControlItemView::class_ID + mRowCount);
        row->Show();
        // This comes after SetPaneID, because it ends in update(), which derives the row's
        // displayed number from the pane ID.
        row->SetTrainItem(vehicle);
    }
    ScrollImageTo(0, 0, false);
}

void CTrainControlView::updateTrainItemView() {
    std::vector<CTrainItem*> trains;
    CTrainControler::GetLocomotiveTrainList(trains);
    // With an unchanged count the existing rows are kept and given the trains again in order, so
    // pane IDs and the scroll position stay; a rebuild scrolls back to the top.
    if (mRowCount != SInt32(trains.size())) {
        createTrainItemView();
    } else {
        auto next = trains.begin();
        // The loop walks a copy of the sub-pane list, so a change to the list while a row updates
        // cannot invalidate the iteration.
        for (LPane* pane : std::vector<LPane*>(GetSubPanes())) {
            if (next == trains.end()) break;
            if (auto* row = dynamic_cast<CTrainControlItemView*>(pane)) row->SetTrainItem(*next++);
        }
    }
    Refresh();
}

void CTrainControlView::disposeTrainItemView() {
    DeleteAllSubPanes();
    mRowCount = 0;
}

// --- A row --------------------------------------------------------------------------------

CTrainControlItemView::CTrainControlItemView(LStream* stream) : LView(stream) {}

CTrainControlItemView* CTrainControlItemView::Create(const UReanimator::ParsedLayout& layout, LView* list) {
    auto* row = new CTrainControlItemView();
    SDimension16 frame;
    list->GetFrameSize(frame);
    row->ResizeFrameTo(frame.width, CTrainControlView::kRowHeight, false);
    row->PutInside(list);
    if (!UReanimator::BuildPanesInto(layout, row)) {
        delete row;
        return nullptr;
    }
    // The row is made by hand instead of from a stream, so this is called explicitly, and only
    // once the layout's controls exist to be linked.
    row->FinishCreateSelf();
    return row;
}

void CTrainControlItemView::FinishCreateSelf() {
    UReanimator::LinkListenerToControls(this, this);
}

void CTrainControlItemView::SetTrainItem(CTrainItem* vehicle) {
    // The row keeps the id, not the pointer, so a vehicle deleted in the meantime is noticed at
    // the next lookup instead of being dereferenced. 0 stands for no vehicle.
    mVehicle = vehicle != nullptr ? vehicle->GetId() : 0;
    update();
}

CTrainItem* CTrainControlItemView::isValidate() {
    CTrainControler* controler = CTrainControler::GetCTrainControler();
    CTrainItem* vehicle = CTrainItem::FindCTrainItem(mVehicle);
    if (vehicle == nullptr || controler == nullptr) {
        // A missing controller alone does not clear the id, so the row finds its vehicle again
        // once there is a controller.
        if (vehicle == nullptr) mVehicle = 0;
        return nullptr;
    }
    const std::vector<CTrainItem*>& all = controler->GetCTrainItemList();
    // Existing is not enough: a vehicle outside the controller's list counts as gone, and the row
    // forgets it.
    if (std::find(all.begin(), all.end(), vehicle) != all.end()) return vehicle;
    mVehicle = 0;
    return nullptr;
}

void CTrainControlItemView::update() {
    CTrainItem* vehicle = isValidate();
    if (vehicle == nullptr) return;
    // Setting a control's value can broadcast a message; while the row does not listen, showing
    // the state cannot turn into a command to the train.
    StopListening();
    Misc::SetDescriptor(this, kNumberPane, SInt32(GetPaneID() - class_ID));
    Misc::SetValue(this, kCameraPane, vehicle->IsCameraTrain() ? 1 : 0);
    Misc::SetValue(this, kReversePane, vehicle->IsReverse() ? 1 : 0);
    Misc::SetValue(this, kStopPane, vehicle->IsRunning() ? 0 : 1);
    if (auto* slider = dynamic_cast<LSlider*>(FindPaneByID(kSpeedPane))) {
        slider->SetValue(SInt32(vehicle->GetSpeedMax() * (slider->GetMaxValue() - slider->GetMinValue())));
    }
    if (LView* list = GetSuperView()) list->Refresh();
    StartListening();
}

void CTrainControlItemView::ListenToMessage(MessageT message, void* param) {
    CTrainItem* vehicle = isValidate();
    auto* list = dynamic_cast<CTrainControlView*>(GetSuperView());
    if (vehicle == nullptr || list == nullptr) return;
    // Messages sent while the command is carried out must not re-enter this method. Every case
    // leaves by break, so listening is resumed below.
    StopListening();
    // The layout file keeps each vehicle's direction and speed limit, not whether it runs
    // nor which one the camera follows: closing the layout asks to save only the former.
    switch (message) {
    case kReversePane:
        vehicle->Reverse(true, true);
        CEditorHook::Get().ChangeDocument();
        break;
    case kReverseOnlyPane:
        vehicle->Reverse(true, false);
        CEditorHook::Get().ChangeDocument();
        break;
    case kCameraPane:
        // With a single row the camera stays as it is, and update() below sets the check box back
        // to the vehicle's real state.
        if (list->GetTrainCount() > 1) CTrainItem::SetCameraTrain(vehicle);
        break;
    case kSpeedPane:
        if (auto* slider = dynamic_cast<LSlider*>(list->FindPaneByID(kSpeedPane));
            slider != nullptr && param != nullptr && slider->GetMaxValue() > slider->GetMinValue()) {
            const SInt32 value = *static_cast<SInt32*>(param);
            const double before = vehicle->GetSpeedMax();
            // The slider's position becomes a fraction of its range: 25 on a slider from 0 to 100
            // gives 0.25. The check above for a maximum greater than the minimum prevents a
            // division by zero.
            vehicle->SetSpeedMax(double(value - slider->GetMinValue()) /
                                 double(slider->GetMaxValue() - slider->GetMinValue()));
            // The limit is read back and compared, so a message that leaves it as it was does not
            // mark the document changed.
            if (vehicle->GetSpeedMax() != before) CEditorHook::Get().ChangeDocument();
        }
        break;
    case kStopPane:
        if (vehicle->IsRunning())
            vehicle->Stop();
        else
            vehicle->Start();
        break;
    default:
        break;
    }
    StartListening();
    update();
    // Other rows may need new values too, such as the one that loses the camera. If the number of
    // trains has changed this deletes the row itself, so it must stay the last step and no member
    // may be touched after it.
    list->updateTrainItemView();
}

void CTrainControlItemView::DrawSelf() {
    CTrainItem* vehicle = isValidate();
    if (vehicle == nullptr) return;
    GWorldPtr icon = CEditorHook::Get().GetTrainIcon(vehicle);
    // Focusing comes before GetPort, so that the port fetched below is the one this row draws in.
    if (icon == nullptr || !FocusDraw()) return;
    GrafPtr port = nullptr;
    GetPort(&port);
    Rect source;
    GetPortBounds(icon, &source);
    Rect frame;
    CalcLocalFrameRect(frame);
    const Rect square{0, 0, kIconSide, kIconSide};
    Rect destination = GetFitRect(source, square);
    // Moves the fitted rectangle so that its top left corner, not its centre, lies at the icon
    // position: with frame.left 0 and destination.left 3 the shift is 19, which puts the left edge
    // at 22.
    OffsetRect(&destination, SInt16(frame.left + kIconLeft - destination.left),
               SInt16(frame.top + kIconTop - destination.top));
    // The pixels must stay locked while CopyBits reads them; if the lock fails the row is left
    // without an icon.
    if (LockOP(icon)) {
        CopyBits(GetPortBitMapForCopyBits(icon), GetPortBitMapForCopyBits(port), &source, &destination, srcCopy,
                 nullptr);
        UnLockOP(icon);
    }
}
