// LineItem: points of the exact shapes (closed form, one sine and cosine for an arc, no
// allocation), points and heights at an offset along a line, pixel and OpenGL points and
// the conversion between offsets and pixel distances.
#include "model/LineItem.h"

#include "geometry/AtiFlyPath.h"
#include "geometry/GeometryConstants.h"
#include "model/CTrackItem.h"
#include "model/CellUnits.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kCell = cellunits::kCell;
using cellunits::kCentre;
constexpr double kQuarterTurn = 90.0;
constexpr int kTurnsPerCircle = 4;

// Turns (x, z) about the cell centre by minus the rotation, a whole number of quarter
// turns, exactly.
void TurnBack(double rotation, double& x, double& z) {
    // The rotation becomes a count of quarter turns, so each turn is an exact swap and sign change
    // with no sine or cosine. A rotation of -90 gives 1, which moves (0, 20) to (20, 0).
    const long turns = std::lround(-rotation / kQuarterTurn);
    // In C++ the result of % takes the sign of its left operand, so the circle is added before the
    // second %: -1 becomes 3.
    const int quarter = static_cast<int>(((turns % kTurnsPerCircle) + kTurnsPerCircle) %
                                         kTurnsPerCircle);
    // Both distances are taken before the switch because each case overwrites x before it computes
    // z.
    const double dx = x - kCentre;
    const double dz = z - kCentre;
    switch (quarter) {
    case 1: x = kCentre - dz, z = kCentre + dx; break;
    case 2: x = kCentre - dx, z = kCentre - dz; break;
    case 3: x = kCentre + dz, z = kCentre - dx; break;
    default: break;
    }
}

// A spline through the side curve's two ends, with two more points beyond each.
std::unique_ptr<AtiFlyPath> MakeSideCurvePath() {
    auto path = std::make_unique<AtiFlyPath>();
    // The second and third points are the ends of the unturned side curve; the others lead the
    // spline into and out of them.
    const std::vector<AtiVertex4> points = {{-24.878641f, 0.0f, 69.6f, 0.0f},
                                            {4.7213597f, 0.0f, 40.0f, 0.0f},
                                            {40.0f, 0.0f, 20.0f, 0.0f},
                                            {75.27864f, 0.0f, 0.0f, 0.0f},
                                            {104.87864f, 0.0f, -29.6f, 0.0f}};
    path->SetPath(points);
    path->StartFlight(0.0);
    return path;
}

} // namespace

// Samples the shape in its standard position, then moves the point onto the real line with the
// turn and mirrors in info. t runs from 0 at the begin to 1 at the end. out is cleared first, so y
// is 0 on success and the old value is lost even when the shape is unknown.
bool LineItem::CalcRailPoint(eRailType shape, double t, RailInfo const& info, vertex& out,
                             const LineItem* line) {
    out = vertex{};
    switch (shape) {
    case kRailStraight:
        out.x = info.begin.x + t * (info.end.x - info.begin.x);
        out.z = info.begin.z;
        break;
    case kRailDiagonal: {
        // The exact corner distance S, about 4.72, is used here instead of the whole-pixel 4
        // stored in info.begin and info.end.
        const double s = GetRailShapeConstants().S;
        double x0 = s, z0 = kCell, x1 = kCell, z1 = s;
        if (line != nullptr) {
            // The surplus is added before the turn and mirrors, so it is measured in the standard
            // position, not in the cell.
            x0 += line->beginSurplusX;
            z0 += line->beginSurplusZ;
            x1 += line->endSurplusX;
            z1 += line->endSurplusZ;
        }
        out.x = x0 + t * (x1 - x0);
        out.z = z0 + t * (z1 - z0);
        break;
    }
    case kRailQuarterCurve:
    case kRailLongCurve:
    case kRailCornerArc:
    case kRailSideCurve: {
        // Angles are in degrees, with 0 towards -z and 90 towards +x. For the quarter curve of
        // radius 20, 180 gives (0, 20) and 90 gives (20, 0).
        const double angle = (info.beginAngle + t * (info.endAngle - info.beginAngle)) *
                             geometry::kDegreesToRadians;
        out.x = info.centre.x + info.radius * std::sin(angle);
        out.z = info.centre.z - info.radius * std::cos(angle);
        break;
    }
    default: return false;
    }
    // The turn must come before the mirrors, since the transforms are chosen for that order and
    // the two do not commute.
    if (info.rotation != 0.0) TurnBack(info.rotation, out.x, out.z);
    if (info.mirrorX == -1.0) out.x = kCell - out.x;
    if (info.mirrorZ == -1.0) out.z = kCell - out.z;
    return true;
}

