// trgb_t: a palette entry of the image file readers and writers: red, green, blue.
#pragma once

#include "platform/MacTypes.h"

struct trgb_t {
    UInt8 red = 0;
    UInt8 green = 0;
    UInt8 blue = 0;
};
