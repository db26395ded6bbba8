// CDocumentRenderer: the walk-through's collision: the walker, an upright cylinder, may not
// touch the track of levels 0 and 1 nor wander far from the layout.
#include "render/CDocumentRenderer.h"

#include "geometry/COpenGLUtil.h"
#include "items3d/C3DObject.h"
#include "model/CTrackItem.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double kWalkerRadius = 0.05;
constexpr double kWalkerHeight = 0.5;
constexpr double kWalkerBelowEye = 0.25;
// A pulled-back eye goes this much further in than the limit asks.
constexpr double kPullBack = 1.1;
// Coordinates this close above 0 become 0.
constexpr double kSnapToZero = 0.0001;
// The walk-through start tries eyes further out up to this row.
constexpr SInt32 kLastStartRow = 109;
constexpr SInt32 kProbeLevels = 2;
// Boxes of scene levels 0 and 1 are whole items; deeper parts and the lines' box (-1) count.
constexpr UInt32 kWholeItemLevels = 1;
constexpr double kStepsPerRadius = 3.0;
constexpr double kSideReach = 2.0;
constexpr double kQuarterTurn = 90.0;

// The cell under a point, truncated toward zero; false far off the grid (no track there).
bool CellOf(double x, double z, double cell, TrackCell& out) {
    const double column = std::trunc(x / cell), row = std::trunc(z / cell);
    constexpr double kFar = TrackCell::kMaxCell + 2.0;
    if (!(std::fabs(column) <= kFar && std::fabs(row) <= kFar)) return false;
    out.column = SInt16(column);
    out.row = SInt16(row);
    return true;
}

double Distance(const vertex& a, const vertex& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z));
}

void SnapToZero(double& v) {
    if (v > 0.0 && v < kSnapToZero) v = 0.0;
}

} // namespace

SInt32 CDocumentRenderer::CheckCameraEye(vertex& eye, vertex& at, bool adjust) {
    return checkCameraEye(eye, at, adjust);
}

double CDocumentRenderer::getCameraBoundingCylinder(const vertex& eye, vertexCylinder& cylinder) {
    cylinder = vertexCylinder{};
    if (viewType == kWalkthroughView) {
        const double w = renderInfo.trackWidth;
        cylinder.radius = kWalkerRadius * w;
        cylinder.height = kWalkerHeight * w;
        cylinder.x = eye.x;
        cylinder.y = eye.y - kWalkerBelowEye * w;
        cylinder.z = eye.z;
    }
    return cylinder.y;
}

SInt32 CDocumentRenderer::collisionTrackBoundingBox(CTrackItem* item, vertexCylinder& cylinder) {
    if (CTrackItem::FindTrackCell(item) == nullptr) return 0;
    vertexBox box;
    cylinder.y = getTrackBoundingBoxDepth(item, box, false);
    C3DObject::MinMaxVertexMap parts;
    item->GetBoundingMinMaxVertexMap(renderInfo.trackWidth, parts);
    std::multimap<UInt32, C3DObject::MinMaxVertex> ordered;
    for (const auto& [level, part] : parts)
        if (UInt32(level) > kWholeItemLevels) ordered.emplace(UInt32(level), part);
    for (const auto& [level, part] : ordered) {
        COpenGLUtil::convertMinMaxVertex2VertexBox(part.min, part.max, box);
        if (COpenGLUtil::calc_collision(box, cylinder)) return 1;
    }
    return 0;
}

