// Turns the model-view matrix so that local +z runs along a segment: the frame in which
// sticks and strips are laid from one point to another.
#pragma once

#include "geometry/COpenGLUtil.h"
#include "geometry/GeometryConstants.h"
#include "geometry/vertex.h"

#include <cmath>

namespace geometry {

// Translates to the midpoint of a and b, turns about +y by the plan angle and, unless the
// segment is level, about +x by the elevation, so that local +z points from a to b and local
// x stays horizontal; through the emitter's matrix calls, each value in single precision as
// GL keeps it. Returns the segment's length. The caller pushes and pops the matrix.
template <class Emitter> double TurnToSegment(Emitter& out, const vertex& a, const vertex& b) {
    double plan = 0.0;
    double elevation = 0.0;
    COpenGLUtil::calc_angle(a, b, plan, elevation);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double dz = b.z - a.z;
    const double planDistance = std::sqrt(dx * dx + dz * dz);
    const double length = std::sqrt(planDistance * planDistance + dy * dy);
    out.Translate(float(a.x + dx * 0.5), float(a.y + dy * 0.5), float(a.z + dz * 0.5));
    out.Rotate(float(plan + kQuarterTurnDegrees), 0.0, 1.0, 0.0);
    // Level segments (elevation exactly 0, 180 or 360) need no second turn.
    if (elevation != 0.0 && elevation != kHalfTurnDegrees && elevation != kFullTurnDegrees)
        out.Rotate(float(elevation), 1.0, 0.0, 0.0);
    return length;
}

} // namespace geometry

// The same on GL's model-view matrix.
double TurnToSegment(const vertex& a, const vertex& b);
