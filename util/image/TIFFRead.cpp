// Reading the first TIFF image: strips loaded and decoded one at a time, rows converted
// by photometric interpretation and bits per pixel.
#include "util/image/TIFFFile.h"

#include "platform/Errors.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PixelWords.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "util/image/ImageFiles.h"
#include "util/image/OffscreenImages.h"

#include <array>
#include <string>
#include <vector>

namespace {

constexpr UInt16 kWhiteIsZero = 0, kBlackIsZero = 1, kRGB = 2, kPalette = 3;
constexpr UInt16 kHorizontalDifferencing = 2;
constexpr SInt32 kChannelMax = 255;
constexpr SInt32 kNibbleMax = 15;

using Palette = std::array<trgb_t, 256>;

// The colour map: all reds, then greens, then blues, 16 bits each; entry i takes the high
// bytes. Entries outside the file stay black.
Palette ReadPalette(std::string_view file, const TIFFHeaderInf& h) {
    Palette palette{};
    const int swap = h.byteOrder == kTIFFLittleEndian ? 1 : 0;
    const UInt32 count = std::min<UInt32>(h.colorCount, palette.size());
    if (!HoldsBytes(file, h.colorMap, UInt64(count) * 6)) return palette;
    for (UInt32 i = 0; i < count; ++i) {
        const auto channel = [&](UInt32 third) {
            return UInt8(readShort(BytesAt(file, h.colorMap + (third * count + i) * 2), swap) >> 8);
        };
        palette[i] = trgb_t{channel(0), channel(1), channel(2)};
    }
    return palette;
}

// The level of sample x of a row of 1, 4 or 8 bits, and its grey scaled to 0..255.
UInt8 Sample(const UInt8* row, UInt32 x, UInt16 bits) {
    switch (bits) {
    case 1:
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
        return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    default:
        return row[x];
    }
}

UInt8 Grey(UInt8 sample, UInt16 bits) {
    switch (bits) {
    case 1:
        return UInt8(sample * kChannelMax);
    case 4:
        return UInt8(sample * kChannelMax / kNibbleMax);
    default:
        return sample;
    }
}

// One strip after another, each decoded whole.
class StripLoader {
public:
    StripLoader(std::string_view file, const TIFFHeaderInf& h, UInt64 rowBytes)
        : mFile(file), mH(h), mRowBytes(rowBytes),
          mRowsPerStrip(h.rowsPerStrip == 0 || h.rowsPerStrip > h.height ? h.height
                                                                         : h.rowsPerStrip) {}

    // The source bytes of the next row, or null with err set.
    const UInt8* NextRow(OSErr& err) {
        if (mLoaded && mRowInStrip >= mRowsPerStrip) mLoaded = false;
        if (!mLoaded && (err = Load()) != noErr) return nullptr;
        return mStrip + mRowBytes * mRowInStrip++;
    }

private:
    // A value of the strip table (32-bit entries) or the field itself for one strip.
    bool TableValue(UInt32 field, UInt32& value) const {
        if (mH.stripCount <= 1) {
            value = field;
            return true;
        }
        const UInt64 at = UInt64(field) + UInt64(mIndex) * 4;
        if (!HoldsBytes(mFile, at, 4)) return false;
        value = readLong(BytesAt(mFile, at), mH.byteOrder == kTIFFLittleEndian ? 1 : 0);
        return true;
    }

    OSErr Load() {
        UInt32 offset = 0, byteCount = 0;
        if (mIndex >= std::max<UInt32>(mH.stripCount, 1) || !TableValue(mH.stripOffsets, offset) ||
            !TableValue(mH.stripByteCounts, byteCount) || offset > mFile.size())
            return kImageReadErr;
        const UInt64 available = std::min<UInt64>(byteCount, mFile.size() - offset);
        const UInt64 rows = mRowsPerStrip * mRowBytes;
        const UInt8* raw = BytesAt(mFile, offset);
        OSErr err = noErr;
        switch (mH.compression) {
        case 0:
        case kTIFFNoCompression:
        case kTIFFNeXT:
            if (mFile.size() - offset >= rows) {
                mStrip = raw; // read in place: the strip's rows lie within the file
            } else {
                mOwned.assign(raw, raw + available);
                mOwned.resize(rows, 0);
                mStrip = mOwned.data();
            }
            break;
        case kTIFFLZW:
        case kTIFFPackBits: {
            const UInt64 size = std::max(rows, available);
            std::vector<UInt8> source(raw, raw + available);
            source.resize(size, 0);
            mOwned.assign(size, 0);
            mStrip = mOwned.data();
            err = mH.compression == kTIFFLZW
                      ? decordeTIFF_LZW(source.data(), SInt32(size), mOwned.data(), SInt32(size))
                      : decordePackBits(source.data(), SInt32(size), mOwned.data(), SInt32(size));
            break;
        }
        default:
            return kImageCompressionErr;
        }
        ++mIndex;
        mRowInStrip = 0;
        mLoaded = true;
        return err;
    }

