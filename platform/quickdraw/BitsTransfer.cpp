// The pixel copy engine of the QuickDraw layer.
#include "platform/quickdraw/BitsTransfer.h"

#include "platform/Errors.h"
#include "platform/quickdraw/DirectPixels.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/RegionAccess.h"

#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

namespace {

constexpr UInt16 kMaskWhite = 0xFFFF;

// For each destination coordinate of [dstStart, dstEnd), the nearest source coordinate of
// [srcStart, srcEnd); and the run of destination coordinates whose source lies in
// [limitStart, limitEnd).
struct AxisMap {
    AxisMap(SInt32 dstStart, SInt32 dstEnd, SInt32 srcStart, SInt32 srcEnd, SInt32 limitStart,
            SInt32 limitEnd)
        : start(dstStart), first(dstEnd), last(dstStart) {
        const SInt64 dstSize = dstEnd - dstStart;
        const SInt64 srcSize = srcEnd - srcStart;
        source.resize(std::size_t(dstSize));
        for (SInt64 i = 0; i < dstSize; ++i) {
            // Unscaled, the source goes along with the destination, without a division.
            const SInt32 s = SInt32(srcStart + (srcSize == dstSize ? i : i * srcSize / dstSize));
            source[std::size_t(i)] = s;
            if (s >= limitStart && s < limitEnd) {
                first = std::min(first, SInt32(dstStart + i));
                last = SInt32(dstStart + i + 1);
            }
        }
    }
    SInt32 operator[](SInt32 dst) const { return source[std::size_t(dst - start)]; }
    // The source coordinates from the destination coordinate on, for loops along a row:
    // read through a local pointer they are not reloaded after every store of a pixel
    // (the stores go through char pointers, which may alias anything).
    const SInt32* SourcesFrom(SInt32 dst) const { return source.data() + (dst - start); }
    bool Empty() const { return first >= last; }

