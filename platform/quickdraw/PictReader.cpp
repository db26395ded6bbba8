// Walking a picture's opcodes and decoding its bits opcodes.
#include "platform/quickdraw/PictReader.h"

#include "platform/Errors.h"
#include "platform/quickdraw/PackBits.h"
#include "platform/quickdraw/PictFormat.h"
#include "platform/quickdraw/Pictures.h"
#include "platform/quickdraw/PixelPlanes.h"
#include "platform/quickdraw/PixelWords.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/RowBands.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

using namespace pict;

constexpr std::size_t kTableColors = 256;
constexpr SInt32 kDirectComponents = 3;
constexpr SInt32 kAlphaComponents = 4;
constexpr UInt16 kFirstLongOpcode = 0x8100;
constexpr UInt16 kFirstReservedNoData = 0x8000;
constexpr UInt16 kFirstWordCountedOpcode = 0x0100;
// The largest pixel block one bits opcode may decode to.
constexpr std::size_t kMaxDecodedBytes = std::size_t(512) << 20;
// The pixels decoded before they are handed on: a band of rows that stays in the cache.
constexpr std::size_t kBandBytes = std::size_t(256) << 10;

// A 16-bit or an 8-bit value.
bool ReadCount(ByteReader& r, bool twoBytes, UInt16& out) {
    UInt8 narrow = 0;
    if (twoBytes) return r.ReadU16(out);
    if (!r.ReadU8(narrow)) return false;
    out = narrow;
    return true;
}

// --- Skipping opcodes by their length --------------------------------------------------

bool SkipWordCounted(ByteReader& r) {
    UInt16 count = 0;
    return r.ReadU16(count) && r.Skip(count);
}
bool SkipLongCounted(ByteReader& r) {
    UInt32 count = 0;
    return r.ReadU32(count) && r.Skip(count);
}
// Regions and polygons start with their own size, that word included.
bool SkipSelfSized(ByteReader& r) {
    UInt16 size = 0;
    return r.ReadU16(size) && size >= 2 && r.Skip(size - 2u);
}
bool SkipText(ByteReader& r, std::size_t prefix) {
    UInt8 count = 0;
    return r.Skip(prefix) && r.ReadU8(count) && r.Skip(count);
}

// Opcodes below 0x100 whose data has a fixed length, -1 for the others.
int FixedLength(UInt16 op) {
    static constexpr SInt8 kLengths[0x30] = {
        0, -1, 8,  2,  1,  2,  4,  4,  2,  8,  8,  4,  4,  2,  4,  4,  // 0x00
        8, 1,  -1, -1, -1, 2,  2,  0,  0,  0,  6,  6,  0,  6,  0,  6,  // 0x10
        8, 4,  6,  2,  -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, // 0x20
    };
    if (op < 0x30) return kLengths[op];
    if (op < 0x80) {
        constexpr int kShapeLengths[] = {8, 0, 8, 0, 8, 0, 12, 4, -1, 0}; // per 8 opcodes
        return kShapeLengths[(op - 0x30) / 8];
    }
    if (op >= 0x88 && op < 0x90) return 0;
    if (op == 0xA0) return 2;
    if (op >= 0xB0 && op < 0xD0) return 0;
    return -1;
}

bool SkipPixPat(ByteReader& r);

// Skips the data of an opcode that draws nothing we keep.
bool SkipOpcode(ByteReader& r, UInt16 op) {
    if (op >= kFirstLongOpcode) return SkipLongCounted(r);
    if (op >= kFirstReservedNoData) return true;
    if (op >= kFirstWordCountedOpcode) return r.Skip(std::size_t(op >> 8) * 2);
    if (const int length = FixedLength(op); length >= 0) return r.Skip(std::size_t(length));
    switch (op) {
    case kClipRgn:
        return SkipSelfSized(r);
    case 0x12:
    case 0x13:
    case 0x14:
        return SkipPixPat(r);
    case 0x28:
        return SkipText(r, 4);
    case 0x29:
    case 0x2A:
        return SkipText(r, 1);
    case 0x2B:
        return SkipText(r, 2);
    case 0xA1:
        return r.Skip(2) && SkipWordCounted(r);
    default:
        break;
    }
    if ((op >= 0x70 && op < 0x78) || (op >= 0x80 && op < 0x88)) return SkipSelfSized(r);
    if (op >= 0xD0) return SkipLongCounted(r);
    return SkipWordCounted(r); // 0x24-0x27, 0x2C-0x2F, 0x92-0x97, 0x9C-0x9F, 0xA2-0xAF
}

