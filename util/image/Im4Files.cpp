// Im4 files: writers from direct and indexed pixel buffers, and the reader.
#include "util/image/Im4Files.h"

#include "platform/ByteWriter.h"
#include "platform/Errors.h"
#include "platform/files/ForkIO.h"
#include "platform/quickdraw/GWorlds.h"
#include "util/FSpUtil.h"
#include "util/image/ImageErrors.h"
#include "util/image/ImagePixels.h"
#include "util/image/OffscreenImages.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Writes pixel buffers of several depths as Im4 files and reads such files into 32-bit images.
// Each writer supplies only a function giving the colour at (x, y); WriteIm4 calls it in scan
// order, builds header and pixels in memory and hands the block to SaveIm4. Reading goes the other
// way: ReadIM4 takes the size from the header, makes the image and lets SetIm4_GWorldPixcel fill
// it row by row.
constexpr OSType kIm4Type = FOUR_CHAR_CODE("Im4 ");
constexpr OSType kUnknownCreator = FOUR_CHAR_CODE("????");
constexpr SInt32 kHeaderSize = 4;
constexpr SInt32 kRgb = 3;
constexpr SInt32 kMaxSide = 0xFFFF;
constexpr int kOrderReversed = 1;
constexpr int kOrderAsStored = 2;
constexpr UInt8 kFiveBitsHigh = 0xF8;

// The numbers are those callers pass as kind. The range tests below rely on them being
// consecutive, with kBottomUp first and kMirrored last.
enum ScanKind : SInt16 { kBottomUp = 1, kHalfTurn = 2, kAsStored = 3, kMirrored = 4 };

// The colour of the source pixel at (x, y).
using PixelColour = std::function<trgb_t(SInt32 x, SInt32 y)>;

// Lays the pixels down in the scan order after the header, and saves the file.
OSErr WriteIm4(FSSpec file, int width, int height, int kind, const PixelColour& colour) {
    // Each side has to fit the header's unsigned 16-bit fields.
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) return paramErr;
    std::string block;
    {
        ByteWriter writer(block);
        writer.WriteU16(UInt16(width));
        writer.WriteU16(UInt16(height));
        // The scan orders of setupLoopParam, in 32 bits for sides above 32767.
        const bool fromRight = kind == kHalfTurn || kind == kMirrored;
        const bool fromBottom = kind == kBottomUp || kind == kHalfTurn;
        // For a kind outside the enum, every output pixel is the source's pixel (0, 0), matching
        // the zero steps of setupLoopParam.
        const bool scans = kind >= kBottomUp && kind <= kMirrored;
        // Output always runs row by row; only the source position changes. For a 3 by 2 image and
        // kind 2, the source pixels are taken as (2,1), (1,1), (0,1), (2,0), (1,0), (0,0).
        for (SInt32 i = 0; i < height; ++i)
            for (SInt32 j = 0; j < width; ++j) {
                const SInt32 x = !scans ? 0 : fromRight ? width - 1 - j : j;
                const SInt32 y = !scans ? 0 : fromBottom ? height - 1 - i : i;
                const trgb_t c = colour(x, y);
                writer.WriteU8(c.red);
                writer.WriteU8(c.green);
                writer.WriteU8(c.blue);
            }
    }
    return SaveIm4(file, block.data(), SInt32(block.size()));
}

// A palette colour for the indexed writers.
trgb_t Entry(trgb_t const* palette, UInt32 index) {
    // The palette carries no length, so it must have an entry for each index in the source: up to
    // 256 for 8-bit pixels, 16 for 4-bit.
    return palette != nullptr ? palette[index] : trgb_t{};
}

} // namespace