// An eye pulled back inside the limit is judged by the probes like any other, so the key
// handling stores it when it is free.
SInt32 CDocumentRenderer::checkCameraEye(vertex& eye, vertex& at, bool adjust) {
    const RenderInfo& r = renderInfo;
    const double distance = Distance(eye, r.baseCenter);
    if (distance > eyeRadiusLimit) {
        if (!adjust) return 0;
        double px = eye.x, pz = eye.z;
        COpenGLUtil::calc_distance(eye.x, eye.z, r.baseCenter.x, r.baseCenter.z,
                                   kPullBack * (distance - eyeRadiusLimit), px, pz, 0.0);
        at.x += px - eye.x;
        at.z += pz - eye.z;
        eye.x = px;
        eye.z = pz;
        SnapToZero(eye.x);
        SnapToZero(eye.y);
        SnapToZero(eye.z);
    }
    vertexCylinder cylinder;
    getCameraBoundingCylinder(eye, cylinder);
    TrackCell center;
    if (!CellOf(eye.x, eye.z, r.trackWidth, center))
        return std::isfinite(eye.x) && std::isfinite(eye.z) ? 1 : 0; // no track out there
    for (SInt32 dr = -1; dr <= 1; ++dr)
        for (SInt32 dc = -1; dc <= 1; ++dc)
            for (SInt32 level = 0; level < kProbeLevels; ++level) {
                TrackCell cell;
                cell.column = SInt16(center.column + dc);
                cell.row = SInt16(center.row + dr);
                CTrackItem* item = CTrackItem::FindTrackCell(level, cell);
                if (item == nullptr) continue;
                vertexCylinder probe = cylinder;
                if (collisionTrackBoundingBox(item, probe) != 0) return 0;
            }
    return 1;
}

// The walk-through starts off the track: the stored eye, or the first free place further
// out along z.
SInt32 CDocumentRenderer::checkCameraEye() {
    if (viewType != kWalkthroughView) return 1;
    vertex eye = cameraInfo.eye, at = cameraInfo.at;
    if (checkCameraEye(eye, at, false) != 0) return 1;
    for (SInt32 n = GetRow(); n <= kLastStartRow; ++n) {
        vertex tryEye = cameraInfo.eye, tryAt = cameraInfo.at;
        tryEye.z = n * renderInfo.trackWidth;
        if (checkCameraEye(tryEye, tryAt, false) != 0) {
            cameraInfo.eye = tryEye;
            return 1;
        }
    }
    return 0;
}

CTrackItem* CDocumentRenderer::convertCoordinates2TrackItem(double x, double z, SInt32 level) {
    TrackCell cell;
    if (!CellOf(x, z, renderInfo.trackWidth, cell)) return nullptr;
    return CTrackItem::FindTrackCell(level, cell);
}

// Steps of three walker radii from the third on, each with two points beside the path.
SInt32 CDocumentRenderer::checkTranslateCameraEye(const vertex& from, const vertex& to) {
    vertexCylinder walker;
    getCameraBoundingCylinder(from, walker);
    const double radius = walker.radius;
    const double step = kStepsPerRadius * radius;
    if (!(step > 0.0)) return 1; // no walker to move
    const double steps = Distance(from, to) / step + 1.0;
    if (!std::isfinite(steps)) return 1;
    const SInt32 n = SInt32(std::min(steps, double(1 << 20)));
    std::multimap<CTrackItem*, vertex> found;
    for (SInt32 k = 2; k <= n; ++k) {
        vertex p[3] = {};
        COpenGLUtil::calc_distance(from.x, from.z, to.x, to.z, k * step, p[0].x, p[0].z, 0.0);
        COpenGLUtil::calc_distance(p[0].x, p[0].z, to.x, to.z, kSideReach * radius, p[1].x, p[1].z,
                                   kQuarterTurn);
        COpenGLUtil::calc_distance(p[0].x, p[0].z, to.x, to.z, kSideReach * radius, p[2].x, p[2].z,
                                   -kQuarterTurn);
        for (SInt32 level = 0; level < kProbeLevels; ++level)
            for (const vertex& point : p)
                if (CTrackItem* item = convertCoordinates2TrackItem(point.x, point.z, level))
                    found.emplace(item, point);
    }
    for (const auto& [item, point] : found) {
        vertexCylinder cylinder;
        getCameraBoundingCylinder(point, cylinder);
        vertexBox box;
        cylinder.y = getTrackBoundingBoxDepth(item, box, false);
        if (COpenGLUtil::calc_collision(box, cylinder)) return 0;
    }
    return 1;
}
