// Runs a builder's drawing calls inside a fresh placement (render/PlacedGeometry.h), so that
// a list recording them holds its geometry already placed and no matrix calls.
#pragma once

#include "render/PlacedGeometry.h"

namespace placed {

// Draws through a new placement, then leaves GL's colour, normal and texture coordinates
// as the calls set them.
template <class Draw> void DrawPlaced(Draw&& draw) {
    PlacedGeometry placement;
    {
        StPlacement active(placement);
        draw();
    }
    placement.Finish();
}

} // namespace placed
