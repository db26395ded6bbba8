// Bits opcodes of recorded pictures.
#include "platform/quickdraw/PictBitsWriter.h"

#include "platform/Endian.h"
#include "platform/quickdraw/PackBits.h"
#include "platform/quickdraw/PictFormat.h"
#include "platform/quickdraw/PixelPlanes.h"
#include "platform/quickdraw/PixelWords.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/RowBands.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace pict;

constexpr SInt16 kComponents = 3;
constexpr SInt16 kDirect32ComponentBits = 8;
constexpr SInt16 kDirect16ComponentBits = 5;

// Indexed rows are whole 16-bit words.
SInt32 IndexedRowBytes(SInt32 width, SInt16 depth) {
    constexpr SInt32 kWordBits = 16;
    return (width * depth + kWordBits - 1) / kWordBits * 2;
}

PixMapFields Describe(const Rect& bounds, SInt16 depth) {
    PixMapFields pm;
    pm.bounds = bounds;
    pm.hRes = kDefaultResolution;
    pm.vRes = kDefaultResolution;
    pm.pixelSize = depth;
    if (depth == 32 || depth == 16) {
        pm.packType = depth == 32 ? kPackComponents : kPackWords;
        pm.pixelType = RGBDirect;
        pm.cmpCount = kComponents;
        pm.cmpSize = depth == 32 ? kDirect32ComponentBits : kDirect16ComponentBits;
    } else {
        pm.pixelType = kChunkyPixelType;
        pm.cmpCount = 1;
        pm.cmpSize = depth;
    }
    return pm;
}

void WriteColorTable(ByteWriter& writer, const ColorTable& table) {
    ColorTableHead head;
    head.ctSize = SInt16(table.ctTable.size() - 1);
    WriteRecord(writer, head);
    for (std::size_t i = 0; i < table.ctTable.size(); ++i) {
        writer.WriteU16(UInt16(i));
        writer.WriteU16(table.ctTable[i].rgb.red);
        writer.WriteU16(table.ctTable[i].rgb.green);
        writer.WriteU16(table.ctTable[i].rgb.blue);
    }
}

// One row of the source rectangle in the picture's own layout, unpacked: planes of red,
// green and blue for 32-bit pixels, big-endian words for 16-bit pixels, packed indices
// for indexed pixels.
void StoredRow(const PixelGrid& src, const Rect& r, SInt32 v, SInt32 rowBytes,
               std::vector<unsigned char>& row) {
    const SInt32 width = RectWidth(r);
    const char* pixels = src.Row(v) + (r.left - src.Bounds().left) * (src.Depth() / 8);
    switch (src.Depth()) {
    case 32:
        row.resize(std::size_t(width) * kComponents);
        SplitPlanes(pixels, width, row.data(), row.data() + width, row.data() + 2 * width);
        break;
    case 16:
        row.resize(std::size_t(width) * 2);
        for (SInt32 h = 0; h < width; ++h) {
            const UInt32 word = LoadPixelWord(pixels + h * 2, 2);
            row[2 * h] = UInt8(word >> 8);
            row[2 * h + 1] = UInt8(word);
        }
        break;
    default: {
        const SInt16 depth = src.Depth();
        row.assign(std::size_t(rowBytes), 0);
        for (SInt32 h = 0; h < width; ++h) {
            const SInt32 bit = h * depth;
            row[bit / 8] |= UInt8(src.Get(r.left + h, v) << (8 - depth - bit % 8));
        }
        break;
    }
    }
}

// Asks for the source pixels of row v to be brought into the cache, while the row before
// is packed: packing takes long enough for them to arrive.
void PrefetchRow(const PixelGrid& src, const Rect& r, SInt32 v) {
    constexpr SInt32 kCacheLine = 64;
    const SInt32 bits = RectWidth(r) * src.Depth();
    const char* from = src.Row(v) + SInt32(SInt64(r.left - src.Bounds().left) * src.Depth() / 8);
    for (SInt32 at = 0; at < (bits + 7) / 8; at += kCacheLine)
        __builtin_prefetch(from + at);
}

