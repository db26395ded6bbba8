// CVRML: reads a VRML 2.0 text file into a scene tree: grouping nodes (children, Transform,
// Shape) become child nodes, Transform fields set translation, rotation and scale, shapes
// carry boxes, spheres, cylinders, indexed face sets, pixel textures and diffuse colour,
// and DEF and USE name nodes and share coordinates. Other nodes and fields are read over.
// One read runs at a time; each starts from fresh state.
#pragma once

#include "platform/MacTypes.h"

#include <cstdio>

class C3DObject;

class CVRML {
public:
    CVRML() = delete;

    // Fills node from file: -2 when the file was read to its end, -5 when it was read to
    // its end but a pixel texture whose size could not be stored was left out, -1 for a
    // null file or node, a failure, grouping nested deeper than a tree is archived or a read
    // started while another runs, -3 for a file that is not VRML 2.0.
    static SInt32 vrmlReadFile(std::FILE* file, C3DObject* node);
    // 0 when the first line begins with "#VRML" and names version 2.0; -3 otherwise.
    static SInt32 vrmlCheck(std::FILE* file);
};
