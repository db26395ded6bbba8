// The built-in texture ids of the road and monorail sections, by line item type.
#pragma once

#include "platform/MacTypes.h"

namespace tracktextures {

struct RoadTextures {
    SInt32 top = -1; // -1: no texture
    SInt32 side = -1;
    SInt32 bottom = -1;
};

// The pieces' textures: road, ballast road, the other road kind and both monorails.
inline RoadTextures PieceTextures(SInt32 lineType) {
    switch (lineType) {
    case 2: return {41, 40, 40};
    case 3: return {49, 49, 49};
    case 4: return {46, -1, 46};
    case 100: return {40, 42, 40};
    case 101: return {45, 43, 44};
    default: return {};
    }
}

} // namespace tracktextures
