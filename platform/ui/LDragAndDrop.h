// A drop area: a mix-in of a pane that takes drags. The drop areas of a window are
// searched from the most recently made to the oldest; the first whose pane shows under
// the pointer and that accepts the drag takes it, so a pane that refuses lets the drag
// fall through to the view below. The area is marked while a drag it accepts is over it.
#pragma once

#include "platform/ui/DragManager.h"

class LPane;

class LDragAndDrop {
public:
    explicit LDragAndDrop(LPane* pane);
    virtual ~LDragAndDrop();
    LDragAndDrop(const LDragAndDrop&) = delete;
    LDragAndDrop& operator=(const LDragAndDrop&) = delete;

    LPane* GetDropPane() const { return mPane; }

    // Whether the port point lies on the shown part of the pane.
    virtual Boolean PointInDropArea(Point portPoint);
    // Whether every item of the drag is acceptable.
    virtual Boolean DragIsAcceptable(DragReference drag);
    virtual Boolean ItemIsAcceptable(DragReference /*drag*/, ItemReference /*item*/) { return false; }

    // The drag came over the area (it marks itself when it accepts it).
    virtual void EnterDropArea(DragReference drag, Boolean dragHasLeftSender);
    virtual void LeaveDropArea(DragReference drag);
    // The pointer moved inside the area.
    virtual void InsideDropArea(DragReference /*drag*/) {}
    // Frames the pane in the drag highlight colour; Unhilite draws it again.
    virtual void HiliteDropArea(DragReference drag);
    virtual void UnhiliteDropArea(DragReference drag);
    // The drop: ReceiveDragItem for each acceptable item.
    virtual void DoDragReceive(DragReference drag);
    virtual void ReceiveDragItem(DragReference /*drag*/, DragAttributes /*attributes*/, ItemReference /*item*/,
                                 Rect& /*itemBounds*/) {}

    Boolean IsHilited() const { return mHilited; }

private:
    friend class DropAreaIndex;
    LPane* mPane;
    UInt64 mSerial;
    bool mHilited = false;
};