// --- Pixel data --------------------------------------------------------------------------

// How a bits opcode's rows are stored.
struct Layout {
    SInt32 rowBytes = 0;
    Rect bounds;
    SInt16 pixelSize = 1;
    SInt16 packType = kPackDefault;
    SInt16 cmpCount = 1;
    bool packed = true; // BitsRect rows are never packed
};

bool ValidLayout(const Layout& l) {
    const SInt32 width = RectWidth(l.bounds);
    const bool knownSize = l.pixelSize == 1 || l.pixelSize == 2 || l.pixelSize == 4 ||
                           l.pixelSize == 8 || l.pixelSize == 16 || l.pixelSize == 32;
    const bool components =
        l.pixelSize != 32 || l.cmpCount == kDirectComponents || l.cmpCount == kAlphaComponents;
    return knownSize && components && width > 0 && RectHeight(l.bounds) >= 0 &&
           SInt64(l.rowBytes) * 8 >= SInt64(width) * l.pixelSize;
}

// The bytes one unpacked row holds in the picture: planes of components for 32-bit rows
// packed by component, R, G, B for 32-bit rows without padding, the rows' bytes otherwise.
std::size_t StoredRowBytes(const Layout& l, bool packedRow) {
    const std::size_t width = std::size_t(RectWidth(l.bounds));
    if (l.pixelSize == 32 && packedRow && l.packType != kPackWords)
        return width * std::size_t(l.cmpCount);
    if (l.pixelSize == 32 && l.packType == kPackDropPad) return width * kDirectComponents;
    return std::size_t(l.rowBytes);
}

void ConvertRow(const Layout& l, const unsigned char* in, bool planar, char* out) {
    const SInt32 width = RectWidth(l.bounds);
    switch (l.pixelSize) {
    case 32: {
        // Each layout in its own loop: this runs for every pixel of a picture.
        if (planar) {
            const unsigned char* red = in + (l.cmpCount - kDirectComponents) * width; // alpha first
            const unsigned char* green = red + width;
            const unsigned char* blue = green + width;
            MergePlanes(red, green, blue, width, out);
        } else if (l.packType == kPackDropPad) {
            for (SInt32 h = 0; h < width; ++h, in += kDirectComponents)
                StorePixelWord(out + h * 4, 4, UInt32(in[0]) << 16 | UInt32(in[1]) << 8 | in[2]);
        } else {
            for (SInt32 h = 0; h < width; ++h, in += 4)
                StorePixelWord(out + h * 4, 4, UInt32(in[1]) << 16 | UInt32(in[2]) << 8 | in[3]);
        }
        break;
    }
    case 16:
        for (SInt32 h = 0; h < width; ++h)
            StorePixelWord(out + h * 2, 2, (UInt32(in[2 * h]) << 8 | in[2 * h + 1]) & 0x7FFF);
        break;
    default: {
        const SInt32 depth = l.pixelSize;
        const UInt32 mask = (1u << depth) - 1;
        for (SInt32 h = 0; h < width; ++h) {
            const SInt32 bit = h * depth;
            out[h] = char((in[bit / 8] >> (8 - depth - bit % 8)) & mask);
        }
        break;
    }
    }
}

// The fewest bytes of the picture that rows of the layout can take: a count and two bytes
// per run of at most 128 items for packed rows, the whole row otherwise.
std::size_t FewestRowBytes(const Layout& l, bool packedRows, std::size_t stored,
                           std::size_t itemBytes) {
    constexpr std::size_t kItemsPerRun = 128;
    if (!packedRows) return stored;
    const std::size_t countBytes = l.rowBytes > kShortRowLimit ? 2 : 1;
    const std::size_t items = stored / itemBytes;
    return countBytes + (items + kItemsPerRun - 1) / kItemsPerRun * (1 + itemBytes);
}

// The rows a band of decoded rows holds: all rows when the sink takes the copy whole.
std::size_t BandRows(const PictBits& bits, std::size_t rowBytes, std::size_t height,
                     const PictBitsSink& sink, bool inBands) {
    const bool unscaled = RectWidth(bits.srcRect) == RectWidth(bits.dstRect) &&
                          RectHeight(bits.srcRect) == RectHeight(bits.dstRect);
    if (sink && !(inBands && unscaled)) return height;
    return std::min(height, std::max<std::size_t>(1, kBandBytes / rowBytes));
}

