// LineItem: the shape of a line from its end points, and the exact geometry of each shape
// with the quarter turn and mirrors that move it onto those end points.
#include "model/LineItem.h"

#include "geometry/COpenGLUtil.h"
#include "model/CellUnits.h"

#include <cmath>
#include <cstdlib>

namespace {

using namespace cellunits;

// Coordinates that no shape ends at: a line ending there has no shape.
constexpr SInt32 kNoShapeCoords[] = {9, 13, 27, 31};

constexpr SInt32 kDivisions = 9;
constexpr SInt32 kCornerDivisions = 3;
constexpr SInt32 kDiagonalDivisions = 12;
constexpr double kQuarterRadius = 20.0;
constexpr double kLongRadius = 60.0;
constexpr double kSideCurveRadius = 62.0;
constexpr double kQuarterSweep = 90.0;
constexpr double kHalfTurn = 180.0;
constexpr double kQuarterTurn = 90.0;
constexpr double kDiagonalBegin = 4.0; // the stored ends of the long diagonal

bool IsNoShapeCoord(SInt32 c) {
    for (SInt32 n : kNoShapeCoords)
        if (c == n) return true;
    return false;
}

// True strictly between the cell's two edges, so 0 and 40 fail.
bool Inside(SInt32 c) {
    return c >= 1 && c <= kCell - 1;
}

struct Ends {
    SInt32 ax, ay, bx, by;
};

// The tests run from most to least specific, and a later one relies on the earlier ones having
// failed. (0, 20) to (40, 4) has both y values inside and is a long curve; it would also pass the
// side curve test below, which needs only one middle coordinate.
eRailType ShapeOf(const Ends& e) {
    if (IsNoShapeCoord(e.ax) || IsNoShapeCoord(e.ay) || IsNoShapeCoord(e.bx) ||
        IsNoShapeCoord(e.by))
        return kRailNone;
    if ((e.ax == kMid && e.bx == kMid) || (e.ay == kMid && e.by == kMid)) return kRailStraight;
    if ((e.ax == kMid && e.by == kMid) || (e.ay == kMid && e.bx == kMid)) return kRailQuarterCurve;
    if ((Inside(e.ay) && Inside(e.by)) || (Inside(e.ax) && Inside(e.bx))) return kRailLongCurve;
    if (e.ax == kMid || e.ay == kMid || e.bx == kMid || e.by == kMid) return kRailSideCurve;
    // What remains joins two sides away from their midpoints. (4, 40) to (40, 4) differs by 36 in
    // y and is a diagonal; (0, 4) to (4, 0) differs by 4 both ways and is a corner arc.
    if (std::abs(e.ay - e.by) >= kMid) return kRailDiagonal;
    return std::abs(e.ax - e.bx) <= kNearMid ? kRailCornerArc : kRailDiagonal;
}

// The list must not be empty; both callers first reject lists of fewer than two points.
Ends EndsOf(std::vector<Pt> const& list) {
    return {list.front().x, list.front().y, list.back().x, list.back().y};
}

// The move from a shape's standard position to the real line: the rotation in degrees is applied
// first, then the mirrors about the cell's middle.
struct Transform {
    double rotation = 0.0;
    bool mirrorX = false;
    bool mirrorZ = false;
};

Transform Turn(double rotation, bool mirrorX = false) {
    return {rotation, mirrorX, false};
}

Transform Mirror(bool x, bool z) {
    return {0.0, x, z};
}

// Shapes 2 and 3, listed from their side-midpoint end: `low` and `high` tell whether the
// other end lies on the near or far half of the side it reaches.
Transform CurveTransform(const Ends& e, bool (*low)(SInt32), bool (*high)(SInt32)) {
    if (e.ax == 0 && e.ay == kMid && high(e.by)) return Mirror(false, true);
    if (e.ax == kCell && e.ay == kMid && low(e.by)) return Mirror(true, false);
    if (e.ax == kCell && e.ay == kMid && high(e.by)) return Mirror(true, true);
    // After the turn the curve ends on the side at x = 40, so an end on the low half needs the x
    // mirror as well.
    if (e.ax == kMid && e.ay == 0) return Turn(-kQuarterTurn, low(e.bx));
    if (e.ax == kMid && e.ay == kCell) return Turn(kQuarterTurn, high(e.bx));
    return {};
}

bool AtNear(SInt32 c) {
    return c == 0;
}
bool AtFar(SInt32 c) {
    return c == kCell;
}
bool NearHalf(SInt32 c) {
    return c <= kNearMid;
}
bool FarHalf(SInt32 c) {
    return c >= kPastMid;
}

// The standard straight runs from (0, 20) to (40, 20), which needs no move. The direction counts:
// the same line listed from the right gets a half turn, so that offset 0 stays at its first point.
Transform StraightTransform(const Ends& e) {
    if (e.ax == kMid && e.ay == 0) return Turn(-kQuarterTurn);
    if (e.ax == kMid && e.ay == kCell) return Turn(kQuarterTurn);
    if (e.ax == kCell && e.ay == kMid) return Turn(kHalfTurn);
    return {};
}

// The standard arc runs from (0, S) to (S, 0). The mirrors serve lines that start on the left or
// right side; those starting at the top or bottom need a quarter turn.
Transform CornerArcTransform(const Ends& e) {
    if (e.ax == 0 && e.by == kCell) return Mirror(false, true);
    if (e.ax == kCell && e.by == 0) return Mirror(true, false);
    if (e.ax == kCell && e.by == kCell) return Mirror(true, true);
    const bool offCorner = e.ax != 0 && e.ax != kCell;
    if (offCorner && e.ay == 0) return Turn(-kQuarterTurn, e.bx == 0);
    if (offCorner && e.ay == kCell) return Turn(kQuarterTurn, e.bx == kCell);
    return {};
}

// The standard curve runs from (S, 40) to (40, 20), so here the side midpoint is the last point,
// unlike in CurveTransform.
Transform SideCurveTransform(const Ends& e) {
    if (e.bx == kCell && e.by == kMid && e.ay == 0 && e.ax <= kNearMid)
        return Mirror(false, true);
    if (e.bx == 0 && e.by == kMid && e.ay == kCell && e.ax >= kPastMid)
        return Mirror(true, false);
    if (e.bx == 0 && e.by == kMid && e.ay == 0 && e.ax >= kPastMid) return Mirror(true, true);
    if (e.bx == kMid && e.by == 0) return Turn(kQuarterTurn, e.ax == 0 && e.ay >= kPastMid);
    if (e.bx == kMid && e.by == kCell)
        return Turn(-kQuarterTurn, e.ax == kCell && e.ay <= kNearMid);
    return {};
}

// Each end has one coordinate on an edge, tested exactly, and one tested only by its half of the
// side, so stored pixels need not equal S.
Transform DiagonalTransform(const Ends& e) {
    const bool aN = e.ax <= kNearMid, aF = e.ax >= kPastMid;
    const bool bN = e.bx <= kNearMid, bF = e.bx >= kPastMid;
    const bool ayN = e.ay <= kNearMid, ayF = e.ay >= kPastMid;
    const bool byN = e.by <= kNearMid, byF = e.by >= kPastMid;
    if (aN && e.ay == kCell && e.bx == kCell && byN) return {};
    if (e.ax == 0 && ayN && bF && e.by == kCell) return Turn(-kQuarterTurn);
    if (aF && e.ay == 0 && e.bx == 0 && byF) return Turn(kHalfTurn);
    if (e.ax == kCell && ayF && bN && e.by == 0) return Turn(kQuarterTurn);
    if (aF && e.ay == kCell && e.bx == 0 && byN) return Mirror(true, false);
    // For (0, 36) to (36, 0), the turn takes the standard begin (S, 40) to (40, 40 - S), and the
    // mirror then takes it to (0, 40 - S).
    if (e.ax == 0 && ayF && bF && e.by == 0) return Turn(kQuarterTurn, true);
    if (aN && e.ay == 0 && e.bx == kCell && byF) return Turn(kHalfTurn, true);
    if (e.ax == kCell && ayN && bN && e.by == kCell) return Turn(-kQuarterTurn, true);
    return {};
}

Transform TransformOf(eRailType shape, const Ends& e) {
    switch (shape) {
    case kRailStraight: return StraightTransform(e);
    // A quarter curve ends at a side midpoint, so its deciding coordinate is exactly 0 or 40; a
    // long curve ends partway along a side and is judged by halves.
    case kRailQuarterCurve: return CurveTransform(e, AtNear, AtFar);
    case kRailLongCurve: return CurveTransform(e, NearHalf, FarHalf);
    case kRailCornerArc: return CornerArcTransform(e);
    case kRailSideCurve: return SideCurveTransform(e);
    case kRailDiagonal: return DiagonalTransform(e);
    default: return {};
    }
}

// The sweep is a positive size used for the length, while the direction lies in the two angles:
// the quarter curve has sweep 90 but runs from 180 down to 90.
void SetArc(RailInfo& info, vertex centre, double radius, double sweep, double beginAngle,
            double endAngle) {
    info.centre = centre;
    info.radius = radius;
    info.sweep = sweep;
    info.beginAngle = beginAngle;
    info.endAngle = endAngle;
    info.length = COpenGLUtil::arc_length(radius, sweep);
}

// Writes the geometry of the standard position. Only the straight and the diagonal replace begin
// and end; arcs keep the line's own ends set by FillRailInfo.
void SetCanonical(eRailType shape, RailInfo& info) {
    const RailShapeConstants& k = GetRailShapeConstants();
    info.divisionCount = kDivisions;
    switch (shape) {
    case kRailStraight:
        info.begin = {0.0, 0.0, double(kMid)};
        info.end = {double(kCell), 0.0, double(kMid)};
        info.length = kCell;
        break;
    case kRailQuarterCurve:
        SetArc(info, {}, kQuarterRadius, kQuarterSweep, kHalfTurn, kQuarterTurn);
        break;
    case kRailLongCurve:
        // The circle of radius 60 about (0, -40) starts at (0, 20) and reaches x = 40 at z = S
        // after A degrees.
        SetArc(info, {0.0, 0.0, -double(kCell)}, kLongRadius, k.A, kHalfTurn, kHalfTurn - k.A);
        break;
    case kRailCornerArc:
        info.divisionCount = kCornerDivisions;
        // The same radius about (-40, -40) meets x = 0 at z = S and z = 0 at x = S. A is about
        // 41.8, which leaves a sweep of about 6.4 degrees.
        SetArc(info, {-double(kCell), 0.0, -double(kCell)}, kLongRadius,
               kQuarterTurn - 2.0 * k.A, kHalfTurn - k.A, kQuarterTurn + k.A);
        break;
    case kRailSideCurve: SetArc(info, k.C, kSideCurveRadius, k.D, k.E, k.E + k.D); break;
    case kRailDiagonal:
        info.divisionCount = kDiagonalDivisions;
        // These ends are whole pixels, but the length comes from the exact S, as do the points of
        // CalcRailPoint.
        info.begin = {kDiagonalBegin, 0.0, double(kCell)};
        info.end = {double(kCell), 0.0, kDiagonalBegin};
        info.length = k.diagonal;
        break;
    default: break;
    }
}

RailShapeConstants ComputeConstants() {
    RailShapeConstants k{};
    const double root5 = std::sqrt(5.0);
    // Height at which the long curve meets the far side: sqrt(60 * 60 - 40 * 40) - 40, which is 20
    // * sqrt(5) - 40, about 4.72.
    k.S = kMid * root5 - kCell;
    k.A = kQuarterTurn - COpenGLUtil::calc_angle(0.0, 0.0, kCell, kMid * root5);
    // The side curve: the circle of radius 62 through P = (S, 40) and Q = (40, 20), centred
    // on the far side of PQ from the cell centre.
    const double px = k.S, pz = kCell, qx = kCell, qz = kMid;
    const double mx = (px + qx) / 2.0, mz = (pz + qz) / 2.0;
    const double dx = mx - px, dz = mz - pz;
    const double d = std::sqrt(dx * dx + dz * dz);
    // Distance from the chord's midpoint to the centre, by Pythagoras with half the chord as the
    // other leg.
    const double h = std::sqrt(kSideCurveRadius * kSideCurveRadius - d * d);
    // The cross product of the downward vertical with PM, normalised.
    k.C = {mx + h * (-dz / d), 0.0, mz + h * (dx / d)};
    const double toP = COpenGLUtil::calc_angle(k.C.x, k.C.z, px, pz);
    const double toQ = COpenGLUtil::calc_angle(k.C.x, k.C.z, qx, qz);
    // Q lies at the larger angle, so E + D ends at Q even though the sign is dropped here.
    k.D = std::fabs(toQ - toP);
    // The quarter turn converts from angles measured from +x to those of CalcRailPoint, measured
    // from -z.
    k.E = toP + kQuarterTurn;
    // Both legs of the diagonal are 40 - S, about 35.28, so the length is about 49.89.
    k.diagonal = std::sqrt(2.0) * (kCell - k.S);
    return k;
}

} // namespace

