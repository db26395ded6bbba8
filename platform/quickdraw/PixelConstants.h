// Sizes the pixel code shares: the bits of a byte, and the components of a direct pixel
// (red, green and blue; 8 bits each at 32 bits a pixel, 5 bits each at 16).
#pragma once

#include "platform/MacTypes.h"

constexpr SInt16 kBitsPerByte = 8;
constexpr SInt16 kDirectComponents = 3;
constexpr SInt16 kDirect32ComponentBits = kBitsPerByte;
constexpr SInt16 kDirect16ComponentBits = 5;