void setupLoopParam(SInt16 kind, SInt16 width, SInt16 height, SInt16* xStart, SInt16* xEnd,
                    SInt16* xStep, SInt16* yStart, SInt16* yEnd, SInt16* yStep) {
    // The four start and end pointers are required, while either step pointer may be null.
    if (xStart == nullptr || xEnd == nullptr || yStart == nullptr || yEnd == nullptr) return;
    *xStart = *xEnd = *yStart = *yEnd = 0;
    if (xStep != nullptr) *xStep = 0;
    if (yStep != nullptr) *yStep = 0;
    if (kind < kBottomUp || kind > kMirrored) return;
    // The ends are inclusive: width 3 from the right gives start 2, end 0, step -1. A loop must
    // therefore still handle the end position itself. From the left, width 0 gives end -1.
    const bool fromRight = kind == kHalfTurn || kind == kMirrored;
    const bool fromBottom = kind == kBottomUp || kind == kHalfTurn;
    *xStart = fromRight ? SInt16(width - 1) : SInt16(0);
    *xEnd = fromRight ? SInt16(0) : SInt16(width - 1);
    *yStart = fromBottom ? SInt16(height - 1) : SInt16(0);
    *yEnd = fromBottom ? SInt16(0) : SInt16(height - 1);
    if (xStep != nullptr) *xStep = fromRight ? -1 : 1;
    if (yStep != nullptr) *yStep = fromBottom ? -1 : 1;
}

OSErr RGB_Im4(char* source, SInt32, FSSpec file, int width, int height, int bitsPerPixel, int order,
              int kind) {
    // Both depths take two bytes per pixel and are decoded as five bits per channel.
    if (bitsPerPixel == 15) bitsPerPixel = 16;
    if (bitsPerPixel != 32 && bitsPerPixel != 24 && bitsPerPixel != 16) return kImageFileDepthErr;
    if (source == nullptr) return kImageFileBlockErr;
    const SInt32 bytes = bitsPerPixel / 8;
    const auto* pixels = reinterpret_cast<const UInt8*>(source);
    trgb_t previous;
    return WriteIm4(file, width, height, kind, [&](SInt32 x, SInt32 y) {
        // Source rows are packed with no padding between them. The offset is computed in size_t,
        // because width times height can exceed 32 bits.
        const UInt8* p = pixels + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * bytes;
        if (bytes == 2) {
            // As stored means the high byte first, reversed the low byte first: bytes 7C 00 give
            // 0x7C00 in the first case and 0x007C in the second.
            const UInt32 v = order == kOrderAsStored   ? UInt32(p[0] << 8 | p[1])
                             : order == kOrderReversed ? UInt32(p[1] << 8 | p[0])
                                                       : 0;
            // Each five-bit channel moves to the top of its byte and the low three bits stay 0.
            // Thus 0x7C00 gives red 0xF8, and full white comes out as 248 per channel, not 255.
            // The top bit of the word is dropped.
            return trgb_t{UInt8((v >> 7) & kFiveBitsHigh), UInt8((v >> 2) & kFiveBitsHigh),
                          UInt8((v & 0x1F) << 3)};
        }
        // At 32 bits the channels come from the first three bytes and the fourth is ignored.
        if (order == kOrderAsStored) previous = trgb_t{p[0], p[1], p[2]};
        if (order == kOrderReversed) previous = trgb_t{p[2], p[1], p[0]};
        return previous;
    });
}

OSErr Bit8_Im4(char const* source, SInt32, FSSpec file, int width, int height,
               trgb_t const* palette, int, int kind) {
    if (source == nullptr) return kImageFileBlockErr;
    const auto* indices = reinterpret_cast<const UInt8*>(source);
    return WriteIm4(file, width, height, kind, [&](SInt32 x, SInt32 y) {
        // Indices are packed one byte per pixel, with no padding at the end of a row.
        return Entry(palette, indices[std::size_t(y) * std::size_t(width) + std::size_t(x)]);
    });
}

OSErr Bit4_Im4(char const* source, SInt32, FSSpec file, int width, int height,
               trgb_t const* palette, int, int kind) {
    if (source == nullptr) return kImageFileBlockErr;
    const auto* rows = reinterpret_cast<const UInt8*>(source);
    // Each row starts on a new byte: width 5 takes 3 bytes, and the last low nibble is unused.
    const std::size_t rowBytes = (std::size_t(width) + 1) / 2;
    return WriteIm4(file, width, height, kind, [&](SInt32 x, SInt32 y) {
        const UInt8 byte = rows[std::size_t(y) * rowBytes + std::size_t(x) / 2];
        // Even x is the high nibble: the byte 0x3A gives index 3, then 10.
        return Entry(palette, x % 2 == 0 ? byte >> 4 : byte & 0x0F);
    });
}

