// The frame of a segment for the stick and strip drawers, on GL's model-view matrix.
#include "geometry/TurnToSegment.h"

#include "geometry/GLEmitter.h"

double TurnToSegment(const vertex& a, const vertex& b) {
    geometry::GLEmitter out;
    return geometry::TurnToSegment(out, a, b);
}
