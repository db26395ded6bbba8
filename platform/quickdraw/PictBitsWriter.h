// Inside the QuickDraw layer: a copy of pixels written as a version 2 bits opcode:
// DirectBitsRect for 32-bit (components packed as planes) and 16-bit pixels (packed as
// words), PackBitsRect with the colour table for indexed pixels.
#pragma once

#include "platform/RawBytes.h"
#include "platform/quickdraw/PixelGrid.h"

// Appends the opcode for the source rectangle of src (inside its bounds), copied onto
// dstRect with the mode, padded to an even length of out.
void AppendBitsOpcode(RawBytes& out, const PixelGrid& src, const Rect& srcRect, const Rect& dstRect,
                      SInt16 mode);