    SInt32 start;
    SInt32 first;
    SInt32 last;
    std::vector<SInt32> source;
};

SInt64 BufferBytes(const PixelGrid& grid) {
    return SInt64(grid.RowBytes()) * (SInt32(grid.Bounds().bottom) - grid.Bounds().top);
}

bool Overlap(const PixelGrid& a, const PixelGrid& b) {
    const char* aStart = a.Row(a.Bounds().top);
    const char* bStart = b.Row(b.Bounds().top);
    return aStart < bStart + BufferBytes(b) && bStart < aStart + BufferBytes(a);
}

// The same pixels, laid out alike.
bool SamePlace(const PixelGrid& a, const PixelGrid& b) {
    return a.Row(a.Bounds().top) == b.Row(b.Bounds().top) && a.RowBytes() == b.RowBytes() &&
           a.Depth() == b.Depth() && EqualRect(&a.Bounds(), &b.Bounds());
}

// A copy of an image's pixels, for copies whose source and destination share memory.
struct Snapshot {
    explicit Snapshot(const BitMap& bits, SInt64 bytes)
        : pixels(bits.baseAddr, bits.baseAddr + bytes) {
        if ((bits.rowBytes & kPixMapFlag) != 0)
            map = static_cast<const PixMap&>(bits);
        else
            static_cast<BitMap&>(map) = bits;
        map.baseAddr = pixels.data();
    }
    std::vector<char> pixels;
    PixMap map;
};

// Copies whole pixel values of N bytes along one row (memcpy keeps unaligned rows sound).
template <SInt32 N>
void CopyRowRaw(const PixelGrid& src, PixelGrid& dst, const AxisMap& cols, SInt32 sy, SInt32 y,
                SInt32 x0, SInt32 x1, bool unscaled) {
    const char* srcRow = src.Row(sy);
    char* dstRow = dst.Row(y);
    const SInt32 srcLeft = src.Bounds().left;
    const SInt32 dstLeft = dst.Bounds().left;
    if (unscaled) {
        std::memcpy(dstRow + (x0 - dstLeft) * N, srcRow + (cols[x0] - srcLeft) * N,
                    std::size_t(x1 - x0) * N);
        return;
    }
    const SInt32* column = cols.SourcesFrom(x0);
    char* out = dstRow + (x0 - dstLeft) * N;
    for (SInt32 i = 0; i < x1 - x0; ++i)
        std::memcpy(out + i * N, srcRow + (column[i] - srcLeft) * N, N);
}

// Converts one direct pixel of From bytes at in into one of To bytes at out.
template <SInt32 From, SInt32 To> void ConvertPixelDirect(const char* in, char* out) {
    using In = std::conditional_t<From == 4, UInt32, UInt16>;
    using Out = std::conditional_t<To == 4, UInt32, UInt16>;
    In value;
    std::memcpy(&value, in, sizeof value);
    const Out result = Out(From == 4 ? Pixel32To16(value) : Pixel16To32(value));
    std::memcpy(out, &result, sizeof result);
}

// Converts direct pixels of From bytes into direct pixels of To bytes along one row. An
// unscaled row walks its source straight, without the column table, so that the loop
// vectorises.
template <SInt32 From, SInt32 To>
void ConvertRowDirect(const PixelGrid& src, PixelGrid& dst, const AxisMap& cols, SInt32 sy,
                      SInt32 y, SInt32 x0, SInt32 x1, bool unscaled) {
    const char* srcRow = src.Row(sy);
    char* dstRow = dst.Row(y);
    const SInt32 srcLeft = src.Bounds().left;
    const SInt32 dstLeft = dst.Bounds().left;
    const SInt32* column = cols.SourcesFrom(x0);
    char* out = dstRow + (x0 - dstLeft) * To;
    const SInt32 count = x1 - x0;
    if (unscaled) {
        const char* in = srcRow + (column[0] - srcLeft) * From;
        for (SInt32 i = 0; i < count; ++i)
            ConvertPixelDirect<From, To>(in + i * From, out + i * To);
        return;
    }
    for (SInt32 i = 0; i < count; ++i)
        ConvertPixelDirect<From, To>(srcRow + (column[i] - srcLeft) * From, out + i * To);
}

using RowCopy = void (*)(const PixelGrid& src, PixelGrid& dst, const AxisMap& cols, SInt32 sy,
                         SInt32 y, SInt32 x0, SInt32 x1, bool unscaled);

// The copy of whole rows for transfers without a mask that need no per-pixel transfer
// mode: plain copies of equal formats and conversions between direct depths; else null.
RowCopy WholeRowCopy(const PixelTransfer& transfer, bool masked, const PixelGrid& src,
                     const PixelGrid& dst) {
    if (masked) return nullptr;
    if (transfer.IsRawCopy()) {
        switch (dst.Depth()) {
        case 32:
            return CopyRowRaw<4>;
        case 16:
            return CopyRowRaw<2>;
        case 8:
            return CopyRowRaw<1>;
        default:
            return nullptr;
        }
    }
    if (transfer.IsDirectConversion())
        return src.Depth() == 32 ? ConvertRowDirect<4, 2> : ConvertRowDirect<2, 4>;
    return nullptr;
}

// The result weighed against the old destination value by a mask pixel.
UInt32 ApplyMask(const PixelGrid& dst, const PixelGrid& mask, UInt32 maskValue, UInt32 result,
                 UInt32 old) {
    if (mask.Depth() == 1) return maskValue != 0 ? result : old;
    const RGBColor m = mask.ToRGB(maskValue);
    if (m.red == 0 && m.green == 0 && m.blue == 0) return result;
    if (m.red == kMaskWhite && m.green == kMaskWhite && m.blue == kMaskWhite) return old;
    const Channels r = dst.ToChannels(result);
    const Channels d = dst.ToChannels(old);
    const Channels w{dst.Narrow(m.red), dst.Narrow(m.green), dst.Narrow(m.blue)};
    const UInt64 max = dst.ChannelMax();
    Channels mixed{};
    for (std::size_t i = 0; i < mixed.size(); ++i)
        mixed[i] = UInt32((UInt64(r[i]) * (max - w[i]) + UInt64(d[i]) * w[i] + max / 2) / max);
    return dst.FromChannels(mixed);
}

constexpr UInt32 kRGB32 = 0xFFFFFF;
constexpr UInt32 kChannel8Max = 0xFF;

// (r * (255 - w) + d * w) / 255 rounded, as ApplyMask mixes 8-bit channels; the division
// is exact as shifts for every sum below 65,536.
inline UInt32 MixChannel8(UInt32 r, UInt32 d, UInt32 w) {
    const UInt32 x = r * (kChannel8Max - w) + d * w + kChannel8Max / 2;
    return (x + 1 + (x >> 8)) >> 8;
}

// ApplyMask for 32-bit pixels through a 32-bit mask, without branches or the detour
// through colours, so that rows of it vectorise. A black mask pixel keeps the whole result
// word and a white one the whole old word; mixed pixels have their high byte clear.
inline UInt32 ApplyMask32(UInt32 maskValue, UInt32 result, UInt32 old) {
    const UInt32 m = maskValue & kRGB32;
    UInt32 mixed = 0;
    for (UInt32 shift = 0; shift <= 16; shift += 8) {
        mixed |= MixChannel8((result >> shift) & kChannel8Max, (old >> shift) & kChannel8Max,
                             (m >> shift) & kChannel8Max)
                 << shift;
    }
    const UInt32 high = m == 0 ? (result & ~kRGB32) : m == kRGB32 ? (old & ~kRGB32) : 0;
    return mixed | high;
}

// Four 32-bit pixels at a time: their bytes, their bytes widened to 16 bits, and the
// pixels as words.
constexpr SInt32 kBytes32 = 4;
constexpr SInt32 kBlockPixels = 4;
using BlockBytes = UInt8 __attribute__((vector_size(kBlockPixels * kBytes32)));
using BlockChannels = UInt16 __attribute__((vector_size(kBlockPixels * kBytes32 * 2)));
using BlockWords = UInt32 __attribute__((vector_size(kBlockPixels * kBytes32)));

// ApplyMask32 on four pixels at once. Every byte is mixed alike (no sum leaves 16 bits);
// the high bytes are then put right by the rule of black and white mask pixels.
void ApplyMaskBlock(const char* src, const char* mask, char* out) {
    BlockBytes s;
    BlockBytes m;
    BlockBytes d;
    std::memcpy(&s, src, sizeof s);
    std::memcpy(&m, mask, sizeof m);
    std::memcpy(&d, out, sizeof d);
    const BlockChannels r = __builtin_convertvector(s, BlockChannels);
    const BlockChannels w = __builtin_convertvector(m, BlockChannels);
    const BlockChannels o = __builtin_convertvector(d, BlockChannels);
    const BlockChannels x = r * (kChannel8Max - w) + o * w + kChannel8Max / 2;
    const BlockBytes mixedBytes = __builtin_convertvector((x + 1 + (x >> 8)) >> 8, BlockBytes);
    BlockWords mixed;
    BlockWords result;
    BlockWords old;
    BlockWords weights;
    std::memcpy(&mixed, &mixedBytes, sizeof mixed);
    std::memcpy(&result, &s, sizeof result);
    std::memcpy(&old, &d, sizeof old);
    std::memcpy(&weights, &m, sizeof weights);
    const BlockWords rgb = weights & kRGB32;
    // Comparisons give all ones where they hold.
    const BlockWords high = ((result & BlockWords(rgb == 0)) | (old & BlockWords(rgb == kRGB32))) & ~kRGB32;
    const BlockWords pixels = (mixed & kRGB32) | high;
    std::memcpy(out, &pixels, sizeof pixels);
}

// A raw copy of 32-bit pixels through a 32-bit mask along one row: the common masked copy
// (pictures and fades). Unscaled (source and mask as wide as the destination), both are
// walked straight, four pixels at a time.
void MaskedRowCopy32(const PixelGrid& src, const PixelGrid& mask, PixelGrid& dst, const AxisMap& cols,
                     const AxisMap& maskCols, SInt32 sy, SInt32 my, SInt32 y, SInt32 x0, SInt32 x1,
                     bool unscaled) {
    const char* srcRow = src.Row(sy) - src.Bounds().left * kBytes32;
    const char* maskRow = mask.Row(my) - mask.Bounds().left * kBytes32;
    char* out = dst.Row(y) + (x0 - dst.Bounds().left) * kBytes32;
    const SInt32 count = x1 - x0;
    const auto pixel = [](const char* at) {
        UInt32 value;
        std::memcpy(&value, at, kBytes32);
        return value;
    };
    SInt32 i = 0;
    if (unscaled) {
        const char* in = srcRow + cols[x0] * kBytes32;
        const char* weights = maskRow + maskCols[x0] * kBytes32;
        for (; i + kBlockPixels <= count; i += kBlockPixels)
            ApplyMaskBlock(in + i * kBytes32, weights + i * kBytes32, out + i * kBytes32);
    }
    const SInt32* column = cols.SourcesFrom(x0);
    const SInt32* maskColumn = maskCols.SourcesFrom(x0);
    for (; i < count; ++i) {
        const UInt32 result = ApplyMask32(pixel(maskRow + maskColumn[i] * kBytes32), pixel(srcRow + column[i] * kBytes32),
                                          pixel(out + i * kBytes32));
        std::memcpy(out + i * kBytes32, &result, kBytes32);
    }
}

} // namespace

