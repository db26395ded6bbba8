// Reading BMP files: headers, palette, uncompressed and run-length rows.
#include "util/image/BMPFile.h"

#include "platform/Errors.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PixelWords.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "util/image/ImageFiles.h"
#include "util/image/LittleEndianFields.h"
#include "util/image/OffscreenImages.h"

#include <array>
#include <string>

namespace {

constexpr std::size_t kInfoAt = bitmap_file_header_t::kSize;
constexpr SInt32 kWindowsEntryBytes = 4;
constexpr SInt32 kOS2EntryBytes = 3;
constexpr SInt32 kRowQuantum = 4;
constexpr UInt32 kUncompressed = 0;
constexpr UInt32 kRunLength8 = 1;
constexpr UInt32 kRunLength4 = 2;

using Palette = std::array<trgb_t, 256>;

// Palette entries a file of this kind and bit count has when it does not say.
SInt64 DefaultColorCount(SInt32 bitCount) {
    return bitCount < 24 ? SInt64(1) << bitCount : 0;
}

SInt64 EntryBytes(SInt32 kind) {
    return kind == kBMPWindows ? kWindowsEntryBytes : kOS2EntryBytes;
}

// At most 2^bits entries, each only when it lies within the file; the rest stay black.
Palette ReadPalette(std::string_view file, const BMPHeaderInfo& h) {
    Palette palette{};
    const SInt64 count = std::min(h.colorCount, DefaultColorCount(h.bitCount));
    const SInt64 entry = EntryBytes(h.kind);
    for (SInt64 i = 0; i < count; ++i) {
        const SInt64 at = h.paletteOffset + i * entry;
        if (at + kOS2EntryBytes > SInt64(file.size())) break;
        palette[i] = trgb_t{UInt8(file[at + 2]), UInt8(file[at + 1]), UInt8(file[at])};
    }
    return palette;
}

template <SInt32 B> inline void Put(char* row, SInt32 x, const trgb_t& c) {
    StorePixelWord(row + x * B, B, PackPixel(c.red, c.green, c.blue, B));
}

// One file row into one image row, by bit count.
template <SInt32 B>
void DecodeRow(const unsigned char* src, SInt32 bitCount, SInt32 width, const Palette& pal,
               char* row) {
    switch (bitCount) {
    case 1:
        for (SInt32 x = 0; x < width; ++x)
            Put<B>(row, x, pal[(src[x >> 3] >> (7 - (x & 7))) & 1]);
        break;
    case 4:
        for (SInt32 x = 0; x < width; ++x)
            Put<B>(row, x, pal[(x & 1) ? src[x >> 1] & 0x0F : src[x >> 1] >> 4]);
        break;
    case 8:
        for (SInt32 x = 0; x < width; ++x)
            Put<B>(row, x, pal[src[x]]);
        break;
    default:
        for (SInt32 x = 0; x < width; ++x, src += 3)
            Put<B>(row, x, trgb_t{src[2], src[1], src[0]});
        break;
    }
}

OSErr CheckCompression(const BMPHeaderInfo& h) {
    if (h.compression == kUncompressed) return noErr;
    const bool runs = h.compression == kRunLength8 || h.compression == kRunLength4;
    return runs && (h.bitCount == 4 || h.bitCount == 8) ? OSErr(noErr) : OSErr(kImageReadErr);
}

// The rows bottom-up, rowBytes each: the file's own or the decoded runs.
OSErr PixelRows(std::string_view file, const BMPHeaderInfo& h, SInt64 rowBytes,
                std::string& decoded, std::string_view& rows) {
    if (h.compression != kUncompressed) {
        const OSErr err =
            decordeBMP(h.bitCount, SInt32(rowBytes), h.height, file, h.dataOffset, decoded);
        rows = decoded;
        return err;
    }
    if (h.dataOffset + rowBytes * h.height > SInt64(file.size())) return kImageReadErr;
    rows = file.substr(std::size_t(h.dataOffset));
    return noErr;
}

} // namespace

