// CMainTrainItemDDTask: the drag of a vehicle icon. It carries the vehicle's id as the
// 'TrnP' flavor, outlined by the icon's bounds in the vehicle's current direction, and
// scrolls the current grid view toward the pointer once the drag has left the window.
#pragma once

#include "platform/ui/LDragTask.h"

class LPane;

class CMainTrainItemDDTask : public LDragTask {
public:
    CMainTrainItemDDTask(const EventRecord& mouseDown, LPane* pane);

    // The drag's outline in port coordinates: for a vehicle icon pane, the bounds of the
    // icon's region centred on the pane; else the pane's frame.
    static void GetDragFrame(LPane* pane, Rect& frame);

protected:
    void AddFlavors(DragReference drag) override;
    void MakeDragRegion(DragReference drag, RgnHandle region) override;

private:
    LPane* mPane;
};
