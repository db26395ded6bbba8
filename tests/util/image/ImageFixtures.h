// The image files that other programs made (tools/make-image-fixtures.sh), their expected
// pixels read from PPM/PGM decodes, and comparison of offscreen images with them.
#pragma once

#include "platform/files/FSTypes.h"
#include "platform/quickdraw/QDTypes.h"

#include <string>
#include <vector>

struct RGB8 {
    int r = 0, g = 0, b = 0;
    bool operator==(const RGB8&) const = default;
};

struct ExpectedImage {
    int width = 0;
    int height = 0;
    std::vector<RGB8> pixels; // rows top-down
    RGB8 At(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
};

// The FSSpec and the bytes of a fixture.
FSSpec FixtureSpec(const std::string& name);
std::string ImageFixtureBytes(const std::string& name);
// A binary PPM (P6), PGM (P5) or PBM (P4) fixture.
ExpectedImage ReadNetpbm(const std::string& name);
// The image's pixel as 8-bit channels (5-bit channels widened by repeating their bits).
RGB8 PixelOf(GWorldPtr image, int x, int y);
// The largest channel difference between the image and the expected pixels, or -1 when
// their sizes differ. At 16 bits the expected channels are cut to 5 bits first.
int ImageDifference(GWorldPtr image, const ExpectedImage& expected);
