// C3DObject: a node of the scene tree inside a 3D item. For now it holds the box-widening
// step of the scene tree's bounds.
#pragma once

#include "geometry/MinMaxBox.h"
#include "geometry/vertex.h"

class C3DObject {
public:
    // Widens the running box [min, max] by the box [boxMin, boxMax] (geometry's step).
    static void CompareMinMaxVertex(const vertex& boxMin, const vertex& boxMax, vertex& min,
                                    vertex& max) {
        geometry::WidenMinMaxBox(boxMin, boxMax, min, max);
    }
};
