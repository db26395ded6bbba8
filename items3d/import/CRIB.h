// CRIB: reads the geometry of a RenderMan RIB text file into a scene tree: every attribute
// block becomes a child node holding a list of colours and polygons (CRIB_Attribute). It
// understands WorldBegin, WorldEnd, AttributeBegin, AttributeEnd, Color, GeneralPolygon
// and PointsPolygons; other requests pass unread. One read runs at a time; each starts
// from fresh state.
#pragma once

#include "platform/MacTypes.h"

#include <cstdio>

class C3DObject;

class CRIB {
public:
    CRIB() = delete;

    // Fills node from file: 0 when a WorldEnd ended the read, -2 when the end of the file
    // did, -1 for a null file or node, a failure, blocks nested deeper than a tree is
    // archived or a read started while another runs, -3 when no WorldBegin comes before
    // a WorldEnd.
    static SInt32 RIBReadFile(std::FILE* file, C3DObject* node);
    // 0 when a WorldBegin token comes before any WorldEnd; -3 otherwise.
    static SInt32 RIBCheck(std::FILE* file);
};
