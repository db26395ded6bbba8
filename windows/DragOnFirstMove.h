// A press on a palette cell: the first move of the pressed mouse starts the cell's drag,
// once; the drag takes the rest of the press.
#pragma once

#include "platform/ui/UMouseTracking.h"

template <class Task, class Cell> class DragOnFirstMove : public LMouseTracker {
public:
    DragOnFirstMove(Cell* cell, const EventRecord& press) : mCell(cell), mPress(press) {}

    void MouseMoved(Point, UInt16) override {
        mCell->FocusDraw();
        Task task(mPress, mCell);
        task.DoDrag();
        // This deletes the tracker.
        UMouseTracking::Cancel();
    }

private:
    Cell* mCell;
    EventRecord mPress;
};
