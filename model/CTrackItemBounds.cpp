// CTrackItem: the box of a cell in world units (its structure, controls and lines), the
// part boxes of its structure and controls, and the cache of the box the renderer raises
// onto the ground.
#include "model/CTrackItem.h"

#include "geometry/COpenGLUtil.h"
#include "model/CPaneControlerHook.h"
#include "model/CTrackStructureItem.h"

#include <algorithm>

namespace {

// The running box starts inside out at these bounds; a coordinate left there was unset.
constexpr double kUnset = 100000.0;
// A line's box is this thick (in cells) plus its monorail beam's raise, about its height.
constexpr double kLineThickness = 0.1;
// A diagonal's rails reach past the cell's sides by this factor.
constexpr double kDiagonalWiden = 1.2;
constexpr double kHalf = 0.5;
constexpr SInt32 kControlsKey = -1;

vertex UnsetMin() {
    return {kUnset, kUnset, kUnset};
}

vertex UnsetMax() {
    return {-kUnset, -kUnset, -kUnset};
}

double ClearUnset(double v) {
    return v == kUnset || v == -kUnset ? 0.0 : v;
}

void ClearUnset(vertex& v) {
    v = {ClearUnset(v.x), ClearUnset(v.y), ClearUnset(v.z)};
}

// Turns a point of the cell about its centre by the frame's orientation, mirrors it, and
// moves it from the cell's centre into the world.
struct CellPlacement {
    double angle = 0.0;
    double mirror = 1.0;
    vertex centre;

    void Place(vertex& p) const {
        if (angle != 0.0) COpenGLUtil::calc_rotate(-angle, p.x, p.z, 0.0, 0.0, false);
        if (mirror != 1.0) p.x = -p.x;
        p = {p.x + centre.x, p.y, p.z + centre.z};
    }
};

// The merged boxes of the controls that give one; false when none does.
bool MergeControlBoxes(const CTrackItem::ControlMap& controls, double s, vertex& min, vertex& max) {
    bool found = false;
    for (const auto& entry : controls) {
        vertex cmin = UnsetMin(), cmax = UnsetMax();
        if (entry.second == nullptr || !entry.second->GetBoundingBox(s, cmin, cmax)) continue;
        C3DObject::CompareMinMaxVertex(cmin, cmax, min, max);
        found = true;
    }
    return found;
}

} // namespace

bool CTrackItem::GetBoundingBox(double s, double h, vertexBox& out, bool withLines) {
    vertex min = UnsetMin(), max = UnsetMax();
    CellPlacement placement;
    placement.centre = {mCell.column * s + s * kHalf, 0.0, mCell.row * s + s * kHalf};
    bool found = false;
    if (mStructure != nullptr) {
        found = mStructure->GetBoundingBox(s, min, max);
        mStructure->IsRotateReverseH(placement.angle, placement.mirror);
    } else if (!mControls.empty()) {
        found = MergeControlBoxes(mControls, s, min, max);
    }
    std::vector<LineItem*>& lines = *GetLineItemList();
    if (withLines && !lines.empty()) {
        double width = 0.0, height = 0.0, raise = 0.0;
        if (HasMonorailSuspendedTrack())
            CPaneControlerHook::Get().GetTrackRoadSize(LineItem::kLineMonorailSuspended, s, width,
                                                       height, raise);
        else if (HasMonorailStraddleTrack())
            CPaneControlerHook::Get().GetTrackRoadSize(LineItem::kLineMonorailStraddle, s, width,
                                                       height, raise);
        const double t = kLineThickness * s + raise;
        const double reach = HasDiagonalTrack() ? kDiagonalWiden * s * kHalf : s * kHalf;
        for (LineItem* line : lines) {
            double b = 0.0, e = 0.0;
            if (mLevel > 0) CalcLineBeginEndDepth(line, b, e);
            const vertex lmin{-reach, h * std::min(b, e) - kHalf * t, -reach};
            const vertex lmax{reach, h * std::max(b, e) + kHalf * t, reach};
            C3DObject::CompareMinMaxVertex(lmin, lmax, min, max);
        }
        found = true;
    }
    ClearUnset(min);
    ClearUnset(max);
    COpenGLUtil::convertMinMaxVertex2VertexBox(min, max, out);
    for (vertex& corner : out.corner)
        placement.Place(corner);
    return found;
}

bool CTrackItem::GetBoundingMinMaxVertexMap(double s, C3DObject::MinMaxVertexMap& out) {
    out.clear();
    CellPlacement placement;
    placement.centre = {mCell.column * s + s * kHalf, 0.0, mCell.row * s + s * kHalf};
    if (mStructure != nullptr) {
        mStructure->GetBoundingMinMaxVertexMap(s, out);
        mStructure->IsRotateReverseH(placement.angle, placement.mirror);
    }
    if (!mControls.empty()) {
        vertex min = UnsetMin(), max = UnsetMax();
        MergeControlBoxes(mControls, s, min, max);
        ClearUnset(min);
        ClearUnset(max);
        out.emplace(kControlsKey, C3DObject::MinMaxVertex{min, max});
    }
    for (auto& entry : out) {
        placement.Place(entry.second.min);
        placement.Place(entry.second.max);
    }
    return !out.empty();
}

void CTrackItem::SetBoundingBoxDepth(double depth, vertexBox const& box, bool withLines) {
    mBox[withLines] = box;
    mBoxDepth[withLines] = depth;
}

bool CTrackItem::GetBoundingBoxDepth(double& depth, vertexBox& box, bool withLines) const {
    depth = mBoxDepth[withLines];
    box = mBox[withLines];
    return depth != kNoBoxDepth;
}

void CTrackItem::RecalcBoundingBoxDepth() {
    for (SInt32 level = 0; level < kLevelCount; ++level)
        if (const CellMap* cells = GetTrackCellMap(level))
            for (const auto& entry : *cells)
                entry.second->InitBoundingBoxDepth();
}