    std::string_view mFile;
    const TIFFHeaderInf& mH;
    UInt64 mRowBytes;
    UInt64 mRowsPerStrip;
    const UInt8* mStrip = nullptr; // the loaded strip's rows: in the file or in mOwned
    std::vector<UInt8> mOwned;
    UInt32 mIndex = 0;
    UInt64 mRowInStrip = 0;
    bool mLoaded = false;
};

template <SInt32 B> inline void Put(char* row, UInt32 x, UInt8 r, UInt8 g, UInt8 b) {
    StorePixelWord(row + x * B, B, PackPixel(r, g, b, B));
}

// One row of source samples into one image row; other combinations keep the previous
// pixel's colour.
template <SInt32 B>
void ConvertRow(const UInt8* src, const TIFFHeaderInf& h, const Palette& pal, char* row,
                trgb_t& previous) {
    const bool rgb = h.photometric == kRGB && (h.bitsPerPixel == 24 || h.bitsPerPixel == 32);
    const bool difference = h.compression == kTIFFLZW && h.predictor == kHorizontalDifferencing;
    if (rgb && !difference) {
        const UInt32 step = h.bitsPerPixel / 8;
        for (UInt32 x = 0; x < h.width; ++x, src += step)
            Put<B>(row, x, src[0], src[1], src[2]);
        return;
    }
    trgb_t c = previous;
    trgb_t sum{};
    for (UInt32 x = 0; x < h.width; ++x) {
        if (rgb) {
            const UInt8* p = src + x * (h.bitsPerPixel / 8);
            c = trgb_t{p[0], p[1], p[2]};
        } else if (h.photometric == kPalette && h.bitsPerPixel <= 8) {
            c = pal[Sample(src, x, h.bitsPerPixel)];
        } else if ((h.photometric == kWhiteIsZero || h.photometric == kBlackIsZero) &&
                   h.bitsPerPixel <= 8) {
            UInt8 level = Grey(Sample(src, x, h.bitsPerPixel), h.bitsPerPixel);
            if (h.photometric == kWhiteIsZero) level = UInt8(kChannelMax - level);
            c = trgb_t{level, level, level};
        }
        if (difference) {
            sum = x == 0 ? c
                         : trgb_t{UInt8(sum.red + c.red), UInt8(sum.green + c.green),
                                  UInt8(sum.blue + c.blue)};
            c = sum;
        }
        Put<B>(row, x, c.red, c.green, c.blue);
    }
    previous = c;
}

UInt64 SourceRowBytes(const TIFFHeaderInf& h) {
    switch (h.bitsPerPixel) {
    case 1:
        return (UInt64(h.width) + 7) / 8;
    case 4:
        return (UInt64(h.width) + 1) / 2;
    default:
        return UInt64(h.width) * h.bitsPerPixel / 8;
    }
}

OSErr TIFFRGB_GWorld(std::string_view file, GWorldPtr* out, SInt16 depth, const TIFFHeaderInf& h) {
    if (!FitsImageLimits(h.width, h.height)) return kImageReadErr;
    const Palette palette = ReadPalette(file, h);
    UniqueOP image(NewReaderImage(SInt32(h.width), SInt32(h.height), depth));
    if (image == nullptr) return kImageReadErr;
    SavedGWorld saved(image.get());
    PixMapHandle pm = GetGWorldPixMap(image.get());
    char* base = GetPixBaseAddr(pm);
    const SInt32 imageRowBytes = GetPixRowBytes(pm);
    StripLoader strips(file, h, SourceRowBytes(h));
    trgb_t previous{};
    for (UInt32 v = 0; v < h.height; ++v) {
        OSErr err = noErr;
        const UInt8* src = strips.NextRow(err);
        if (err != noErr) return err;
        char* row = base + SInt64(v) * imageRowBytes;
        if (depth == 32)
            ConvertRow<4>(src, h, palette, row, previous);
        else
            ConvertRow<2>(src, h, palette, row, previous);
    }
    *out = image.release();
    return noErr;
}

} // namespace

OSErr ReadTIFF(const FSSpec& file, GWorldPtr* out, SInt16 depth) {
    if (!IsReaderArgument(out, depth)) return kImageArgumentErr;
    return TIFF_GWorld(file, out, depth);
}

OSErr TIFF_GWorld(const FSSpec& file, GWorldPtr* out, SInt16 depth) {
    if (out == nullptr || *out != nullptr) return noErr;
    std::string bytes;
    const OSErr err = ReadImageFileBytes(file, bytes);
    return err != noErr ? err : TIFFBytes_GWorld(bytes, out, depth);
}

OSErr TIFFBytes_GWorld(std::string_view file, GWorldPtr* out, SInt16 depth) {
    if (out == nullptr || *out != nullptr) return noErr;
    TIFFHeaderInf h;
    const OSErr err = getTIFFHeader(file, &h);
    if (err != noErr) return err;
    const UInt16 bits = h.bitsPerPixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return kTIFFBitsErr;
    return TIFFRGB_GWorld(file, out, depth == 32 ? 32 : 16, h);
}
