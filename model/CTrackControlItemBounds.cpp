// CTrackControlItem: the boxes of controls in world units, about the cell's centre on the
// ground, for the renderer's culling and the head lights.
#include "model/CTrackControlItem.h"

#include "items3d/C3DItemObject.h"
#include "model/CTrackItem.h"

namespace {

// Cell units across a cell.
constexpr double kCellUnits = 40.0;
// A signal's post: a square of this half side (in cells) about the cell's corner, one
// level high.
constexpr double kSignalHalfSide = 0.1;
constexpr double kLevelHeightPerCell = 1.2;
// A bridge stand's column runs from this far in from the cell's corner to the next value.
constexpr double kStandNear = 0.75;
constexpr double kStandFar = 0.25;
// A raised stand stops this far (in cells) under its track.
constexpr double kStandGap = 0.1;
constexpr double kHalf = 0.5;

} // namespace

void CTrackControlItem::Set3DItemObjectName(char const* name) {
    if (name != nullptr) mName = name;
}

bool CTrackControlItem::GetBoundingBox(double scale, vertex& min, vertex& max) const {
    min = max = vertex{};
    if (!mName.empty()) {
        C3DItemObject* item = C3DItemObject::FindC3DItemObjectName(mName.c_str());
        return item != nullptr && item->GetBoundingBox(scale, min, max);
    }
    if (mType == kSignal) {
        const double corner = -kHalf * scale;
        const double half = kSignalHalfSide * scale;
        min = {corner - half, 0.0, corner - half};
        max = {corner + half, kLevelHeightPerCell * scale, corner + half};
        return true;
    }
    if (mType == kBridgeStand || IsBridgeStandVariant(mType))
        return getBridgeStandBoundingBox(scale, min, max);
    return false;
}

bool CTrackControlItem::getBridgeStandBoundingBox(double scale, vertex& min, vertex& max) const {
    min = max = vertex{};
    if (mType != kBridgeStand && !IsBridgeStandVariant(mType)) return false;
    const CTrackItem* owner = GetCTrackItem();
    if (owner == nullptr) return false;
    LineItem* line = owner->GetLineItem(0, LineItem::kLineNone);
    if (line == nullptr) return false;
    if (owner->GetElevatedTrackDepth() == CTrackItem::kMaxElevatedDepth) return true;
    double x = 0.0, z = 0.0, h = 0.0;
    const std::vector<Pt>& points = line->GetPtList();
    if (!points.empty()) {
        const SInt32 middle = SInt32(points.size() / 2);
        const double depth = owner->CalcPointDepth(line, middle, false);
        h = depth * scale * kLevelHeightPerCell;
        if (depth > 0.0) h -= kStandGap * scale;
        x = scale * points[middle].x / kCellUnits;
        z = scale * points[middle].y / kCellUnits;
    }
    min = {x - kStandNear * scale, 0.0, z - kStandNear * scale};
    max = {x - kStandFar * scale, h, z - kStandFar * scale};
    return true;
}