// Computed once on first use; the stored shapes and the sampled points share these values and
// therefore meet at the same ends.
const RailShapeConstants& GetRailShapeConstants() {
    static const RailShapeConstants sConstants = ComputeConstants();
    return sConstants;
}

eRailType LineItem::GetRailType(Point const& a, Point const& b) {
    return ShapeOf({a.h, a.v, b.h, b.v});
}

eRailType LineItem::GetRailType(std::vector<Pt> const& list) {
    if (list.size() < 2) return kRailTooShort;
    return ShapeOf(EndsOf(list));
}

namespace {

// The ends are written first because SetCanonical may replace them. The transform is therefore
// chosen from e, not from info.
void FillRailInfo(eRailType shape, const Ends& e, RailInfo& info) {
    info = RailInfo{};
    info.begin = {double(e.ax), 0.0, double(e.ay)};
    info.end = {double(e.bx), 0.0, double(e.by)};
    // A line without a shape keeps its own ends and otherwise default values. The range test
    // depends on the order of the enumerators.
    if (shape < kRailStraight || shape > kRailDiagonal) return;
    SetCanonical(shape, info);
    const Transform t = TransformOf(shape, e);
    info.rotation = t.rotation;
    info.mirrorX = t.mirrorX ? -1.0 : 1.0;
    info.mirrorZ = t.mirrorZ ? -1.0 : 1.0;
}

} // namespace

void LineItem::GetRailInfo(eRailType shape, Point const& a, Point const& b, RailInfo& info) {
    FillRailInfo(shape, {a.h, a.v, b.h, b.v}, info);
}

eRailType LineItem::GetRailInfo(std::vector<Pt> const& list, RailInfo& info) {
    // Reset before the size check, so a list that is too short leaves no values of an earlier line
    // behind.
    info = RailInfo{};
    if (list.size() < 2) return kRailTooShort;
    const Ends e = EndsOf(list);
    const eRailType shape = ShapeOf(e);
    FillRailInfo(shape, e, info);
    return shape;
}