// Rows too short to pack are stored as they are: 32-bit pixels as their bytes 0, R, G, B.
void AppendUnpackedRow(RawBytes& out, const std::vector<unsigned char>& row, SInt32 width,
                       SInt16 depth) {
    if (depth != 32) {
        out.insert(out.end(), row.begin(), row.end());
        return;
    }
    for (SInt32 h = 0; h < width; ++h) {
        out.push_back(0);
        for (SInt32 c = 0; c < kComponents; ++c)
            out.push_back(row[std::size_t(c * width + h)]);
    }
}

// Packs rows [top, bottom) of the rectangle straight into the picture's bytes, each with
// its byte count before it: room for the most a row can take is claimed first (left
// unwritten, see RawBytes), and cut back to what the packer wrote.
void AppendRowRange(RawBytes& out, const PixelGrid& src, const Rect& r, SInt32 rowBytes, SInt32 top,
                    SInt32 bottom) {
    const std::size_t itemBytes = src.Depth() == 16 ? 2 : 1;
    const std::size_t countBytes = rowBytes > kShortRowLimit ? 2 : 1;
    std::vector<unsigned char> row;
    for (SInt32 v = top; v < bottom; ++v) {
        StoredRow(src, r, v, rowBytes, row);
        if (rowBytes < kMinPackedRowBytes) {
            AppendUnpackedRow(out, row, RectWidth(r), src.Depth());
            continue;
        }
        if (v + 1 < bottom) PrefetchRow(src, r, v + 1);
        const std::size_t items = row.size() / itemBytes;
        const std::size_t at = out.size();
        out.resize(at + countBytes + PackBitsBound(items, itemBytes));
        const std::size_t bytes =
            PackBits(row.data(), items, itemBytes, out.data() + at + countBytes);
        if (countBytes == 2)
            endian::Store16(out.data() + at, UInt16(bytes));
        else
            out[at] = UInt8(bytes);
        out.resize(at + countBytes + bytes);
    }
}

// Rows pack independently of each other, so a large copy is cut into bands of rows packed
// on several threads at once and joined in order: the bytes are the same as one pass's.
void AppendRows(RawBytes& out, const PixelGrid& src, const Rect& r, SInt32 rowBytes) {
    const SInt32 height = RectHeight(r);
    const SInt32 bands = RowBandCount(height, SInt64(rowBytes) * height);
    // The first band is packed straight into the picture, the others into bytes of their
    // own, kept from copy to copy as the recording keeps its buffer.
    static std::vector<RawBytes> later;
    later.resize(std::size_t(bands - 1));
    for (RawBytes& bytes : later)
        bytes.clear();
    ForEachRowBand(bands, [&](SInt32 band) {
        AppendRowRange(band == 0 ? out : later[std::size_t(band - 1)], src, r, rowBytes,
                       r.top + RowBandTop(height, bands, band), r.top + RowBandTop(height, bands, band + 1));
    });
    for (const RawBytes& bytes : later) {
        const std::size_t at = out.size();
        out.resize(at + bytes.size());
        std::memcpy(out.data() + at, bytes.data(), bytes.size());
    }
}

} // namespace

void AppendBitsOpcode(RawBytes& out, const PixelGrid& src, const Rect& srcRect, const Rect& dstRect,
                      SInt16 mode) {
    const SInt16 depth = src.Depth();
    const bool direct = src.IsDirect();
    const SInt32 width = RectWidth(srcRect);
    const SInt32 rowBytes = direct ? width * (depth / 8) : IndexedRowBytes(width, depth);
    std::string head;
    {
        ByteWriter writer(head);
        writer.WriteU16(direct ? kDirectBitsRect : kPackBitsRect);
        if (direct) writer.WriteU32(kDirectBaseAddr);
        writer.WriteU16(UInt16(rowBytes | UInt16(kPixMapFlag)));
        WriteRecord(writer, Describe(srcRect, depth));
        if (!direct) WriteColorTable(writer, *src.Table());
        CopyFields copy;
        copy.srcRect = srcRect;
        copy.dstRect = dstRect;
        copy.mode = mode;
        WriteRecord(writer, copy);
    }
    out.insert(out.end(), head.begin(), head.end());
    if (RectHeight(srcRect) > 0) AppendRows(out, src, srcRect, rowBytes);
    if (out.size() % 2 != 0) out.push_back(0);
}
