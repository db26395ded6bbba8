// The start values of running boxes and the rule that turns an untouched bound into 0.
#pragma once

#include "geometry/vertex.h"

namespace minmax {

constexpr double kStartMin = 100000.0;
constexpr double kStartMax = -100000.0;

inline vertex StartMin() {
    return {kStartMin, kStartMin, kStartMin};
}
inline vertex StartMax() {
    return {kStartMax, kStartMax, kStartMax};
}

// Components still at their start values become 0.
inline void Settle(vertex& min, vertex& max) {
    if (min.x == kStartMin) min.x = 0.0;
    if (min.y == kStartMin) min.y = 0.0;
    if (min.z == kStartMin) min.z = 0.0;
    if (max.x == kStartMax) max.x = 0.0;
    if (max.y == kStartMax) max.y = 0.0;
    if (max.z == kStartMax) max.z = 0.0;
}

// Widens [min, max] by one point.
inline void Widen(const vertex& p, vertex& min, vertex& max) {
    if (p.x > max.x) max.x = p.x;
    if (p.y > max.y) max.y = p.y;
    if (p.z > max.z) max.z = p.z;
    if (p.x < min.x) min.x = p.x;
    if (p.y < min.y) min.y = p.y;
    if (p.z < min.z) min.z = p.z;
}

} // namespace minmax