OSErr getBMPHeader(std::string_view file, BMPHeaderInfo* header) {
    if (header == nullptr) return paramErr;
    BMPHeaderInfo& h = *header;
    h = BMPHeaderInfo{};
    bitmap_file_header_t fileHeader;
    UInt32 infoSize = 0;
    ReadLittleEndian(file, 0, fileHeader);
    LittleEndianReader sizeReader(file, kInfoAt);
    sizeReader(infoSize);
    if (fileHeader.type[0] != 'B' || fileHeader.type[1] != 'M') return kImageHeaderErr;
    if (infoSize == bitmap_info_header_t::kSize) {
        bitmap_info_header_t info;
        ReadLittleEndian(file, kInfoAt, info);
        h = BMPHeaderInfo{info.width,
                          info.height,
                          info.bitCount,
                          info.clrUsed,
                          SInt32(info.compression),
                          kBMPWindows,
                          SInt32(info.sizeImage)};
        if (h.colorCount == 0) h.colorCount = DefaultColorCount(h.bitCount);
    } else if (infoSize == bitmap_core_header_t::kSize) {
        bitmap_core_header_t core;
        ReadLittleEndian(file, kInfoAt, core);
        h = BMPHeaderInfo{core.width, core.height, core.bitCount, 0, 0, kBMPOS2};
        if (h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8)
            h.colorCount = DefaultColorCount(h.bitCount);
    } else {
        h.kind = kBMPUnknown;
        return kImageHeaderErr;
    }
    if (h.width <= 0 || h.height <= 0) return kImageSizeErr;
    if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 24)
        return kImageDataErr;
    if (h.bitCount == 24) h.colorCount = 0;
    h.paletteOffset = SInt64(kInfoAt) + infoSize;
    h.dataOffset = h.paletteOffset + h.colorCount * EntryBytes(h.kind);
    return noErr;
}

OSErr ReadBMP(const FSSpec& file, GWorldPtr* out, SInt16 depth) {
    if (!IsReaderArgument(out, depth)) return paramErr;
    return BMP_GWorld(file, out, depth);
}

OSErr BMP_GWorld(const FSSpec& file, GWorldPtr* out, SInt16 depth) {
    if (out == nullptr || *out != nullptr) return noErr;
    std::string bytes;
    const OSErr err = ReadImageFileBytes(file, bytes);
    return err != noErr ? err : BMPBytes_GWorld(bytes, out, depth);
}

OSErr BMPBytes_GWorld(std::string_view file, GWorldPtr* out, SInt16 depth) {
    if (out == nullptr || *out != nullptr) return noErr;
    BMPHeaderInfo h;
    OSErr err = getBMPHeader(file, &h);
    if (err != noErr) return err;
    if ((err = CheckCompression(h)) != noErr) return err;
    if (!FitsImageLimits(h.width, h.height)) return kImageReadErr;
    const SInt64 rowBytes = multiple(SInt32((SInt64(h.width) * h.bitCount + 7) / 8), kRowQuantum);
    const Palette palette = ReadPalette(file, h);
    std::string decoded;
    std::string_view rows;
    if ((err = PixelRows(file, h, rowBytes, decoded, rows)) != noErr) return err;

    const SInt16 imageDepth = depth == 32 ? 32 : 16;
    UniqueOP image(NewReaderImage(h.width, h.height, imageDepth));
    if (image == nullptr) return kImageReadErr;
    SavedGWorld saved(image.get());
    PixMapHandle pm = GetGWorldPixMap(image.get());
    char* base = GetPixBaseAddr(pm);
    const SInt32 imageRowBytes = GetPixRowBytes(pm);
    for (SInt32 n = 0; n < h.height; ++n) {
        const auto* src = reinterpret_cast<const unsigned char*>(rows.data()) + n * rowBytes;
        char* row = base + SInt64(h.height - 1 - n) * imageRowBytes;
        if (imageDepth == 32)
            DecodeRow<4>(src, h.bitCount, h.width, palette, row);
        else
            DecodeRow<2>(src, h.bitCount, h.width, palette, row);
    }
    *out = image.release();
    return noErr;
}

OSErr getImageRect_BMP(const FSSpec& file, Rect* rect) {
    if (rect == nullptr) return noErr;
    constexpr SInt32 kHeaderBytes = 1078;
    std::string bytes;
    OSErr err = ReadImageFileBytes(file, bytes, kHeaderBytes);
    BMPHeaderInfo h;
    if (err == noErr) err = getBMPHeader(bytes, &h);
    if (err == noErr && (h.width > kMaxRectSide || h.height > kMaxRectSide)) err = kImageSizeErr;
    if (err == noErr) *rect = Rect{0, 0, SInt16(h.height), SInt16(h.width)};
    return err;
}
