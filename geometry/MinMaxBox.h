// Boxes held as their least and greatest corners: the widening step that the box tests
// and the scene tree's bounds share.
#pragma once

#include "geometry/vertex.h"

namespace geometry {

// Widens the running box [min, max] by the box [boxMin, boxMax], component by component
// (strict comparisons).
inline void WidenMinMaxBox(const vertex& boxMin, const vertex& boxMax, vertex& min, vertex& max) {
    if (boxMin.x < min.x) min.x = boxMin.x;
    if (boxMin.y < min.y) min.y = boxMin.y;
    if (boxMin.z < min.z) min.z = boxMin.z;
    if (boxMax.x > max.x) max.x = boxMax.x;
    if (boxMax.y > max.y) max.y = boxMax.y;
    if (boxMax.z > max.z) max.z = boxMax.z;
}

} // namespace geometry
