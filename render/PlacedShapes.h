// Boxes drawn through the placed drawing calls (render/PlacedGeometry.h): the same faces as
// COpenGLUtil's GL cubes, placed on the CPU while a placement is current.
#pragma once

#include "geometry/vertex.h"

namespace placed {

// A box centred on the origin with all six faces, textured repeatS by repeatT as
// COpenGLUtil::cube of seven arguments draws it.
void Cube(double width, double height, double depth, double repeatS, double repeatT);

// A box of the given cross-section laid from a to b, as COpenGLUtil::stick_cube draws it
// with no face left out.
void StickCube(double width, double height, const vertex& a, const vertex& b);

} // namespace placed