// Hands on decoded rows [top, bottom) of the image: with the whole copy when they are all
// its rows, else with the share of the copy's rectangles that falls on them, if any.
void HandOn(PictBits& bits, const Rect& bounds, SInt32 top, SInt32 bottom,
            const PictBitsSink& sink) {
    if (!sink) return;
    const Rect srcRect = bits.srcRect;
    const Rect dstRect = bits.dstRect;
    bits.bounds = bounds;
    bits.bounds.top = SInt16(top);
    bits.bounds.bottom = SInt16(bottom);
    if (top != bounds.top || bottom != bounds.bottom) {
        const SInt32 from = std::max<SInt32>(top, srcRect.top);
        const SInt32 to = std::min<SInt32>(bottom, srcRect.bottom);
        if (from >= to) return;
        bits.srcRect.top = SInt16(from);
        bits.srcRect.bottom = SInt16(to);
        bits.dstRect.top = SInt16(dstRect.top + (from - srcRect.top));
        bits.dstRect.bottom = SInt16(dstRect.top + (to - srcRect.top));
    }
    sink(bits);
    bits.srcRect = srcRect;
    bits.dstRect = dstRect;
}

// Packed rows decoded straight into their place: their counts are read first, then bands
// of rows are unpacked on several threads at once. A damaged row stops its band; the rows
// before it stay decoded.
bool DecodePackedRowsInPlace(ByteReader& r, const Layout& l, bool planar, std::size_t stored,
                             std::size_t itemBytes, const PictRowTarget& target) {
    struct PackedRow {
        const unsigned char* bytes;
        UInt16 count;
    };
    const SInt32 height = RectHeight(l.bounds);
    std::vector<PackedRow> rows;
    rows.reserve(std::size_t(height));
    bool whole = true;
    for (SInt32 v = 0; v < height; ++v) {
        UInt16 count = 0;
        if (!ReadCount(r, l.rowBytes > kShortRowLimit, count) || count > r.Remaining()) {
            whole = false;
            break;
        }
        rows.push_back(PackedRow{r.Current(), count});
        r.Skip(count);
    }
    const SInt32 found = SInt32(rows.size());
    const SInt32 bands = RowBandCount(found, SInt64(stored) * found);
    std::vector<char> bandFailed(std::size_t(bands), 0);
    ForEachRowBand(bands, [&](SInt32 band) {
        std::vector<unsigned char> row(stored);
        for (SInt32 v = RowBandTop(found, bands, band); v < RowBandTop(found, bands, band + 1); ++v) {
            ByteReader packed(rows[std::size_t(v)].bytes, rows[std::size_t(v)].count);
            if (!UnpackBits(packed, row.data(), stored / itemBytes, itemBytes)) {
                bandFailed[std::size_t(band)] = 1;
                return;
            }
            ConvertRow(l, row.data(), planar, target.first + SInt64(v) * target.rowBytes);
        }
    });
    return whole && std::find(bandFailed.begin(), bandFailed.end(), 1) == bandFailed.end();
}

