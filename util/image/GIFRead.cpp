// Reading the first image of a GIF file: header, colour tables, extension blocks skipped,
// data sub-blocks gathered and decoded, rows placed (interlaced or not).
#include "util/image/GIFFile.h"

#include "platform/Errors.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PixelWords.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "util/image/ImageFiles.h"
#include "util/image/LittleEndianFields.h"
#include "util/image/OffscreenImages.h"

#include <array>

namespace {

// Turns the bytes of a GIF file into an offscreen image, or only measures its first image. The
// header gives the place of the first block, getGIFImageInfo steps from there over extensions to
// the descriptor, and getGIFImageData joins the sub-blocks and has them decoded to palette
// indices. GIFBytes_GWorld runs these in that order, since each step needs offsets found by the
// one before, then maps indices to colours row by row. Errors pass straight up, and the caller's
// pointer or rectangle is written only on success.
constexpr std::size_t kHeaderBytes = 13;
constexpr std::size_t kDescriptorBytes = 10;
constexpr UInt8 kTableFlag = 0x80;
constexpr UInt8 kInterlaceFlag = 0x40;
constexpr UInt8 kTableSizeMask = 0x07;
constexpr UInt8 kImageSeparator = 0x2C;
constexpr UInt8 kExtensionIntroducer = 0x21;

using Palette = std::array<trgb_t, 256>;

// Without the table flag the result has size 0, which later offsets and the choice of palette rely
// on.
GIFColorTableInfo Table(UInt8 flags, UInt32 offset, UInt16 colorResolution) {
    if ((flags & kTableFlag) == 0) return {};
    // Three bytes for each of 2 to the power of (low three bits + 1) entries: bits 7 give 768
    // bytes and 256 colours.
    const UInt16 size = UInt16(3u << ((flags & kTableSizeMask) + 1));
    return {offset, size, colorResolution, UInt16(size / 3)};
}

// Entries that lie within the file; the rest stay black.
Palette ReadPalette(std::string_view file, const GIFColorTableInfo& table) {
    // Always 256 entries, so any index byte is in range even when the table is shorter or absent.
    Palette palette{};
    for (UInt32 i = 0; i < table.colorCount && table.offset + 3 * i + 3 <= file.size(); ++i) {
        const std::size_t at = table.offset + 3 * i;
        palette[i] = trgb_t{UInt8(file[at]), UInt8(file[at + 1]), UInt8(file[at + 2])};
    }
    return palette;
}

// The position after the data sub-blocks that start at at (a zero length ends them).
UInt64 SkipSubBlocks(std::string_view file, UInt64 at) {
    // Lengths are read as unsigned; as a signed char, one above 127 would move the position
    // backwards.
    while (at < file.size() && file[at] != 0)
        at += 1 + UInt8(file[at]);
    // For a truncated file this lies past the end, so callers must check the position before
    // reading there.
    return at + 1;
}

// The image row that file row n lands on.
UInt32 RowOf(UInt32 n, UInt32 height, bool interlaced) {
    // Interlaced rows come in four passes. For height 10 the passes hold 2, 1, 2 and 5 rows; file
    // row 4 passes over the first 3, leaving n = 1 in the third pass, and lands on row 2 + 1 * 4 =
    // 6.
    if (!interlaced) return n;
    struct Pass {
        UInt32 start, step;
    };
    constexpr Pass kPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    for (const Pass& p : kPasses) {
        // Rounded up to count a last partial step; the comparison keeps the unsigned subtraction
        // from wrapping for images shorter than the pass's start.
        const UInt32 rows = height > p.start ? (height - p.start + p.step - 1) / p.step : 0;
        if (n < rows) return p.start + n * p.step;
        n -= rows;
    }
    return 0;
}

template <SInt32 B>
void PlaceRow(const UInt8* indices, UInt32 width, const Palette& pal, char* row) {
    for (UInt32 x = 0; x < width; ++x) {
        const trgb_t& c = pal[indices[x]];
        StorePixelWord(row + x * B, B, PackPixel(c.red, c.green, c.blue, B));
    }
}

} // namespace

OSErr getGIFHeader(std::string_view file, GIFHeaderInf* header) {
    // A null result pointer counts as nothing to do, not as an error.
    if (header == nullptr) return noErr;
    *header = GIFHeaderInf{};
    if (file.size() < kHeaderBytes) return kImageReadErr;
    ReadLittleEndian(file, 0, *header);
    // Bits 4 to 6 hold the resolution less one; the table size mask serves here simply as a
    // three-bit mask.
    const UInt16 resolution = UInt16(((header->flags >> 4) & kTableSizeMask) + 1);
    header->globalTable = Table(header->flags, kHeaderBytes, resolution);
    header->imageOffset = UInt32(kHeaderBytes + header->globalTable.size);
    return noErr;
}

