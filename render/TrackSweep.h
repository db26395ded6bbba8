// The walk of a cross-section along a track line, shared by the rail, road and arch
// builders: straight shapes walk from the (stretched) last end to the first, curved shapes
// turn about the curve's centre, and the heights follow the line's points. They draw through
// the placed calls (render/PlacedGeometry.h).
#pragma once

#include "geometry/vertex.h"
#include "model/RailInfo.h"
#include "platform/MacTypes.h"
#include "render/PlacedGeometry.h"

#include <GL/gl.h>

#include <array>
#include <vector>

class LineItem;

namespace tracksweep {

// A line's coordinates are in these units per cell.
constexpr double kCellUnits = 40.0;
// Every builder sweeps the long curve between adjacent sides this much further.
constexpr double kSideCurveExtraSweep = 2.0;

inline bool IsStraightShape(eRailType shape) {
    return shape == kRailStraight || shape == kRailDiagonal;
}
inline bool IsCurvedShape(eRailType shape) {
    return shape >= kRailQuarterCurve && shape <= kRailSideCurve;
}
// The sweep angle a builder uses for a curved shape.
inline double SweepAngle(eRailType shape, const RailInfo& info) {
    return info.sweep + (shape == kRailSideCurve ? kSideCurveExtraSweep : 0.0);
}
// Whether exactly one of the placement's two scales mirrors.
inline bool IsMirrored(const RailInfo& info) {
    return (info.mirrorX == -1.0) != (info.mirrorZ == -1.0);
}

// Places a built-in piece into its cell: turned and mirrored about the cell's centre.
void PlaceInCell(const RailInfo& info, double c);

// Recomputes a line's heights when they are not known yet at either end (and it has a
// cell to compute them from).
void EnsureDepths(LineItem* line);

// The unit normal of the triangle a, b, c by the right-hand rule; straight up for a
// degenerate triangle, so that no normal is ever non-finite.
vertex FaceNormal(const vertex& a, const vertex& b, const vertex& c);
using placed::Normal;
using placed::Vertex;

// One walk's positions: at each of count + 1 steps the plan point (straight) or turn angle
// (curved) and the line's height there.
class Walk {
public:
    // The line's shape parameters and heights; begin and end are the stretch of a long
    // diagonal at its ends (units of 40), c the cell size and h the level height. A count
    // below 1 walks one step.
    Walk(const LineItem& line, eRailType shape, const RailInfo& info, SInt32 count, bool reverse,
         double beginSurplus, double endSurplus, double c, double h);

    SInt32 Count() const { return mCount; }
    bool Straight() const { return mStraight; }
    double Height(SInt32 i) const { return mHeights[std::size_t(i)]; }
    // The point beside the walk at step i: across (offset from the line for straight
    // shapes, distance from the centre for curved ones; positive is the side of Q0) at y.
    vertex At(SInt32 i, double across, double y) const;

private:
    bool mStraight;
    SInt32 mCount;
    vertex mStart;   // E', straight walks
    vertex mStep;    // (B' - E') / count
    vertex mSide;    // the unit side vector n
    double mStepAngle = 0.0;
    std::vector<double> mHeights;
};

// The four corners of a rectangular cross-section at every step, Q0 and Q1 on top, Q2 under
// Q0 and Q3 under Q1, and the faces drawn from them as triangle strips.
class Section {
public:
    enum Face { kTop, kBottom, kFirstSide, kSecondSide };
    // Offset: of the centre line from the walk (straight) or the centre's distance from the
    // curve's centre (curved); top and bottom: the corners' heights above the line's.
    Section(const Walk& walk, double offset, double width, double top, double bottom);
    const std::array<vertex, 4>& Corners(SInt32 i) const { return mCorners[std::size_t(i)]; }
    // One strip of count + 1 pairs with texture s from s0 to s1 and t 0 then 1 (or 1 then 0
    // when flipT), each pair after its face normal; textured sets texture coordinates.
    void DrawFace(Face face, double s0, double s1, bool flipT, bool textured) const;

private:
    const Walk& mWalk;
    std::vector<std::array<vertex, 4>> mCorners;
};

} // namespace tracksweep
