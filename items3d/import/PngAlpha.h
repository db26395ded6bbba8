// The alpha channel of an 8-bit RGBA PNG file, for the transparency of model textures
// (the graphics importer gives colours only).
#pragma once

#include "platform/MacTypes.h"

#include <optional>
#include <vector>

struct PngAlpha {
    SInt32 width = 0;
    SInt32 height = 0;
    std::vector<UInt8> values;  // one per pixel, rows from the top
};

// None for a file that is not an 8-bit RGBA PNG or cannot be read whole.
std::optional<PngAlpha> ReadPngAlpha(const char* path);
