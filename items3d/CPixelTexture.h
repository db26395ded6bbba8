// CPixelTexture: the texture of a scene-tree node. For now it holds the maker of its raw
// pixel block 'TxIm', which the renderer's built-in textures share.
#pragma once

#include "platform/MacTypes.h"

class CPixelTexture {
public:
    // The pixel block in memory: a 32-byte header of host-order words ('TxIm', total size,
    // width, height, components, data size, two unset) and a copy of the pixels.
    static constexpr SInt32 kPlaneHeaderSize = 32;
    static constexpr FourCharCode kPlaneCode = FOUR_CHAR_CODE("TxIm");

    // A malloc'd block for size = width * height * components pixel bytes; null unless
    // pixels is not null and that product is above 0.
    static char* CreatePixelsPlaneData(char const* pixels, SInt32 size, SInt32 width, SInt32 height,
                                       SInt32 components);
};
