// The estimated polygon count of one track cell, for the layout information dialog: its
// structure and controls count twice, each line by its shape (twice above the ground).
#include "app/CMainTrackView.h"

#include "items3d/C3DItemObject.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/CTrackStructureItem.h"
#include "model/LineItem.h"

namespace {

constexpr SInt32 kBuiltinStructure1Polygons = 48;
constexpr SInt32 kBuiltinStructure2Polygons = 338;
// A structure or control drawn as a 3D item counts both faces of its polygons.
constexpr SInt32 kItemFaces = 2;

// The polygons of a 3D item by name: the second count of its geometry; 0 when unknown.
SInt32 ItemPolygons(C3DItemObject* item) {
    if (item == nullptr) return 0;
    SInt32 vertices = 0;
    SInt32 polygons = 0;
    item->Get3DInfo(vertices, polygons);
    return polygons;
}

SInt32 StructurePolygons(CTrackStructureItem* structure) {
    if (structure == nullptr) return 0;
    switch (structure->GetStructureType()) {
    case CTrackStructureItem::kStructureBuiltin1: return kBuiltinStructure1Polygons;
    case CTrackStructureItem::kStructureBuiltin2: return kBuiltinStructure2Polygons;
    case CTrackStructureItem::kStructure3DItem: return ItemPolygons(structure->GetC3DItemObject());
    default: return 0;
    }
}

SInt32 LinePolygons(eRailType shape) {
    switch (shape) {
    case kRailStraight: return 44;
    case kRailQuarterCurve: return 108;
    case kRailLongCurve: return 116;
    case kRailCornerArc: return 60;
    case kRailSideCurve: return 100;
    case kRailDiagonal: return 56;
    default: return 0;
    }
}

} // namespace

SInt32 CMainTrackView::GetPolygonCount(CTrackItem* item) {
    if (item == nullptr) return 0;
    SInt32 count = kItemFaces * StructurePolygons(item->GetCTrackStructureItem());
    for (const auto& entry : *item->GetCTrackControlItem()) {
        const char* name = entry.second->Get3DItemObjectName();
        if (name != nullptr && name[0] != '\0') {
            count += kItemFaces * ItemPolygons(C3DItemObject::FindC3DItemObjectName(name));
        }
    }
    // Lines above the ground count twice.
    const SInt32 lineCopies = item->GetLevel() > 0 ? 2 : 1;
    if (const std::vector<LineItem*>* lines = item->GetLineItemList()) {
        for (const LineItem* line : *lines) {
            RailInfo info;
            count += lineCopies * LinePolygons(CTrackItem::GetRailInfo(line->GetPtList(), info));
        }
    }
    return count;
}
