// CDocumentRenderer: the boxes of track cells raised onto the ground, for culling and the
// walk-through collision; computed once per cell and flag, then read from the cell's cache.
#include "render/CDocumentRenderer.h"

#include "items3d/C3DItemObject.h"
#include "model/CTrackItem.h"
#include "model/CTrackStructureItem.h"

namespace {

// A tunnel's box is at least this part of a ground cell high, and this much narrower on
// each side, so that it stays inside its hill.
constexpr double kTunnelMinHeight = 0.995;
constexpr double kTunnelInset = 0.015;
constexpr int kBottomCorners = 4;
// Structures of these kinds lay a straight rail under themselves and stand on its height.
constexpr SInt32 kRailStructureKinds[] = {1, 2};

// Moves a coordinate at the box's low side in, at its high side in the other way.
double Inset(double v, double low, double high, double inset) {
    if (v == low) return low + inset;
    if (v == high) return high - inset;
    return v;
}

bool LaysRail(CTrackItem* item) {
    CTrackStructureItem* structure = item->GetCTrackStructureItem();
    C3DItemObject* object = structure != nullptr ? structure->GetC3DItemObject() : nullptr;
    if (object == nullptr) return false;
    const SInt32 kind = object->GetItemObjectType();
    for (SInt32 railKind : kRailStructureKinds)
        if (kind == railKind) return true;
    return false;
}

} // namespace

double CDocumentRenderer::GetTrackBoundingBoxDepth(CTrackItem* item, vertexBox& box,
                                                   bool withLines) {
    return getTrackBoundingBoxDepth(item, box, withLines);
}

double CDocumentRenderer::getTrackBoundingBoxDepth(CTrackItem* item, vertexBox& box,
                                                   bool withLines) {
    if (CTrackItem::FindTrackCell(item) == nullptr) return 0.0;
    return trackBoxOf(item, box, withLines);
}

double CDocumentRenderer::trackBoxOf(CTrackItem* item, vertexBox& box, bool withLines) {
    double depth = 0.0;
    if (item->GetBoundingBoxDepth(depth, box, withLines)) return depth;
    depth = calcTrackBoundingBoxDepth(item, box, withLines);
    item->SetBoundingBoxDepth(depth, box, withLines);
    return depth;
}

double CDocumentRenderer::calcTrackBoundingBoxDepth(CTrackItem* item, vertexBox& box,
                                                    bool withLines) {
    const RenderInfo& r = renderInfo;
    if (CTrackItem::FindTrackCell(item) == nullptr ||
        !item->GetBoundingBox(r.trackWidth, r.trackHeight, box, withLines))
        return 0.0;
    if (item->IsTunnelTrack()) {
        fitTunnelBox(box);
        return 0.0;
    }
    if (item->HasElevatedTrackBridgeStand() != nullptr) return 0.0;
    double depth = getLandscapeDepth(kBottomCorners, box.corner);
    if (depth < 0.0 && item->GetLineCount() > 0) depth = 0.0;
    LineItem* line = item->GetLineItem(0, LineItem::kLineNone);
    if (line != nullptr && LaysRail(item))
        depth =
            item->CalcPointDepth(line, SInt32(line->GetPtList().size() / 2), false) * r.trackHeight;
    for (vertex& corner : box.corner)
        corner.y += depth;
    return depth;
}

// At least one ground cell high, and a little narrower in plan than the cell.
void CDocumentRenderer::fitTunnelBox(vertexBox& box) const {
    const double cell = renderInfo.landscapeCellSize;
    for (int i = 0; i < kBottomCorners; ++i) {
        vertex& top = box[i + kBottomCorners];
        if (top.y - box[i].y < cell) top.y = box[i].y + kTunnelMinHeight * cell;
    }
    const double inset = kTunnelInset * cell;
    const double minX = box[4].x, maxX = box[6].x, minZ = box[4].z, maxZ = box[6].z;
    for (vertex& corner : box.corner) {
        corner.x = Inset(corner.x, minX, maxX, inset);
        corner.z = Inset(corner.z, minZ, maxZ, inset);
    }
}
