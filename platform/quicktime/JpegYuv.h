// Inside the movie layer: 32-bit image words to the full-range 4:2:0 YCbCr of JPEG, with
// JPEG's coefficients (to 8 bits) and each chroma sample the mean of its
// 2 x 2 block. libswscale has no fast path from image words to full-range 4:2:0, and a
// recorded frame must cost little more than its compression.
#pragma once

#include "platform/MacTypes.h"

#include <cstdint>

struct Yuv420Planes {
    std::uint8_t* y;
    std::uint8_t* cb;
    std::uint8_t* cr;
    int yStride;
    int cbStride;
    int crStride;
};

// Rows of width words (top row first, rowBytes apart) into the planes; an odd last row
// or column stands for its own block.
void ConvertWordsToJpegYuv420(const char* base, SInt32 rowBytes, int width, int height,
                              const Yuv420Planes& planes);
