// Turns the model-view matrix so that local +z runs along a segment: the frame in which
// sticks and strips are laid from one point to another.
#pragma once

#include "geometry/vertex.h"

// The frame of a segment: its midpoint, the turn about +y and, unless the segment is level,
// the turn about +x that follow it, in degrees, and its length.
struct SegmentTurn {
    vertex middle;
    double plan = 0.0;
    double elevation = 0.0;
    bool level = true;
    double length = 0.0;
};
SegmentTurn TurnOfSegment(const vertex& a, const vertex& b);

// Translates to the midpoint of a and b, turns about +y by the plan angle and, unless the
// segment is level, about +x by the elevation, so that local +z points from a to b and local
// x stays horizontal. Returns the segment's length. The caller pushes and pops the matrix.
double TurnToSegment(const vertex& a, const vertex& b);