// Reads every row of the pixel data, handing them to sink in bits.pixels a band of rows at
// a time: all rows at once unless inBands and the copy is not scaled. Without a sink the
// rows are only checked, a band at a time. Rows the finder gives a place for go straight
// there instead, without a band.
bool ReadRows(ByteReader& r, const Layout& l, PictBits& bits, const PictBitsSink& sink,
              bool inBands, const PictTargetFinder& finder) {
    const bool packedRows = l.packed && l.rowBytes >= kMinPackedRowBytes &&
                            l.packType != kPackNone && l.packType != kPackDropPad;
    const bool planar = packedRows && l.pixelSize == 32;
    const std::size_t stored = StoredRowBytes(l, packedRows);
    const std::size_t itemBytes = l.pixelSize == 16 && packedRows ? 2 : 1;
    const std::size_t height = std::size_t(RectHeight(l.bounds));
    bits.rowBytes = RectWidth(l.bounds) * (bits.depth / 8);
    const std::size_t rowBytes = std::size_t(bits.rowBytes);
    if (rowBytes * height > kMaxDecodedBytes ||
        FewestRowBytes(l, packedRows, stored, itemBytes) * height > r.Remaining())
        return false;
    PictRowTarget target;
    bits.bounds = l.bounds;
    if (finder && bits.depth == 32 && EqualRect(&bits.srcRect, &l.bounds)) target = finder(bits);
    const std::size_t bandRows =
        target.first != nullptr ? 0 : BandRows(bits, rowBytes, height, sink, inBands);
    if (target.first == nullptr) {
        bits.pixels.reset(new (std::nothrow) char[bandRows == 0 ? 1 : bandRows * rowBytes]);
        if (bits.pixels == nullptr) return false;
    }
    if (target.first != nullptr && packedRows)
        return DecodePackedRowsInPlace(r, l, planar, stored, itemBytes, target);
    std::vector<unsigned char> row(stored);
    for (std::size_t v = 0; v < height; ++v) {
        if (!packedRows) {
            if (!r.ReadBytes(row.data(), stored)) return false;
        } else {
            UInt16 count = 0;
            if (!ReadCount(r, l.rowBytes > kShortRowLimit, count) || count > r.Remaining())
                return false;
            ByteReader packed(r.Current(), count);
            r.Skip(count);
            if (!UnpackBits(packed, row.data(), stored / itemBytes, itemBytes)) return false;
        }
        if (target.first != nullptr) {
            ConvertRow(l, row.data(), planar, target.first + SInt64(v) * target.rowBytes);
            continue;
        }
        const std::size_t inBand = v % bandRows;
        ConvertRow(l, row.data(), planar, bits.pixels.get() + inBand * rowBytes);
        if (inBand + 1 == bandRows || v + 1 == height)
            HandOn(bits, l.bounds, l.bounds.top + SInt32(v - inBand), l.bounds.top + SInt32(v + 1),
                   sink);
    }
    return true;
}

// A picture's colour table as 256 colours: entries by their value (or their place for a
// device table); values past the table are black.
bool ReadColorTable(ByteReader& r, ColorTable& table) {
    ColorTableHead head;
    if (!ReadRecord(r, head) || head.ctSize < -1) return false;
    table.ctTable.assign(kTableColors, ColorSpec{});
    for (SInt32 i = 0; i <= head.ctSize; ++i) {
        SInt16 value = 0;
        RGBColor rgb;
        if (!r.ReadS16(value) || !r.ReadU16(rgb.red) || !r.ReadU16(rgb.green) ||
            !r.ReadU16(rgb.blue))
            return false;
        const SInt32 index = (head.ctFlags & kColorTableDeviceFlag) != 0 ? i : value;
        if (index >= 0 && std::size_t(index) < kTableColors) table.ctTable[index].rgb = rgb;
    }
    for (std::size_t i = 0; i < kTableColors; ++i)
        table.ctTable[i].value = SInt16(i);
    return true;
}

// The standard two colours of a 1-bit bitmap: white for 0, black for 1.
ColorTable BlackAndWhite() {
    ColorTable table;
    table.ctTable.assign(kTableColors, ColorSpec{});
    table.ctTable[0].rgb = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    for (std::size_t i = 0; i < kTableColors; ++i)
        table.ctTable[i].value = SInt16(i);
    return table;
}

// The description after a pixel map flag: its fields, and a colour table for indexed pixels.
bool ReadPixMap(ByteReader& r, Layout& l, PictBits& bits, bool withTable) {
    PixMapFields pm;
    if (!ReadRecord(r, pm)) return false;
    l.bounds = pm.bounds;
    l.pixelSize = pm.pixelSize;
    l.packType = pm.packType;
    l.cmpCount = pm.cmpCount;
    if (withTable && !ReadColorTable(r, bits.table)) return false;
    return true;
}

bool ReadPixels(ByteReader& r, const Layout& l, PictBits& bits, bool direct,
                const PictBitsSink& sink, bool inBands,
                const PictTargetFinder& finder = PictTargetFinder()) {
    if (!ValidLayout(l)) return false;
    bits.depth = direct ? l.pixelSize : SInt16(8);
    return ReadRows(r, l, bits, sink, inBands, finder);
}

bool SkipPixPat(ByteReader& r) {
    constexpr SInt16 kColorPattern = 1;
    constexpr SInt16 kRGBPattern = 2;
    constexpr std::size_t kOldPatternBytes = 8;
    constexpr std::size_t kRGBBytes = 6;
    SInt16 type = 0;
    if (!r.ReadS16(type) || !r.Skip(kOldPatternBytes)) return false;
    if (type == kRGBPattern) return r.Skip(kRGBBytes);
    if (type != kColorPattern) return true;
    UInt16 rowBytes = 0;
    if (!r.ReadU16(rowBytes)) return false;
    Layout l;
    PictBits bits;
    l.rowBytes = rowBytes & kRowBytesMask;
    return ReadPixMap(r, l, bits, true) && ReadPixels(r, l, bits, false, PictBitsSink(), false);
}

