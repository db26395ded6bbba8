// The byte records of track cells in a layout file and in track blocks: the 'TrkD' chunk
// head, the 'TrkP' head of one cell, the 'trck' head of its lines with one point list per
// line, the 'tkSt' structure and the 'tkOp' control records. Big-endian; each described
// once by its field list.
#pragma once

#include "platform/MacTypes.h"
#include "platform/RecordFields.h"

namespace trackrecords {

constexpr FourCharCode kChunkTag = FOUR_CHAR_CODE("TrkD");
constexpr FourCharCode kCellTag = FOUR_CHAR_CODE("TrkP");
constexpr FourCharCode kLinesTag = FOUR_CHAR_CODE("trck");
constexpr FourCharCode kStructureTag = FOUR_CHAR_CODE("tkSt");
constexpr FourCharCode kControlTag = FOUR_CHAR_CODE("tkOp");
constexpr FourCharCode kBlockTag = FOUR_CHAR_CODE("TrkV");

// A frame Rect as stored: top, left, bottom, right.
template <class IO> constexpr void FrameFields(IO& io, Rect& frame) {
    io(frame.top);
    io(frame.left);
    io(frame.bottom);
    io(frame.right);
}

struct ChunkHead {
    static constexpr std::size_t kSize = 24;
    FourCharCode tag = kChunkTag;
    UInt32 length = kSize;
    template <class IO> constexpr void Fields(IO& io) {
        io(tag);
        io(length);
        io.Reserved(16);
    }
};
static_assert(RecordSize<ChunkHead>() == ChunkHead::kSize);

// 'TrkV': a rectangle of cells of one level (the clipboard's, a drag's, undo's, a custom
// piece's): the number of 'TrkP' records that follow, the area's first and last cell, and
// where the records begin.
struct BlockHead {
    static constexpr std::size_t kSize = 152;
    FourCharCode tag = kBlockTag;
    UInt32 length = kSize;
    SInt32 count = 0;
    SInt16 firstColumn = 0;
    SInt16 firstRow = 0;
    SInt16 lastColumn = 0;
    SInt16 lastRow = 0;
    UInt32 recordsOffset = kSize;
    template <class IO> constexpr void Fields(IO& io) {
        io(tag);
        io(length);
        io(count);
        io(firstColumn);
        io(firstRow);
        io(lastColumn);
        io(lastRow);
        io(recordsOffset);
        io.Reserved(128);
    }
};
static_assert(RecordSize<BlockHead>() == BlockHead::kSize);

struct CellHead {
    static constexpr std::size_t kSize = 52;
    FourCharCode tag = kCellTag;
    UInt32 length = kSize;
    UInt32 linesOffset = kSize;
    UInt32 pictureOffset = kSize;
    UInt32 structureOffset = kSize;
    UInt32 controlsOffset = kSize;
    SInt32 level = 0;
    SInt16 column = 0;
    SInt16 row = 0;
    SInt32 elevatedDepth = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(tag);
        io(length);
        io(linesOffset);
        io(pictureOffset);
        io(structureOffset);
        io(controlsOffset);
        io(level);
        io(column);
        io(row);
        io(elevatedDepth);
        io.Reserved(16);
    }
};
static_assert(RecordSize<CellHead>() == CellHead::kSize);

struct LinesHead {
    static constexpr std::size_t kSize = 28;
    FourCharCode tag = kLinesTag;
    UInt32 length = kSize;
    SInt32 count = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(tag);
        io(length);
        io(count);
        io.Reserved(16);
    }
};
static_assert(RecordSize<LinesHead>() == LinesHead::kSize);

struct PointListHead {
    static constexpr std::size_t kSize = 20;
    SInt32 count = 0;
    SInt32 type = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(count);
        io(type);
        io.Reserved(12);
    }
};
static_assert(RecordSize<PointListHead>() == PointListHead::kSize);

struct PointRecord {
    static constexpr std::size_t kSize = 8;
    SInt32 x = 0;
    SInt32 y = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(x);
        io(y);
    }
};
static_assert(RecordSize<PointRecord>() == PointRecord::kSize);

struct StructureHead {
    static constexpr std::size_t kSize = 28;
    FourCharCode tag = kStructureTag;
    UInt32 length = kSize;
    SInt32 type = 0;
    Rect frame;
    UInt32 nameOffset = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(tag);
        io(length);
        io(type);
        FrameFields(io, frame);
        io(nameOffset);
        io.Reserved(4);
    }
};
static_assert(RecordSize<StructureHead>() == StructureHead::kSize);

struct ControlsHead {
    static constexpr std::size_t kSize = 8;
    SInt32 count = 0;
    SInt32 recordSize = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(count);
        io(recordSize);
    }
};
static_assert(RecordSize<ControlsHead>() == ControlsHead::kSize);

struct ControlRecord {
    static constexpr std::size_t kSize = 56;
    FourCharCode tag = kControlTag;
    UInt32 length = kSize;
    UInt32 type = 0;
    Rect frame;
    SInt32 value = 0;
    SInt32 indexNumber = 0;
    SInt32 holdTime = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(tag);
        io(length);
        io(type);
        FrameFields(io, frame);
        io(value);
        io.Reserved(4);
        io(indexNumber);
        io(holdTime);
        io.Reserved(20);
    }
};
static_assert(RecordSize<ControlRecord>() == ControlRecord::kSize);

} // namespace trackrecords