bool LineItem::CalcRailPoint(eRailType shape, bool reverse, double t, RailInfo const& info,
                             vertex& out, const LineItem* line) {
    return CalcRailPoint(shape, reverse ? 1.0 - t : t, info, out, line);
}

// Solves for the centre at equal distance from three points. For (0, 0), (2, 0) and (0, 2), d is 8
// and the centre is (1, 1). When the points are collinear or two coincide, cx, cy and radius keep
// the caller's values.
void LineItem::CalcRailCircleInfo(double x0, double y0, double x1, double y1, double x2,
                                  double y2, double& cx, double& cy, double& radius, double&,
                                  double&) {
    const double d = 2.0 * (x0 * (y1 - y2) + x1 * (y2 - y0) + x2 * (y0 - y1));
    if (d == 0.0) return; // points on one line: no circle
    const double s0 = x0 * x0 + y0 * y0, s1 = x1 * x1 + y1 * y1, s2 = x2 * x2 + y2 * y2;
    cx = (s0 * (y1 - y2) + s1 * (y2 - y0) + s2 * (y0 - y1)) / d;
    cy = (s0 * (x2 - x1) + s1 * (x0 - x2) + s2 * (x1 - x0)) / d;
    radius = std::hypot(x0 - cx, y0 - cy);
}

bool LineItem::CalcAtiFlyPathRailPoint(eRailType shape, double t, vertex& out) {
    if (shape != kRailSideCurve) return false;
    static const std::unique_ptr<AtiFlyPath> sPath = MakeSideCurvePath();
    AtiVertex3 v;
    // The shift by 1 maps t from 0 to 1 onto path times 1 to 2.
    if (!sPath->GetPathPosition(&v, t + 1.0)) return false;
    out.x = v.x;
    out.z = v.z;
    return true;
}

bool LineItem::ShapePoint(double offset, vertex& out) const {
    const double last = GetOffsetMax();
    // Written as a negated range test so that NaN fails too. An empty list has a last offset of
    // -1, so no offset passes.
    if (!(offset >= 0.0 && offset <= last)) return false;
    const double t = last > 0.0 ? offset / last : 0.0;
    return CalcRailPoint(railType, t, railInfo, out, this);
}

bool LineItem::GetPoint(double offset, vertex& out) const {
    if (!ShapePoint(offset, out)) return false;
    out.y = GetDepth(offset, false);
    return true;
}

// Works on a copy because GetPoint may change its output before failing; out changes only on
// success.
bool LineItem::GetPortPoint(double offset, vertex& out) const {
    const CTrackItem* owner = GetCTrackItem();
    if (owner == nullptr) return false;
    vertex p = out;
    if (!GetPoint(offset, p)) return false;
    const TrackCell cell = owner->GetTrackCell();
    p.x += kCell * cell.column;
    p.z += kCell * cell.row;
    out = p;
    return true;
}

bool LineItem::GetPortPoint(double offset, vertex size, vertex& out) const {
    const CTrackItem* owner = GetCTrackItem();
    if (owner == nullptr) return false;
    vertex p = out;
    if (!GetPoint(offset, p)) return false;
    const TrackCell cell = owner->GetTrackCell();
    const vertex origin{cell.column * size.x, owner->GetLevel() * size.y, cell.row * size.z};
    GetGLPoint(origin, size, p);
    out = p;
    return true;
}