OSErr getGIFImageInfo(std::string_view file, const GIFHeaderInf& header, GIFImageInf* image) {
    if (image == nullptr) return noErr;
    *image = GIFImageInf{};
    UInt64 at = header.imageOffset;
    // An extension starts with its introducer and a label byte, hence the 2 before its sub-blocks.
    while (at + 1 < file.size() && UInt8(file[at]) == kExtensionIntroducer)
        at = SkipSubBlocks(file, at + 2);
    // Also catches a position that SkipSubBlocks left beyond the end of the file.
    if (at + kDescriptorBytes > file.size()) return kImageReadErr;
    ReadLittleEndian(file, std::size_t(at), *image);
    if (image->separator != kImageSeparator) return kImageDataErr;
    image->localTable =
        Table(image->flags, UInt32(at + kDescriptorBytes), header.globalTable.colorResolution);
    // Pixel data follows the local table, or the descriptor itself when that table's size is 0.
    image->dataOffset = UInt32(at + kDescriptorBytes + image->localTable.size);
    image->interlaced = (image->flags & kInterlaceFlag) != 0;
    return noErr;
}

OSErr getGIFImageData(std::string_view file, const GIFImageInf& image, std::string& indices) {
    if (image.dataOffset >= file.size()) return kImageReadErr;
    // One byte of minimum code size stands ahead of the sub-blocks and is not part of the LZW
    // data.
    const UInt8 minimumCodeSize = UInt8(file[image.dataOffset]);
    std::string data;
    UInt64 at = image.dataOffset + 1;
    // The length bytes are dropped here, because codes run on across sub-block borders. A last
    // block cut short by the end of the file contributes the bytes it has.
    while (at < file.size() && file[at] != 0) {
        const UInt64 length = UInt8(file[at]);
        data.append(file.substr(std::size_t(at + 1), std::size_t(length)));
        at += 1 + length;
    }
    // Zero filled, so pixels that a stream ending early does not reach take palette entry 0.
    indices.assign(std::size_t(image.width) * image.height, '\0');
    return decordeGIF_LZW(reinterpret_cast<const UInt8*>(data.data()), SInt32(data.size()),
                          minimumCodeSize, reinterpret_cast<UInt8*>(indices.data()),
                          SInt32(indices.size()));
}

OSErr ReadGIF(const FSSpec& file, GWorldPtr* out, SInt16 depth) {
    if (!IsReaderArgument(out, depth)) return kImageArgumentErr;
    return GIF_GWorld(file, out, depth);
}

OSErr GIF_GWorld(const FSSpec& file, GWorldPtr* out, SInt16 depth) {
    std::string bytes;
    const OSErr err = ReadImageFileBytes(file, bytes);
    return err != noErr ? err : GIFBytes_GWorld(bytes, out, depth);
}

OSErr GIFBytes_GWorld(std::string_view file, GWorldPtr* out, SInt16 depth) {
    // Unlike ReadGIF, which reports an error, this returns noErr and does nothing when there is no
    // place for a new image.
    if (out == nullptr || *out != nullptr) return noErr;
    GIFHeaderInf header;
    GIFImageInf image;
    OSErr err = getGIFHeader(file, &header);
    if (err == noErr) err = getGIFImageInfo(file, header, &image);
    if (err != noErr) return err;
    // Checked before getGIFImageData allocates a byte for each pixel.
    if (!FitsImageLimits(image.width, image.height)) return kImageReadErr;
    std::string indices;
    if ((err = getGIFImageData(file, image, indices)) != noErr) return err;
    // A local table replaces the global one entirely; the two are not merged.
    const Palette palette =
        ReadPalette(file, image.localTable.size != 0 ? image.localTable : header.globalTable);

    // Any depth other than 32 is read as 16.
    const SInt16 imageDepth = depth == 32 ? 32 : 16;
    // Owned here until release() at the end, so a return before that disposes of the image.
    UniqueOP world(NewReaderImage(image.width, image.height, imageDepth));
    if (world == nullptr) return kImageReadErr;
    SavedGWorld saved(world.get());
    PixMapHandle pm = GetGWorldPixMap(world.get());
    char* base = GetPixBaseAddr(pm);
    const SInt32 rowBytes = GetPixRowBytes(pm);
    for (UInt32 n = 0; n < image.height; ++n) {
        const auto* src =
            reinterpret_cast<const UInt8*>(indices.data()) + std::size_t(n) * image.width;
        // Rows are stepped by the pixel map's own row bytes, which need not equal width times
        // pixel size.
        char* row = base + SInt64(RowOf(n, image.height, image.interlaced)) * rowBytes;
        if (imageDepth == 32)
            PlaceRow<4>(src, image.width, palette, row);
        else
            PlaceRow<2>(src, image.width, palette, row);
    }
    *out = world.release();
    return noErr;
}

OSErr getImageRect_GIF(const FSSpec& file, Rect* rect) {
    if (rect == nullptr) return noErr;
    std::string bytes;
    GIFHeaderInf header;
    GIFImageInf image;
    OSErr err = ReadImageFileBytes(file, bytes);
    if (err == noErr) err = getGIFHeader(bytes, &header);
    if (err == noErr) err = getGIFImageInfo(bytes, header, &image);
    // Rect holds signed 16-bit sides while GIF sizes are unsigned, so larger ones must be refused
    // before the casts below.
    if (err == noErr && (image.width > kMaxRectSide || image.height > kMaxRectSide))
        err = kImageReadErr;
    // Rect lists top, left, bottom, right, so height comes before width.
    if (err == noErr) *rect = Rect{0, 0, SInt16(image.height), SInt16(image.width)};
    return err;
}
