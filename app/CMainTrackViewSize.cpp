// Resizing a grid view of an existing layout: the vehicles and this level's track outside
// the new size go, everything inside stays where it is.
#include "app/CMainTrackView.h"

#include "app/CMainWindow.h"
#include "items3d/C3DItemObject.h"
#include "model/CTrackItem.h"
#include "model/CTrackItemBoundingBox.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"

#include <vector>

namespace {

bool IsOutside(TrackCell cell, SInt32 columns, SInt32 rows) {
    return cell.column > columns - 1 || cell.row > rows - 1;
}

// Deletes every vehicle standing on a cell outside the size, the last listed first.
void DeleteVehiclesOutside(SInt32 columns, SInt32 rows) {
    CTrainControler* controler = CTrainControler::GetCTrainControler();
    if (controler == nullptr) return;
    std::vector<CTrainItem::Id> doomed;
    const std::vector<CTrainItem*>& vehicles = controler->GetCTrainItemList();
    for (auto vehicle = vehicles.rbegin(); vehicle != vehicles.rend(); ++vehicle) {
        const CTrackItem* item = (*vehicle)->GetCTrackItem();
        if (item != nullptr && IsOutside(item->GetTrackCell(), columns, rows)) doomed.push_back((*vehicle)->GetId());
    }
    controler->DeleteCTrainItems(doomed);
}

} // namespace

void CMainTrackView::ChangeSize(SInt32 columns, SInt32 rows) {
    CMainWindow::CloseViewWindow();
    DeleteVehiclesOutside(columns, rows);
    // This level's track that lay inside the old grid and lies outside the new one goes; the
    // walk over the level's cells costs what the level holds, not the grid's area.
    if (const CTrackItem::CellMap* map = CTrackItem::GetTrackCellMap(mLevel)) {
        std::vector<CTrackItem*> doomed;
        for (const auto& entry : *map) {
            const TrackCell cell = entry.second->GetTrackCell();
            const bool wasInside = cell.column >= 0 && cell.row >= 0 && cell.column < mColumns && cell.row < mRows;
            if (wasInside && IsOutside(cell, columns, rows)) doomed.push_back(entry.second);
        }
        for (CTrackItem* item : doomed) delete item;
    }
    SetGridSize(columns, rows);
    CMainTrainItemInfoView::CreateCMainTrainItemInfoView(this);
    C3DItemObject::DisposeDisplayListC3DItemObject();
    CTrackItem::RecalcLineItemVertexPoint();
    CTrackItemBoundingBox::RecalcAllBoundingBox();
    CTrackItem::RecalcBoundingBoxDepth();
}
