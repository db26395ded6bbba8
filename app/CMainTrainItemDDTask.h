// CMainTrainItemDDTask: the drag of a vehicle icon. It carries the vehicle's id as the
// 'TrnP' flavor, outlined by the icon's bounds in the vehicle's current direction; as
// every editor drag, it scrolls the current grid toward the pointer once it left the window.
#pragma once

#include "windows/CMainItemDDTask.h"

class CMainTrainItemDDTask : public CMainItemDDTask {
public:
    using CMainItemDDTask::CMainItemDDTask;

protected:
    void AddFlavors(DragReference drag) override;
    // For a vehicle icon pane, the bounds of the icon's region centred on the pane; else
    // the pane's frame (local coordinates).
    void GetDragFrame(Rect& frame) override;
};
