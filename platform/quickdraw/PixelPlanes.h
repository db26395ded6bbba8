// Inside the QuickDraw layer: rows of 32-bit pixels (0x00RRGGBB host words) split into
// planes of red, green and blue bytes and merged back, as pictures store them.
#pragma once

#include "platform/MacTypes.h"

// The red, green and blue planes of width pixels, each width bytes.
void SplitPlanes(const char* pixels, SInt32 width, unsigned char* red, unsigned char* green,
                 unsigned char* blue);

// The pixels of width bytes of each plane.
void MergePlanes(const unsigned char* red, const unsigned char* green, const unsigned char* blue,
                 SInt32 width, char* pixels);
