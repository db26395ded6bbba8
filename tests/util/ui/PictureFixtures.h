// Small pictures for the panes' tests: solid images, painted rectangles, picture files, and
// reading a pixel back (0xRRGGBB).
#pragma once

#include "platform/Errors.h"
#include "platform/files/FSTypes.h"
#include "platform/quickdraw/QDTypes.h"

constexpr UInt32 kTestRed = 0xFF0000;
constexpr UInt32 kTestGreen = 0x00FF00;
constexpr UInt32 kTestBlue = 0x0000FF;
constexpr UInt32 kTestWhite = 0xFFFFFF;
constexpr UInt32 kTestBlack = 0x000000;

UInt32 ImagePixel(GWorldPtr image, int h, int v);
void PaintColor(GWorldPtr image, Rect r, UInt32 color);
// A new image of one colour; the caller disposes of it.
GWorldPtr SolidImage(SInt16 width, SInt16 height, UInt32 color, SInt16 depth = 32);
// A picture file of one colour in the format (a graphic file format code).
void WriteSolidPicture(const FSSpec& file, SInt16 width, SInt16 height, UInt32 color, SInt16 format);
