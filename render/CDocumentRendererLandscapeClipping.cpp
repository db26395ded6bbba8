// CDocumentRenderer: whether raised ground stands between the eye and a box or a point. The
// test stays behind sUseLandscapeClipping, which is off: the culling never hides anything
// by it, and the clipping columns are computed only when it is asked directly.
#include "render/CDocumentRenderer.h"

#include "geometry/COpenGLUtil.h"
#include "model/CTrackItem.h"
#include "model/TrackCell.h"

#include <algorithm>
#include <cmath>

bool CDocumentRenderer::sUseLandscapeClipping = false;

namespace {

constexpr int kBottomCorners = 4;
// Heights along the box's vertical axis that must also be hidden, as parts of its height.
constexpr double kAxisLowPart = 0.125;
// Grid lines walked along one axis at most, however far apart eye and point are.
constexpr double kMaxGridLines = 100000.0;

TrackCell CellAt(SInt32 column, SInt32 row) {
    TrackCell cell;
    cell.column = SInt16(column);
    cell.row = SInt16(row);
    return cell;
}

bool HasDiagonal(SInt32 column, SInt32 row) {
    if (column < 0 || row < 0 || column > TrackCell::kMaxCell || row > TrackCell::kMaxCell)
        return false;
    const TrackCell cell = CellAt(column, row);
    CTrackItem* ground = CTrackItem::FindTrackCell(0, cell);
    if (ground != nullptr && ground->HasDiagonalTrack()) return true;
    CTrackItem* first = CTrackItem::FindTrackCell(1, cell);
    return first != nullptr && first->HasDiagonalTrack();
}

} // namespace

SInt32 CDocumentRenderer::calcLandscapeClipping(const vertex& eye, const vertexBox& box) {
    if (!sUseLandscapeClipping) return 0;
    for (int i = 0; i < kBottomCorners; ++i) {
        if (calcLandscapeClipping(eye, box[i]) == 0) return 0;
        if (calcLandscapeClipping(eye, box[i + kBottomCorners]) == 0) return 0;
    }
    const double x = box[0].x + (box[2].x - box[0].x) / 2.0;
    const double z = box[0].z + (box[2].z - box[0].z) / 2.0;
    const double rise = box[4].y - box[0].y;
    for (double y : {box[0].y, box[0].y + rise * kAxisLowPart, box[4].y})
        if (calcLandscapeClipping(eye, vertex{x, y, z}) == 0) return 0;
    return 1;
}

// The cells the segment crosses, nearest first, each tested against its clipping column.
SInt32 CDocumentRenderer::calcLandscapeClipping(const vertex& eye, const vertex& point) {
    const RenderInfo& r = renderInfo;
    if (!(r.trackWidth > 0.0)) return 0;
    const double maxColumn = r.baseWidth / r.trackWidth;
    const double maxRow = r.baseDepth / r.trackWidth;
    std::multimap<double, TrackCell> crossed;
    const auto consider = [&](double column, double row) {
        if (!(column >= 0.0 && column <= maxColumn && row >= 0.0 && row <= maxRow)) return;
        const TrackCell cell = CellAt(SInt32(column), SInt32(row));
        vertexBox box;
        if (calcLandscapeClippingBoundingBox(cell, box) <= 0.0) return;
        const double dx = cell.column * r.trackWidth + 0.5 * r.trackWidth - eye.x;
        const double dz = cell.row * r.trackWidth + 0.5 * r.trackWidth - eye.z;
        crossed.emplace(std::sqrt(dx * dx + dz * dz), cell);
    };
    // The k-th grid line met along one axis, with the other coordinate where the segment
    // meets it.
    const auto walk = [&](double from, double to, double fromOther, double toOther, bool alongX) {
        const double s = to - from > 0.0 ? 1.0 : -1.0;
        const double span = std::fabs(to - from) / r.trackWidth;
        if (!std::isfinite(span)) return;
        const SInt32 n = SInt32(std::min(span, kMaxGridLines));
        for (SInt32 k = 1; k <= n; ++k) {
            const double a = from + s * k * r.trackWidth;
            const double b = fromOther + (toOther - fromOther) / (to - from) * (a - from);
            const double line = std::trunc(a / r.trackWidth);
            const double other = std::trunc(b / r.trackWidth);
            if (alongX) consider(line, other);
            else consider(other, line);
        }
    };
    walk(eye.x, point.x, eye.z, point.z, true);
    walk(eye.z, point.z, eye.x, point.x, false);
    for (const auto& [distance, cell] : crossed) {
        const BoundingBox& column = boundingBoxMap[cell.Key()];
        if (column.height > 0.0 && COpenGLUtil::calc_cross(eye, point, column.box)) return 1;
    }
    return 0;
}

// The column of ground over the cell that could hide what lies behind it, and its height.
double CDocumentRenderer::calcLandscapeClippingBoundingBox(const TrackCell& cell, vertexBox& box) {
    const auto known = boundingBoxMap.find(cell.Key());
    if (known != boundingBoxMap.end()) {
        box = known->second.box;
        return known->second.height;
    }
    const double lift = renderInfo.landscapeCellSize;
    CTrackItem* ground = CTrackItem::FindTrackCell(0, cell);
    CTrackItem::BoolRect sides;
    if (ground != nullptr &&
        (ground->IsTunnelHallTrack(sides) || ground->IsTunnelThresholdTrack(sides))) {
        boundingBoxMap[cell.Key()] = BoundingBox{};
        return 0.0;
    }
    const SInt32 c = cell.column, rw = cell.row;
    const bool diagonal = HasDiagonal(c, rw - 1) || HasDiagonal(c - 1, rw) ||
                          HasDiagonal(c + 1, rw) || HasDiagonal(c, rw + 1);
    const double w = renderInfo.trackWidth;
    COpenGLUtil::convertMinMaxVertex2VertexBox(vertex{c * w, 0.0, rw * w},
                                               vertex{(c + 1) * w, 0.0, (rw + 1) * w}, box);
    box[4].y = getLandscapeTrackOriginDepth(c, rw);
    box[5].y = getLandscapeTrackOriginDepth(c, rw + 1);
    box[6].y = getLandscapeTrackOriginDepth(c + 1, rw + 1);
    box[7].y = getLandscapeTrackOriginDepth(c + 1, rw);
    const auto raiseBottom = [&] {
        for (int i = 0; i < kBottomCorners; ++i) {
            box[i].y = lift;
            box[i + kBottomCorners].y = std::max(box[i + kBottomCorners].y, lift);
        }
    };
    if (ground != nullptr && ground->IsTunnelTrack()) raiseBottom();
    if (diagonal) {
        for (int i = kBottomCorners; i < 2 * kBottomCorners; ++i)
            if (box[i].y < lift) {
                boundingBoxMap[cell.Key()] = BoundingBox{};
                return 0.0;
            }
        raiseBottom();
    }
    double height = 0.0;
    for (int i = 0; i < kBottomCorners; ++i)
        height = std::max(height, box[i + kBottomCorners].y - box[i].y);
    boundingBoxMap[cell.Key()] = BoundingBox{box, height};
    return height;
}

void CDocumentRenderer::calcLandscapeClippingBoundingBox() {
    const RenderInfo& r = renderInfo;
    if (!(r.trackWidth > 0.0)) return;
    vertexBox box;
    for (SInt32 row = 0; row < r.baseDepth / r.trackWidth; ++row)
        for (SInt32 column = 0; column < r.baseWidth / r.trackWidth; ++column)
            calcLandscapeClippingBoundingBox(CellAt(column, row), box);
}
