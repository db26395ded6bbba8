// Drop areas: registration, acceptance, marking and receiving.
#include "platform/ui/LDragAndDrop.h"

#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/Rects.h"
#include "platform/ui/DragSession.h"
#include "platform/ui/DropAreaIndex.h"
#include "platform/ui/LWindow.h"

namespace {
// Makes a pane a drop area from construction to destruction and gives the default answers to a
// drag. EnterDropArea marks the pane if the whole drag is acceptable and records that in mHilited,
// which LeaveDropArea uses to undo the mark. DoDragReceive hands over the items one by one.
constexpr SInt16 kHiliteWidth = 2;
}

// The serial number is set before Add, so the index can already order the area by it.
LDragAndDrop::LDragAndDrop(LPane* pane) : mPane(pane), mSerial(DropAreaIndex::NextSerial()) {
    DropAreaIndex::Add(this);
}

LDragAndDrop::~LDragAndDrop() {
    DropAreaIndex::Remove(this);
    UDragSession::ForgetArea(this);
}

Boolean LDragAndDrop::PointInDropArea(Point portPoint) {
    Rect revealed;
    return mPane != nullptr && mPane->IsVisible() && mPane->CalcRevealedRect(revealed) &&
           PtInRect(portPoint, &revealed);
}

Boolean LDragAndDrop::DragIsAcceptable(DragReference drag) {
    UInt16 count = 0;
    // A drag without items would pass the loop below unchallenged, so it is refused here.
    if (CountDragItems(drag, &count) != noErr || count == 0) return false;
    // Drag Manager item indexes start at 1, hence the bounds.
    for (UInt16 index = 1; index <= count; ++index) {
        ItemReference item = 0;
        if (GetDragItemReferenceNumber(drag, index, &item) != noErr || !ItemIsAcceptable(drag, item)) return false;
    }
    return true;
}

void LDragAndDrop::EnterDropArea(DragReference drag, Boolean) {
    if (DragIsAcceptable(drag)) {
        HiliteDropArea(drag);
        mHilited = true;
    }
}

void LDragAndDrop::LeaveDropArea(DragReference drag) {
    // An area that refused the drag was not marked and needs no redraw.
    if (mHilited) UnhiliteDropArea(drag);
    mHilited = false;
}

void LDragAndDrop::HiliteDropArea(DragReference) {
    LWindow* window = mPane != nullptr ? mPane->GetWindow() : nullptr;
    Rect frame;
    // The focus comes last, so the port is left alone when there is no window or frame to draw.
    if (window == nullptr || !mPane->CalcLocalFrameRect(frame) || !mPane->FocusDraw()) return;
    PenState pen;
    RGBColor foreColor;
    // The pen and colour belong to the port, which other drawing uses too; both are put back after
    // the frame.
    GetPenState(&pen);
    GetForeColor(&foreColor);
    RGBColor hilite;
    GetDragHiliteColor(window, &hilite);
    RGBForeColor(&hilite);
    PenNormal();
    PenSize(kHiliteWidth, kHiliteWidth);
    FrameRect(&frame);
    SetPenState(&pen);
    RGBForeColor(&foreColor);
    window->FlushPortBuffer();
}

void LDragAndDrop::UnhiliteDropArea(DragReference) {
    if (mPane != nullptr) mPane->Draw(nullptr);
}

void LDragAndDrop::DoDragReceive(DragReference drag) {
    DragAttributes attributes = 0;
    GetDragAttributes(drag, &attributes);
    UInt16 count = 0;
    CountDragItems(drag, &count);
    for (UInt16 index = 1; index <= count; ++index) {
        ItemReference item = 0;
        // Items are tested singly again: one that is refused or cannot be looked up is skipped,
        // and the rest still arrive.
        if (GetDragItemReferenceNumber(drag, index, &item) != noErr || !ItemIsAcceptable(drag, item)) continue;
        // The bounds handed over are an empty rectangle, not the item's place.
        Rect itemBounds{};
        ReceiveDragItem(drag, attributes, item, itemBounds);
    }
}