OSErr Bit1_Im4(char const* source, SInt32, FSSpec file, int width, int height, trgb_t const*, int,
               int kind) {
    if (source == nullptr) return kImageFileBlockErr;
    const auto* rows = reinterpret_cast<const UInt8*>(source);
    // Rows are padded to whole bytes, so width 10 takes 2 bytes.
    const std::size_t rowBytes = (std::size_t(width) + 7) / 8;
    return WriteIm4(file, width, height, kind, [&](SInt32 x, SInt32 y) {
        // Bit 7 is the leftmost pixel: x = 9 is read from the row's second byte, shifted right by
        // 6.
        const bool set = (rows[std::size_t(y) * rowBytes + std::size_t(x) / 8] >> (7 - x % 8)) & 1;
        const UInt8 level = set ? 0xFF : 0;
        return trgb_t{level, level, level};
    });
}

OSErr SaveIm4(FSSpec file, char* bytes, SInt32 count) {
    // A count of 0 is accepted and saves an empty file.
    if (bytes == nullptr || count < 0) return paramErr;
    return SaveFileKeepingType(file, std::string_view(bytes, std::size_t(count)), kIm4Type,
                               kUnknownCreator);
}

OSErr SetIm4_GWorldPixcel(SInt16 refNum, SInt16 width, SInt16 height, GWorldPtr image) {
    if (GetGworldDepth(image) != 32) return kImageDepthTooLowErr;
    // Positioned from the start of the file, so the result does not depend on what the caller has
    // read before.
    if (OSErr err = SetFPos(refNum, fsFromStart, kHeaderSize); err != noErr) return err;
    const ImagePixels pixels(image);
    std::vector<UInt8> row(std::size_t(width) * kRgb);
    for (SInt32 v = 0; v < height; ++v) {
        // FSRead replaces count with the number of bytes it read, so the request is set anew for
        // each row.
        SInt32 count = SInt32(row.size());
        // Rows stored before a failure stay in the image; ReadIM4 disposes of such an image.
        if (OSErr err = FSRead(refNum, &count, row.data()); err != noErr) return err;
        for (SInt32 h = 0; h < width; ++h) {
            const UInt8* c = row.data() + h * kRgb;
            // Red goes to bits 16 to 23, green to 8 to 15 and blue to the lowest byte; the top
            // byte is 0.
            pixels.Store(h, v, UInt32(c[0]) << 16 | UInt32(c[1]) << 8 | c[2]);
        }
    }
    return noErr;
}

OSErr ReadIM4(FSSpec file, GWorldPtr* image) {
    SInt16 refNum = 0;
    if (OSErr err = FSpOpenDF(file, fsCurPerm, &refNum); err != noErr) return err;
    SInt32 end = 0;
    // From here errors are carried in err instead of returned, so that the file is closed on every
    // path.
    OSErr err = GetEOF(refNum, &end);
    UInt8 header[kHeaderSize] = {};
    SInt32 count = kHeaderSize;
    // For a file of four bytes or fewer the header stays zero, and no image is made.
    if (err == noErr && end > kHeaderSize) err = FSRead(refNum, &count, header);
    // High byte first: 01 40 00 F0 is 320 by 240.
    const SInt32 width = header[0] << 8 | header[1];
    const SInt32 height = header[2] << 8 | header[3];
    const bool wanted = image != nullptr && *image == nullptr && width != 0 && height != 0;
    if (err == noErr && end > kHeaderSize && wanted) {
        // Kept apart from the caller's pointer until filled, so a failed read never hands out a
        // partial image.
        GWorldPtr made = nullptr;
        // The sides can reach 65535 here, so they are held against the limit before being narrowed
        // to signed 16 bits. Both use the width limit.
        if (width <= MAX_GWORLD_WIDTH && height <= MAX_GWORLD_WIDTH) {
            Rect bounds{0, 0, SInt16(height), SInt16(width)};
            made = NewOP(&bounds, nullptr, 32);
        }
        // A size over the limit leaves made null as well, and so gives the same error as a failed
        // allocation.
        err = made != nullptr ? SetIm4_GWorldPixcel(refNum, SInt16(width), SInt16(height), made)
                              : OSErr(kImageMemoryErr);
        if (err == noErr)
            *image = made;
        else
            DisposeOP(made);
    }
    FSClose(refNum);
    return err;
}
