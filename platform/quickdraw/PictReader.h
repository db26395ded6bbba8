// Inside the QuickDraw layer: the walk through a picture's opcodes (version 1 and 2),
// decoding its bits opcodes and skipping every other opcode by its length. Every count
// and size is checked against the bytes present; decoded pixels grow row by row, so a
// damaged picture never makes a large block from a field alone.
#pragma once

#include "platform/quickdraw/QDTypes.h"

#include <cstddef>
#include <functional>
#include <memory>

// The pixels of one bits opcode: 32-bit (0x00RRGGBB) or 16-bit host words, or 8-bit
// indices into a table of 256 colours (1-, 2- and 4-bit pixels widened), rows rowBytes
// apart over bounds.
struct PictBits {
    std::unique_ptr<char[]> pixels;
    SInt32 rowBytes = 0;
    SInt16 depth = 0;
    Rect bounds;
    ColorTable table;
    Rect srcRect;
    Rect dstRect;
    SInt16 mode = 0;
};

// What the walk learns of the picture.
struct PictSurvey {
    SInt16 version = 0;
    Rect frame;
    Fixed hRes = 0;
    Fixed vRes = 0;
    Rect sourceRect;
    SInt16 depth = 0;
    SInt32 bitMapCount = 0;
    SInt32 pixMapCount = 0;
};

using PictBitsSink = std::function<void(const PictBits&)>;

// Where the rows of a 32-bit bits opcode whose source rectangle is its whole image may be
// decoded straight to, as 0x00RRGGBB host words: its first row at first, the next ones
// rowBytes apart. A null first decodes the opcode for the sink.
struct PictRowTarget {
    char* first = nullptr;
    SInt32 rowBytes = 0;
};
// Asked once per such opcode, with its fields (pixels not yet decoded, bounds set).
using PictTargetFinder = std::function<PictRowTarget(const PictBits&)>;

// Walks the picture to its end opcode, handing each decoded bits opcode to sink (which may
// be empty), or decoding it straight to the place the finder (which may be empty) gives.
// With inBands, a copy that is not scaled is handed on a band of rows at a time as it is
// decoded, each band with its share of the copy's rectangles, so that the pixels stay in
// the cache. noErr, or pictureDataErr at the first damage (what came before was handed on,
// bands of the damaged copy included; decoded straight, its rows before the damage).
OSErr WalkPicture(const void* bytes, std::size_t size, PictSurvey& survey, const PictBitsSink& sink,
                  bool inBands, const PictTargetFinder& target = PictTargetFinder());
