// CVantorelDocument: preloading the 3D items that the layout's structures and vehicles
// name, so that the first frame finds them in the item caches.
#include "items3d/C3DItemObject.h"
#include "model/CTrackItem.h"
#include "model/CTrackStructureItem.h"
#include "model/CTrainControler.h"
#include "model/CVantorelDocument.h"

void CVantorelDocument::LoadDocumentC3DItemObjectFile() {
    for (SInt32 level = 0; level < CTrackItem::kLevelCount; ++level) {
        const CTrackItem::CellMap* cells = CTrackItem::GetTrackCellMap(level);
        if (cells == nullptr) continue;
        for (const auto& [key, item] : *cells) {
            const CTrackStructureItem* structure = item->GetCTrackStructureItem();
            if (structure != nullptr && *structure->Get3DItemObjectName() != '\0')
                C3DItemObject::FindC3DItemObjectName(structure->Get3DItemObjectName());
        }
    }
    CTrainControler::LoadC3DItemObjects();
}
