// Cell units: a cell is 40 units a side, (20, 20) its centre; lines and the objects on a
// cell are placed in these units. Also the Rect helpers of cell frames.
#pragma once

#include "platform/MacTypes.h"

namespace cellunits {

constexpr SInt32 kCell = 40;
constexpr SInt32 kMid = 20;
constexpr SInt32 kNearMid = 19; // left of or above the midpoint
constexpr SInt32 kPastMid = 21; // right of or below it
constexpr double kCentre = 20.0;

inline Rect MakeRect(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
    Rect r;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    return r;
}

inline bool SameRect(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace cellunits