// Maps cell pixels to a cell of the given scale: x = 10 with origin 6 and scale 2 gives 10 / 40 *
// 2 + 6 = 6.5. A known height is only scaled, without the origin's; an unknown one takes the
// origin's height.
void LineItem::GetGLPoint(vertex const& origin, vertex const& scale, vertex& p) {
    p.x = origin.x + p.x / kCell * scale.x;
    p.z = origin.z + p.z / kCell * scale.z;
    p.y = p.y == Pt::kUnknownDepth ? origin.y : p.y * scale.y;
}

// Takes the height from the shared spline while it is registered, otherwise from the stored point
// depths. With keepUnknown, a caller can tell a point without a height from one at height 0.
double LineItem::GetDepth(double offset, bool keepUnknown) const {
    const double last = GetOffsetMax();
    if (!(offset >= 0.0 && offset <= last)) return 0.0;
    double depth = 0.0;
    const double time =
        last > 0.0 ? flyBegin + offset * (flyEnd - flyBegin) / last : flyBegin;
    vertex v;
    // The pointer is looked up in the shared map before it is followed, since the path may have
    // been deleted by DisposeAllAtiFlyPath.
    if (flyPath != nullptr && GetLineItemAtiFlyPath(flyPath, time, v)) {
        depth = v.y;
    } else {
        // The spline has gone (or there never was one): forget it, without a release.
        flyPath = nullptr;
        flyBegin = 0.0;
        flyEnd = 0.0;
        const auto i = static_cast<std::size_t>(offset);
        const double fraction = offset - static_cast<double>(i);
        depth = ptList[i].depth;
        // Depths 4 and 8 at points 1 and 2 give 5 at offset 1.25. The test also keeps i + 1 inside
        // the list: at the last point the fraction is 0.
        if (fraction != 0.0) depth += (ptList[i + 1].depth - ptList[i].depth) * fraction;
    }
    if (depth == Pt::kUnknownDepth && !keepUnknown) return 0.0;
    return depth;
}

double LineItem::GetGLDepth(double offset, double scale) const {
    // Going through a StepInfo adds the checks of ValidateStepInfo, so a line that fails them has
    // height 0.
    const StepInfo step{const_cast<LineItem*>(this), offset, 0};
    return GetDepth(step) * scale;
}

double LineItem::GetGLLength(double scale) const {
    return railInfo.length / kCell * scale;
}

double LineItem::GetOffsetMax() const {
    // The size is converted before the subtraction; an empty list gives -1 instead of a wrapped
    // unsigned value.
    return static_cast<double>(ptList.size()) - 1.0;
}

// Assumes pixels are spread evenly over the offsets: with last offset 8 and length 40, offset 2 is
// pixel 10. A line of fewer than two points gives 0.
double LineItem::ConvertOffset2Pixel(double offset) const {
    const double last = GetOffsetMax();
    return last > 0.0 ? offset / last * GetPixelMax() : 0.0;
}

double LineItem::ConvertPixel2Offset(double pixel) const {
    const double length = GetPixelMax();
    return length > 0.0 ? pixel / length * GetOffsetMax() : 0.0;
}

void LineItem::SetDiagonalSurplusPixels(SInt16 beginX, SInt16 beginZ, SInt16 endX,
                                        SInt16 endZ) {
    beginSurplusX = beginX;
    beginSurplusZ = beginZ;
    endSurplusX = endX;
    endSurplusZ = endZ;
}

// Reports the size of the x parts only; their sign and the z parts are not returned.
void LineItem::GetDiagonalSurplusPixels(SInt16& begin, SInt16& end) const {
    begin = static_cast<SInt16>(std::abs(beginSurplusX));
    end = static_cast<SInt16>(std::abs(endSurplusX));
}

void LineItem::GetDiagonalSurplusPixels(double& begin, double& end) const {
    begin = std::abs(beginSurplusX);
    end = std::abs(endSurplusX);
}
