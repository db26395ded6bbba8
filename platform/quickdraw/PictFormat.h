// Inside the QuickDraw layer: the byte records and opcodes of PICT pictures, shared by the
// recorder and the reader.
#pragma once

#include "platform/RecordFields.h"
#include "platform/quickdraw/QDTypes.h"

namespace pict {

template <class IO> constexpr void RectFields(IO& io, Rect& r) {
    io(r.top);
    io(r.left);
    io(r.bottom);
    io(r.right);
}

// A rectangle on its own, such as the bounds of a rectangular clip region.
struct RectRecord {
    Rect rect;
    template <class IO> constexpr void Fields(IO& io) { RectFields(io, rect); }
    static constexpr std::size_t kSize = 8;
};
static_assert(RecordSize<RectRecord>() == RectRecord::kSize);

// The picture's first bytes: its size (low 16 bits) and frame.
struct Header {
    UInt16 picSize = 0;
    Rect frame;
    template <class IO> constexpr void Fields(IO& io) {
        io(picSize);
        RectFields(io, frame);
    }
    static constexpr std::size_t kSize = 10;
};
static_assert(RecordSize<Header>() == Header::kSize);

// The data of the version 2 header opcode. Version -2 gives resolutions and the source
// rectangle; version -1 a bounding box of fixed-point coordinates in the rectangle's place.
struct HeaderOp {
    SInt16 version = -2;
    SInt16 reserved1 = 0;
    Fixed hRes = 0;
    Fixed vRes = 0;
    Rect srcRect;
    SInt32 reserved2 = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(version);
        io(reserved1);
        io(hRes);
        io(vRes);
        RectFields(io, srcRect);
        io(reserved2);
    }
    static constexpr std::size_t kSize = 24;
};
static_assert(RecordSize<HeaderOp>() == HeaderOp::kSize);

// A pixel map in a bits opcode, after its row bytes (which carry kPixMapFlag).
struct PixMapFields {
    Rect bounds;
    SInt16 pmVersion = 0;
    SInt16 packType = 0;
    SInt32 packSize = 0;
    Fixed hRes = 0;
    Fixed vRes = 0;
    SInt16 pixelType = 0;
    SInt16 pixelSize = 0;
    SInt16 cmpCount = 0;
    SInt16 cmpSize = 0;
    SInt32 planeBytes = 0;
    SInt32 pmTable = 0;
    SInt32 pmReserved = 0;
    template <class IO> constexpr void Fields(IO& io) {
        RectFields(io, bounds);
        io(pmVersion);
        io(packType);
        io(packSize);
        io(hRes);
        io(vRes);
        io(pixelType);
        io(pixelSize);
        io(cmpCount);
        io(cmpSize);
        io(planeBytes);
        io(pmTable);
        io(pmReserved);
    }
    static constexpr std::size_t kSize = 44;
};
static_assert(RecordSize<PixMapFields>() == PixMapFields::kSize);

// The source and destination rectangles and transfer mode after a bits opcode's pixels'
// description.
struct CopyFields {
    Rect srcRect;
    Rect dstRect;
    SInt16 mode = 0;
    template <class IO> constexpr void Fields(IO& io) {
        RectFields(io, srcRect);
        RectFields(io, dstRect);
        io(mode);
    }
    static constexpr std::size_t kSize = 18;
};
static_assert(RecordSize<CopyFields>() == CopyFields::kSize);

// A colour table's head; ctSize + 1 entries of a value and a colour follow.
struct ColorTableHead {
    SInt32 ctSeed = 0;
    SInt16 ctFlags = 0;
    SInt16 ctSize = 0;
    template <class IO> constexpr void Fields(IO& io) {
        io(ctSeed);
        io(ctFlags);
        io(ctSize);
    }
    static constexpr std::size_t kSize = 8;
};
static_assert(RecordSize<ColorTableHead>() == ColorTableHead::kSize);

enum Opcode : UInt16 {
    kNop = 0x0000,
    kClipRgn = 0x0001,
    kVersion = 0x0011,
    kDefHilite = 0x001E,
    kBitsRect = 0x0090,
    kBitsRgn = 0x0091,
    kPackBitsRect = 0x0098,
    kPackBitsRgn = 0x0099,
    kDirectBitsRect = 0x009A,
    kDirectBitsRgn = 0x009B,
    kEndOfPicture = 0x00FF,
    kHeaderOp = 0x0C00,
};

constexpr UInt16 kVersion2 = 0x02FF; // the word after the version opcode in version 2
constexpr UInt8 kVersion1 = 0x01;
constexpr SInt16 kExtendedVersion2 = -2;
constexpr UInt32 kDirectBaseAddr = 0x000000FF; // the base address word of DirectBitsRect
constexpr UInt16 kRegionRectSize = 10;         // a rectangular region: its size and box
constexpr Fixed kDefaultResolution = 72 << 16;

// Pixel packing of a pixel map's rows.
constexpr SInt16 kPackDefault = 0;
constexpr SInt16 kPackNone = 1;
constexpr SInt16 kPackDropPad = 2;    // 32-bit pixels stored as R, G, B
constexpr SInt16 kPackWords = 3;      // 16-bit pixels packed as words
constexpr SInt16 kPackComponents = 4; // 32-bit rows packed as planes of components
// Rows shorter than this are stored unpacked; longer than kShortRowLimit have 2-byte counts.
constexpr SInt32 kMinPackedRowBytes = 8;
constexpr SInt32 kShortRowLimit = 250;

constexpr SInt16 kColorTableDeviceFlag = SInt16(0x8000);

} // namespace pict
