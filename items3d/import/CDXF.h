// CDXF: reads the 3DFACE entities of a DXF text file into the face list of a scene node,
// and gives the colours of the DXF colour index. One read runs at a time; each starts from
// fresh state, so a bad file never affects the next read.
#pragma once

#include "platform/MacTypes.h"

#include <cstdio>

class C3DObject;

class CDXF {
public:
    CDXF() = delete;

    // Gives node a new face list and fills it from file: 0 when the "EOF" group ended the
    // read, -2 when the end of the file did, -1 for a null file or node, a failure or a
    // read started while another runs, -3 for a file that is not DXF text.
    static SInt32 DXFReadFile(std::FILE* file, C3DObject* node);
    // 0 when the first group after any 999 comments is 0 / SECTION (on one line or two);
    // -3 otherwise.
    static SInt32 DXFCheck(std::FILE* file);
    // The colour of a DXF colour index, 16 bits a channel; an index outside 0 to 255 gives
    // the colour of index 7.
    static void DXFColorNumber(SInt32 index, RGBColor& color);
};
