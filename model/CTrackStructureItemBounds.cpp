// CTrackStructureItem: the boxes of structures in world units, about the cell's centre on
// the ground, for the renderer's culling and the head lights.
#include "model/CTrackStructureItem.h"

#include "items3d/C3DItemObject.h"

namespace {

// The first built-in kind: a block a half cell square and a cell high, off the centre
// toward the cell's top-left corner.
constexpr double kBlockHalfSide = 0.25;
constexpr double kBlockCentreX = -1.0 / 3.0;
constexpr double kBlockCentreZ = -1.0 / 5.0;
// The second: a wide block 0.7 of a cell across and 0.75 x 1.25 of a cell high.
constexpr double kWideBlockWidth = 0.7;
constexpr double kWideBlockHeight = 0.75;
constexpr double kWideBlockRoof = 0.25;
constexpr double kHalf = 0.5;
constexpr double kIsEmptySize = 1.0;

} // namespace

bool CTrackStructureItem::IsEmpty() {
    vertex min, max;
    return !GetBoundingBox(kIsEmptySize, min, max);
}

bool CTrackStructureItem::GetBoundingBox(double size, vertex& min, vertex& max) {
    switch (mType) {
    case kStructureBuiltin1: {
        const double a = -(size * kHalf + size * kBlockCentreX);
        const double c = -(size * kHalf + size * kBlockCentreZ);
        const double d = size * kBlockHalfSide;
        min = {a - d, 0.0, c - d};
        max = {a + d, size, c + d};
        return true;
    }
    case kStructureBuiltin2: {
        const double e = size * kWideBlockWidth * -kHalf;
        const double f = size * kHalf + e;
        min = {e - f, 0.0, size * -kHalf};
        max = {size * kWideBlockWidth * kHalf - f,
               size * kWideBlockHeight * kWideBlockRoof + size * kWideBlockHeight, size * kHalf};
        return true;
    }
    case kStructure3DItem: {
        C3DItemObject* item = GetC3DItemObject();
        return item != nullptr && item->GetBoundingBox(size, min, max);
    }
    default:
        return false;
    }
}

bool CTrackStructureItem::GetBoundingBox(double size, C3DObject::MinMaxVertex& box) {
    return GetBoundingBox(size, box.min, box.max);
}

bool CTrackStructureItem::GetBoundingMinMaxVertexMap(double size,
                                                     C3DObject::MinMaxVertexMap& boxes) {
    switch (mType) {
    case kStructureBuiltin1:
    case kStructureBuiltin2:
        return true;
    case kStructure3DItem: {
        C3DItemObject* item = GetC3DItemObject();
        return item != nullptr && item->GetBoundingMinMaxVertexMap(size, boxes);
    }
    default:
        return false;
    }
}

C3DItemObject* CTrackStructureItem::GetC3DItemObject() {
    if (mType != kStructure3DItem) return nullptr;
    return C3DItemObject::FindC3DItemObjectName(mName.c_str());
}
