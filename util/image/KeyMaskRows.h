// Black and white masks of 32-bit pixels by a key colour: each pixel whose red, green and
// blue levels all lie within their ranges turns white, every other pixel black.
#pragma once

#include "platform/MacTypes.h"

// The inclusive ranges of levels, by channel (0 red, 1 green, 2 blue). A range whose low
// end is past the last level (256) holds no level.
struct KeyRanges {
    UInt32 low[3];
    UInt32 high[3];
};

// Rewrites width host-order pixel words at row.
void MaskRowByKey(char* row, SInt32 width, const KeyRanges& ranges);