// --- Bits opcodes ----------------------------------------------------------------------

bool ReadBitsOpcode(ByteReader& r, UInt16 op, PictBits& bits, PictSurvey& survey,
                    const PictBitsSink& sink, bool inBands, const PictTargetFinder& finder) {
    const bool direct = op == kDirectBitsRect || op == kDirectBitsRgn;
    const bool withRegion = op == kBitsRgn || op == kPackBitsRgn || op == kDirectBitsRgn;
    Layout l;
    l.packed = op != kBitsRect && op != kBitsRgn;
    if (direct && !r.Skip(sizeof(UInt32))) return false;
    UInt16 rowBytes = 0;
    if (!r.ReadU16(rowBytes)) return false;
    l.rowBytes = rowBytes & kRowBytesMask;
    const bool pixMap = (rowBytes & UInt16(kPixMapFlag)) != 0;
    if (pixMap) {
        if (!ReadPixMap(r, l, bits, !direct)) return false;
        ++survey.pixMapCount;
    } else {
        RecordReader io(r);
        RectFields(io, l.bounds);
        bits.table = BlackAndWhite();
        ++survey.bitMapCount;
    }
    if (direct != (l.pixelSize >= 16)) return false;
    CopyFields copy;
    if (!ReadRecord(r, copy) || (withRegion && !SkipSelfSized(r))) return false;
    bits.srcRect = copy.srcRect;
    bits.dstRect = copy.dstRect;
    bits.mode = copy.mode;
    if (!ReadPixels(r, l, bits, direct, sink, inBands, finder)) return false;
    survey.depth = std::max(survey.depth, l.pixelSize);
    return true;
}

bool IsBitsOpcode(UInt16 op) {
    return op == kBitsRect || op == kBitsRgn || op == kPackBitsRect || op == kPackBitsRgn ||
           op == kDirectBitsRect || op == kDirectBitsRgn;
}

// --- The walk ----------------------------------------------------------------------------

// Reads the version opcode; version 2 pictures have 16-bit opcodes on even offsets.
bool ReadVersion(ByteReader& r, PictSurvey& survey) {
    UInt8 first = 0, second = 0;
    if (!r.ReadU8(first) || !r.ReadU8(second)) return false;
    if (first == kVersion && second == kVersion1) {
        survey.version = 1;
        return true;
    }
    UInt16 version = 0;
    if (first != 0 || second != kVersion || !r.ReadU16(version) || version != kVersion2)
        return false;
    survey.version = 2;
    return true;
}

void ReadHeaderOp(ByteReader& r, PictSurvey& survey) {
    HeaderOp op;
    if (!ReadRecord(r, op) || op.version != kExtendedVersion2) return;
    if (op.hRes > 0) survey.hRes = op.hRes;
    if (op.vRes > 0) survey.vRes = op.vRes;
    survey.sourceRect = op.srcRect;
}

} // namespace

OSErr WalkPicture(const void* bytes, std::size_t size, PictSurvey& survey, const PictBitsSink& sink,
                  bool inBands, const PictTargetFinder& target) {
    ByteReader r(bytes, size);
    Header header;
    if (!ReadRecord(r, header) || !ReadVersion(r, survey)) return pictureDataErr;
    survey.frame = header.frame;
    survey.sourceRect = header.frame;
    survey.hRes = survey.vRes = kDefaultResolution;
    const bool wide = survey.version == 2;
    while (true) {
        if (wide && r.Position() % 2 != 0 && !r.Skip(1)) return pictureDataErr;
        UInt16 op = 0;
        if (!ReadCount(r, wide, op)) return pictureDataErr;
        if (op == kEndOfPicture) return noErr;
        if (wide && op == kHeaderOp) {
            ReadHeaderOp(r, survey);
        } else if (IsBitsOpcode(op)) {
            PictBits bits;
            if (!ReadBitsOpcode(r, op, bits, survey, sink, inBands, target)) return pictureDataErr;
        } else if (!SkipOpcode(r, op)) {
            return pictureDataErr;
        }
        if (!r.Ok()) return pictureDataErr;
    }
}