OSErr TransferBits(const TransferRequest& request) {
    if (request.src == nullptr || request.dst == nullptr) return paramErr;
    PixelGrid dst(*request.dst);
    std::optional<PixelGrid> src(std::in_place, *request.src);
    std::optional<PixelGrid> mask;
    if (request.mask != nullptr) mask.emplace(*request.mask);
    if (!dst.IsValid() || !src->IsValid() || (mask && !mask->IsValid())) return paramErr;

    const Rect& sr = request.srcRect;
    const Rect& dr = request.dstRect;
    const Rect& mr = request.maskRect;
    if (EmptyRect(&sr) || EmptyRect(&dr) || (mask && EmptyRect(&mr))) return noErr;

    // Pixels copied raw onto the same place stay as they are: recording a picture of an
    // image copies the image onto itself.
    if (!mask && EqualRect(&sr, &dr) && SamePlace(*src, dst) &&
        PixelTransfer(request.mode, request.colors, *src, dst).IsRawCopy())
        return noErr;

    std::optional<Snapshot> snapshot;
    if (Overlap(*src, dst)) {
        snapshot.emplace(*request.src, BufferBytes(*src));
        src.emplace(snapshot->map);
    }
    PixelTransfer transfer(request.mode, request.colors, *src, dst);
    if (!transfer.IsSupported()) return paramErr;

    const Rect& sb = src->Bounds();
    const AxisMap cols(dr.left, dr.right, sr.left, sr.right, sb.left, sb.right);
    const AxisMap rows(dr.top, dr.bottom, sr.top, sr.bottom, sb.top, sb.bottom);
    if (cols.Empty() || rows.Empty()) return noErr;
    QRegion area = QRegion(cols.first, rows.first, cols.last - cols.first, rows.last - rows.first)
                       .intersected(ToQRect(dst.Bounds()));
    std::optional<AxisMap> maskCols;
    std::optional<AxisMap> maskRows;
    if (mask) {
        const Rect& mb = mask->Bounds();
        maskCols.emplace(dr.left, dr.right, mr.left, mr.right, mb.left, mb.right);
        maskRows.emplace(dr.top, dr.bottom, mr.top, mr.bottom, mb.top, mb.bottom);
        if (maskCols->Empty() || maskRows->Empty()) return noErr;
        area &= QRect(maskCols->first, maskRows->first, maskCols->last - maskCols->first,
                      maskRows->last - maskRows->first);
    }
    if (request.maskRgn != nullptr) area &= *request.maskRgn;
    if (request.clip != nullptr) area &= *request.clip;

    const RowCopy rowCopy = WholeRowCopy(transfer, mask.has_value(), *src, dst);
    const bool maskedCopy32 = mask && mask->Depth() == 32 && dst.Depth() == 32 && transfer.IsRawCopy();
    const bool readsOld = transfer.ReadsDestination() || mask.has_value();
    const bool unscaled = (sr.right - sr.left) == (dr.right - dr.left);
    const bool unscaledMask = unscaled && (mr.right - mr.left) == (dr.right - dr.left);
    for (const QRect& piece : area) {
        const SInt32 x0 = piece.left();
        const SInt32 x1 = piece.left() + piece.width();
        for (SInt32 y = piece.top(); y < piece.top() + piece.height(); ++y) {
            const SInt32 sy = rows[y];
            if (rowCopy != nullptr) {
                rowCopy(*src, dst, cols, sy, y, x0, x1, unscaled);
                continue;
            }
            if (maskedCopy32) {
                MaskedRowCopy32(*src, *mask, dst, cols, *maskCols, sy, (*maskRows)[y], y, x0, x1, unscaledMask);
                continue;
            }
            for (SInt32 x = x0; x < x1; ++x) {
                const UInt32 old = readsOld ? dst.Get(x, y) : 0;
                UInt32 result = transfer.Apply(src->Get(cols[x], sy), old);
                if (mask) {
                    const UInt32 m = mask->Get((*maskCols)[x], (*maskRows)[y]);
                    result = ApplyMask(dst, *mask, m, result, old);
                }
                dst.Set(x, y, result);
            }
        }
    }
    return noErr;
}
