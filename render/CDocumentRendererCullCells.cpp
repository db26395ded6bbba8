// CDocumentRenderer: the packed per-cell data the culling walks every frame: each non-empty
// cell's reference point, tunnel mouth flag, raised box and its culling cylinder, gathered
// once from the cells and gathered anew when a cell's box cache is emptied or cells are
// made or deleted.
#include "render/CDocumentRenderer.h"

#include "model/CTrackItem.h"

namespace {

constexpr double kHalf = 0.5;

} // namespace

void CDocumentRenderer::refreshCullCells() {
    const UInt64 changes = CTrackItem::GetTrackCellChangeCount();
    if (cullCellsValid && changes == cullCellsChanges) return;
    cullCells.clear();
    cullBoxes.clear();
    const double w = renderInfo.trackWidth;
    const double h = renderInfo.trackHeight;
    CTrackItem::BoolRect sides;
    vertexBox box;
    for (SInt32 level = 0; level < CTrackItem::kLevelCount; ++level) {
        // The cell maps hold live items only: a deleted item leaves its map.
        for (const auto& entry : *CTrackItem::GetTrackCellMap(level)) {
            CTrackItem* item = entry.second;
            if (item->IsEmpty()) continue;
            const TrackCell cell = item->GetTrackCell();
            CullCell packed;
            packed.reference = {(cell.column + kHalf) * w, level * h, (cell.row + kHalf) * w};
            packed.item = item;
            packed.tunnelMouth = item->IsTunnelThresholdTrack(sides);
            packed.index = UInt32(cullCells.size());
            trackBoxOf(item, box, true);
            packed.cylinder = Frustum::MakeBoxCylinder(box, false);
            cullCells.push_back(packed);
            cullBoxes.push_back(box);
        }
    }
    cullCellsValid = true;
    cullCellsChanges = changes;
}

void CDocumentRenderer::forgetCullCells() {
    if (sCDocumentRenderer != nullptr) sCDocumentRenderer->cullCellsValid = false;
}
