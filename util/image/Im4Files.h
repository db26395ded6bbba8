// Im4 files, a raw RGB image format of our own (type 'Im4 ', creator '????'): width and
// height as big-endian 16-bit values, then width * height pixels of red, green and blue,
// rows one after another. The writers lay the source down in one of four scan orders:
// 1 rows bottom-up, 2 half a turn, 3 as stored, 4 mirrored left to right.
#pragma once

#include "platform/files/FSTypes.h"
#include "platform/quickdraw/QDTypes.h"
#include "util/image/trgb.h"

// The first pixel, last pixel and step across a row (x) and from row to row (y) of a scan
// kind; other kinds give all 0 (every pixel is the source's first). Nothing when a start
// or end pointer is null.
void setupLoopParam(SInt16 kind, SInt16 width, SInt16 height, SInt16* xStart, SInt16* xEnd,
                    SInt16* xStep, SInt16* yStart, SInt16* yEnd, SInt16* yStep);

// 32-, 24-, 16- or 15-bit source pixels (channel order 2: R, G, B as stored; 1: reversed)
// written as an Im4 file. kImageFileDepthErr for other depths, kImageFileBlockErr for a
// null source or no memory, paramErr for a size over 65535, else the file's error.
OSErr RGB_Im4(char* source, SInt32 size, FSSpec file, int width, int height, int bitsPerPixel,
              int order, int kind);
// 8-bit indices into the palette.
OSErr Bit8_Im4(char const* source, SInt32 size, FSSpec file, int width, int height,
               trgb_t const* palette, int unused, int kind);
// 4-bit indices, the high nibble first.
OSErr Bit4_Im4(char const* source, SInt32 size, FSSpec file, int width, int height,
               trgb_t const* palette, int unused, int kind);
// 1-bit pixels, the most significant bit first: set is white, clear black.
OSErr Bit1_Im4(char const* source, SInt32 size, FSSpec file, int width, int height,
               trgb_t const* palette, int unused, int kind);

// Saves count bytes as the whole file with its Finder information (by rename, so a failure
// leaves the old file); a new file gets type 'Im4 ', an existing one keeps its own.
OSErr SaveIm4(FSSpec file, char* bytes, SInt32 count);
// Reads the file into a new 32-bit image (image must point to null). The file's errors;
// eofErr for a file shorter than its pixels and kImageMemoryErr when the image cannot be
// made (no image in both cases); 0 with no image for a file of 4 bytes or fewer or a size
// of 0.
OSErr ReadIM4(FSSpec file, GWorldPtr* image);
// Fills a 32-bit image from the open file's pixels; kImageDepthTooLowErr for another
// depth, eofErr when the pixels run out.
OSErr SetIm4_GWorldPixcel(SInt16 refNum, SInt16 width, SInt16 height, GWorldPtr image);
