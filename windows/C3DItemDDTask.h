// The drag of an item browser's thumbnail: the grid's palette entry, reloaded from the
// dragged item file, as a track piece ('TkTP') or a vehicle ('TrTP') to drop on the layout.
#pragma once

#include "windows/CMainItemDDTask.h"

class C3DItemDDTask : public CMainItemDDTask {
public:
    // Vehicle types travel as vehicle ids, as placed vehicles do.
    static constexpr FlavorType kTrainTypeFlavor = FOUR_CHAR_CODE("TrTP");

    using CMainItemDDTask::CMainItemDDTask;

protected:
    void AddFlavors(DragReference drag) override;
};
