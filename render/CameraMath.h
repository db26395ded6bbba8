// The two vector steps the cameras are built from: turning a point about an axis through
// two points, and the point one unit off a triangle along its normal.
#pragma once

#include "geometry/CVector.h"
#include "geometry/UQuaternion.h"

namespace cameramath {

// The point a plus the unit normal of the triangle a, b, c.
inline vertex NormalPoint(const vertex& a, const vertex& b, const vertex& c) {
    vertex out;
    CVector::cross_product(a, b, c, out, false);
    return out;
}

// Rotates p by angle degrees about the axis from a to b.
inline void Rotate(vertex& p, double angle, vertex a, vertex b) {
    UQuaternion::QuaternionRotation(p, p, float(angle), a, b);
}

} // namespace cameramath
