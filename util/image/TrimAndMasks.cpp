// Trimming images to their content, and masks made from images by a key colour, a
// brightness threshold, inversion and fading. The pixel walks dispatch on the depth once
// and read the host words directly: white is 0xFFFFFF at 32 bits and 0x7FFF at 16 bits.
#include "platform/Errors.h"
#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/DirectPixels.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PixelWords.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "util/image/CGWorldUtil.h"
#include "util/image/ImageErrors.h"
#include "util/image/KeyMaskRows.h"
#include "util/image/OffscreenImages.h"
#include "util/image/PictImages.h"
#include "util/image/PictureRecording.h"
#include "util/image/RectFunctions.h"

#include <algorithm>
#include <array>

namespace {

constexpr SInt16 kDirectDepth = 16;
constexpr SInt32 kChannelMax = 0xFFFF;
constexpr SInt32 kFullPercent = 100;
constexpr SInt32 kNearWhite = 0xFF00;
constexpr SInt32 kNearWhiteAverage = 0xFEFF;
constexpr SInt32 kNone = -1;

// The pixel words of a 16- or 32-bit image, walked row by row.
struct Words {
    char* base = nullptr;
    SInt32 rowBytes = 0;
    SInt32 width = 0;
    SInt32 height = 0;
    SInt32 bytes = 0;

    explicit Words(GWorldPtr image) {
        PixMapHandle pm = GetGWorldPixMap(image);
        Rect bounds;
        GetPixBounds(pm, &bounds);
        base = GetPixBaseAddr(pm);
        rowBytes = GetPixRowBytes(pm);
        width = RectWidth(bounds);
        height = RectHeight(bounds);
        bytes = GetPixDepth(pm) / 8;
    }
    char* Row(SInt32 v) const { return base + v * rowBytes; }
};

// Pixels of N bytes: white, colour and grey in the image's layout.
template <SInt32 N> struct Layout {
    static constexpr UInt32 kWhite = N == 4 ? 0xFFFFFFu : 0x7FFFu;
    static bool IsWhite(UInt32 word) { return (word & kWhite) == kWhite; }
    static RGBColor Color(UInt32 word) { return N == 4 ? Pixel32ToRGB(word) : Pixel16ToRGB(word); }
    // Channel i (0 red, 1 green, 2 blue) at the layout's precision, and its 16-bit value.
    static constexpr SInt32 kLevels = N == 4 ? 256 : 32;
    static UInt32 Channel(UInt32 word, int i) {
        constexpr int kShift[3] = {N == 4 ? 16 : 10, N == 4 ? 8 : 5, 0};
        return (word >> kShift[i]) & UInt32(kLevels - 1);
    }
    static UInt16 Widen(UInt32 c) { return N == 4 ? WidenByte(c) : WidenFive(c); }
    static UInt32 Grey(UInt16 v) {
        const RGBColor c{v, v, v};
        return N == 4 ? RGBToPixel32(c) : RGBToPixel16(c);
    }
};

// Pixels are walked in blocks of a fixed number of words, so that the compiler turns the
// whole-block tests and fills into vector instructions.
constexpr SInt32 kBlockWords = 16;

// Whether all kBlockWords words at `at` equal word.
template <SInt32 N> bool BlockIs(const char* at, UInt32 word) {
    UInt32 differ = 0;
    for (SInt32 j = 0; j < kBlockWords; ++j)
        differ |= LoadPixelWord(at + j * N, N) ^ word;
    return differ == 0;
}

// Trimming scans larger blocks: it only reads them.
constexpr SInt32 kScanWords = 64;

// Whether all kScanWords words at `at` are white.
template <SInt32 N> bool BlockIsWhite(const char* at) {
    UInt32 all = Layout<N>::kWhite;
    for (SInt32 j = 0; j < kScanWords; ++j)
        all &= LoadPixelWord(at + j * N, N);
    return all == Layout<N>::kWhite;
}

// Changes count words at `at`, at most a block. A whole block goes through a local array,
// which the stores cannot reach, in loops of a fixed length: a change without branches
// becomes vector instructions.
template <SInt32 N, class Change>
void ChangeWords(char* at, SInt32 count, Layout<N> layout, Change& change) {
    if (count < kBlockWords) {
        for (SInt32 j = 0; j < count; ++j)
            StorePixelWord(at + j * N, N, change(layout, LoadPixelWord(at + j * N, N)));
        return;
    }
    UInt32 block[kBlockWords];
    for (SInt32 j = 0; j < kBlockWords; ++j)
        block[j] = change(layout, LoadPixelWord(at + j * N, N));
    for (SInt32 j = 0; j < kBlockWords; ++j)
        StorePixelWord(at + j * N, N, block[j]);
}

// Calls change(word) -> new word for every pixel, with the layout chosen once.
template <class Change> OSErr RewritePixels(GWorldPtr* image, Change change) {
    if (image == nullptr || *image == nullptr) return paramErr;
    if (GetGworldDepth(*image) < kDirectDepth) return kImageDepthTooLowErr;
    const Words words(*image);
    if (words.width <= 0) return noErr;
    const auto walk = [&]<SInt32 N>(Layout<N> layout) {
        for (SInt32 v = 0; v < words.height; ++v) {
            char* at = words.Row(v);
            // Images have wide areas of one colour: a word like the last one changes alike,
            // and a block of such words is filled whole.
            UInt32 last = LoadPixelWord(at, N);
            UInt32 changed = change(layout, last);
            SInt32 h = 0;
            while (h < words.width) {
                if (h + kBlockWords <= words.width && BlockIs<N>(at, last)) {
                    for (SInt32 j = 0; j < kBlockWords; ++j)
                        StorePixelWord(at + j * N, N, changed);
                    h += kBlockWords;
                    at += kBlockWords * N;
                    continue;
                }
                // A block of varied words: each changed on its own, without a test against
                // the one before, so that detailed pictures make no wrongly guessed branch.
                const SInt32 count = std::min(kBlockWords, words.width - h);
                last = LoadPixelWord(at + (count - 1) * N, N);
                ChangeWords(at, count, layout, change);
                changed = LoadPixelWord(at + (count - 1) * N, N);
                h += count;
                at += count * N;
            }
        }
    };
    if (words.bytes == 4)
        walk(Layout<4>{});
    else
        walk(Layout<2>{});
    return noErr;
}

template <SInt32 N> bool IsWhiteAt(const char* row, SInt32 h) {
    return Layout<N>::IsWhite(LoadPixelWord(row + h * N, N));
}

// The first word of a row that is not white; width for none.
template <SInt32 N> SInt32 FirstContent(const char* row, SInt32 width) {
    SInt32 h = 0;
    while (h + kScanWords <= width && BlockIsWhite<N>(row + h * N))
        h += kScanWords;
    while (h < width && IsWhiteAt<N>(row, h))
        ++h;
    return h;
}

// The last word of a row that is not white, in a row that has one.
template <SInt32 N> SInt32 LastContent(const char* row, SInt32 width) {
    SInt32 end = width;
    while (end >= kScanWords && BlockIsWhite<N>(row + (end - kScanWords) * N))
        end -= kScanWords;
    while (IsWhiteAt<N>(row, end - 1))
        --end;
    return end - 1;
}

template <SInt32 N> void FindContent(const Words& words, Rect& rect) {
    SInt32 top = kNone, left = kNone, bottom = kNone, right = kNone;
    for (SInt32 v = 0; v < words.height; ++v) {
        const char* row = words.Row(v);
        const SInt32 first = FirstContent<N>(row, words.width);
        if (first == words.width) continue;
        const SInt32 last = LastContent<N>(row, words.width);
        if (top == kNone) top = v;
        bottom = v;
        left = left == kNone ? first : std::min(left, first);
        right = std::max(right, last);
    }
    const bool found = top != kNone;
    rect = Rect{SInt16(top), SInt16(left), SInt16(found ? bottom + 1 : kNone),
                SInt16(found ? right + 1 : kNone)};
}

UInt16 Faded(SInt32 percent, SInt32 value) {
    return UInt16(kChannelMax - percent / double(kFullPercent) * (kChannelMax - value));
}

SInt32 Average(const RGBColor& c) {
    return (SInt32(c.red) + c.green + c.blue) / 3;
}

} // namespace

OSErr CGWorldUtil::CalcTrimGWorld(GWorldPtr& image, Rect& rect) {
    rect = Rect{};
    if (image == nullptr) return paramErr;
    if (GetGworldDepth(image) < kDirectDepth) return kImageDepthTooLowErr;
    const Words words(image);
    if (words.bytes == 4)
        FindContent<4>(words, rect);
    else
        FindContent<2>(words, rect);
    return noErr;
}

OSErr CGWorldUtil::TrimGWorld(GWorldPtr& image, GWorldPtr& out) {
    if (image == nullptr || out != nullptr) return paramErr;
    Rect content;
    if (OSErr err = CalcTrimGWorld(image, content); err != noErr) return err;
    if (EmptyRect(&content)) return noErr;
    Rect bounds = content;
    OffsetRect(&bounds, SInt16(-bounds.left), SInt16(-bounds.top));
    out = NewOP(&bounds, nullptr, 0);
    if (out == nullptr) return kImageMemoryErr;
    ::CopyImage(image, out, content, bounds);
    return noErr;
}

OSErr CGWorldUtil::TrimGWorld(GWorldPtr* image, Rect* srcRect, Rect* dstRect) {
    if (image == nullptr || *image == nullptr || dstRect == nullptr) return noErr;
    SavedGWorld saved;
    PicHandle picture = GWorldRect2PictH(*image, srcRect, dstRect);
    const Rect frame = PictureFrame(picture);
    OSErr err = noErr;
    if (picture == nullptr || EmptyRect(&frame)) {
        err = kImageMemoryErr;
    } else if ((UpdateGWorld(image, GetGworldDepth(*image), dstRect, nullptr,
                             GetGWorldDevice(*image), 0) &
                gwFlagErr) != 0) {
        err = kImageMemoryErr;
    } else {
        DrawPictToGWorld(*image, picture, dstRect);
    }
    KillPicture(picture);
    return err;
}

GWorldPtr CGWorldUtil::TrimPicH2GWorld(PicHandle picture, const Rect* frame) {
    if (picture == nullptr) return nullptr;
    Rect bounds = PictureFrame(picture);
    if (frame != nullptr) bounds = GetCenterRect(bounds, *frame);
    OffsetRect(&bounds, SInt16(-bounds.left), SInt16(-bounds.top));
    UniqueOP drawn(NewOP(&bounds, nullptr, 0));
    if (drawn == nullptr) return nullptr;
    DrawPictToGWorld(drawn.get(), picture, &bounds);
    GWorldPtr image = drawn.get();
    GWorldPtr trimmed = nullptr;
    TrimGWorld(image, trimmed);
    return trimmed;
}

OSErr CGWorldUtil::ConvertMaskGworld(GWorldPtr* image, SInt16 h, SInt16 v, SInt16 percent,
                                     SInt16 tolerance) {
    if (image == nullptr || *image == nullptr) return paramErr;
    if (GetGworldDepth(*image) < kDirectDepth) return kImageDepthTooLowErr;
    const Words words(*image);
    // A key pixel outside the image counts as black.
    RGBColor key;
    if (h >= 0 && v >= 0 && h < words.width && v < words.height) {
        const UInt32 word = LoadPixelWord(words.Row(v) + h * words.bytes, words.bytes);
        key = words.bytes == 4 ? Pixel32ToRGB(word) : Pixel16ToRGB(word);
    }
    const bool allBlack = UInt16(percent) > kFullPercent - 1;
    // The levels of each channel within the tolerance below the key form one range, since
    // widening keeps the order: found once, tested with two comparisons per channel.
    const UInt16 keys[3] = {key.red, key.green, key.blue};
    UInt32 lowest[3] = {}, highest[3] = {};
    const auto findRanges = [&]<SInt32 N>(Layout<N>) {
        for (int i = 0; i < 3; ++i) {
            lowest[i] = Layout<N>::kLevels;
            highest[i] = 0;
            for (SInt32 c = 0; c < Layout<N>::kLevels; ++c) {
                const SInt32 wide = Layout<N>::Widen(UInt32(c));
                if (SInt32(keys[i]) - tolerance > wide || wide > keys[i]) continue;
                lowest[i] = std::min(lowest[i], UInt32(c));
                highest[i] = UInt32(c);
            }
            // No level within the tolerance: a range only a level past the last would meet.
            highest[i] = std::max(highest[i], lowest[i]);
        }
    };
    const auto shade = [&]<SInt32 N>(Layout<N>, UInt32 r, UInt32 g, UInt32 b) -> UInt32 {
        const SInt32 average =
            (SInt32(Layout<N>::Widen(r)) + Layout<N>::Widen(g) + Layout<N>::Widen(b)) / 3;
        return average > kNearWhiteAverage ? 0 : Layout<N>::Grey(Faded(percent, average));
    };
    // 32-bit levels widen by a constant factor, so a pixel's shade depends only on the sum
    // of its levels: the shades of all sums are found once (all black: all 0).
    constexpr SInt32 kByteSums = 3 * (Layout<4>::kLevels - 1) + 1;
    UInt32 byteShades[kByteSums] = {};
    if (words.bytes == 4) {
        findRanges(Layout<4>{});
        for (SInt32 sum = 0; sum < kByteSums && !allBlack; ++sum)
            byteShades[sum] =
                shade(Layout<4>{}, UInt32(sum / 3), UInt32((sum + 1) / 3), UInt32((sum + 2) / 3));
    } else {
        findRanges(Layout<2>{});
    }
    // Black and white masks of 32-bit images, the common case, go a vector at a time.
    if (allBlack && words.bytes == 4) {
        const KeyRanges ranges{{lowest[0], lowest[1], lowest[2]},
                               {highest[0], highest[1], highest[2]}};
        for (SInt32 v = 0; v < words.height; ++v)
            MaskRowByKey(words.Row(v), words.width, ranges);
        return noErr;
    }
    // One unsigned comparison per channel, and no early exit, so that the test is no branch:
    // the comparisons are combined as numbers, not as truth values.
    // The ranges as values of their own, which stores into the pixels cannot change.
    const auto inside = [low = std::to_array(lowest), high = std::to_array(highest)](
                            UInt32 c, int i) -> UInt32 { return c - low[i] <= high[i] - low[i]; };
    const auto isKey = [inside]<SInt32 N>(Layout<N>, UInt32 word) {
        return inside(Layout<N>::Channel(word, 0), 0) & inside(Layout<N>::Channel(word, 1), 1) &
               inside(Layout<N>::Channel(word, 2), 2);
    };
    // Black and white 16-bit masks need no shade: their pixels change without a table.
    if (allBlack)
        return RewritePixels(image, [&]<SInt32 N>(Layout<N> layout, UInt32 word) -> UInt32 {
            return isKey(layout, word) ? Layout<N>::kWhite : 0;
        });
    return RewritePixels(image, [&]<SInt32 N>(Layout<N> layout, UInt32 word) -> UInt32 {
        const UInt32 r = Layout<N>::Channel(word, 0);
        const UInt32 g = Layout<N>::Channel(word, 1);
        const UInt32 b = Layout<N>::Channel(word, 2);
        if constexpr (N == 4)
            return isKey(layout, word) ? Layout<N>::kWhite : byteShades[r + g + b];
        return isKey(layout, word) ? Layout<N>::kWhite : shade(layout, r, g, b);
    });
}

OSErr CGWorldUtil::ConvertMaskGworld(GWorldPtr* image, const RGBColor& threshold) {
    const SInt32 limit = Average(threshold);
    return RewritePixels(image, [&]<SInt32 N>(Layout<N>, UInt32 word) -> UInt32 {
        return Average(Layout<N>::Color(word)) > limit ? Layout<N>::kWhite : 0;
    });
}

OSErr CGWorldUtil::ReversMaskGworld(GWorldPtr* image, SInt16 percent) {
    const SInt32 p = std::clamp<SInt32>(percent, 0, kFullPercent);
    return RewritePixels(image, [&]<SInt32 N>(Layout<N>, UInt32 word) -> UInt32 {
        SInt32 v = kChannelMax - Layout<N>::Color(word).red;
        if (p != kFullPercent && v < kNearWhite) v = Faded(p, v);
        return Layout<N>::Grey(UInt16(v));
    });
}

OSErr CGWorldUtil::ReversMaskGworld(GWorldPtr* image) {
    return ReversMaskGworld(image, kFullPercent);
}

OSErr CGWorldUtil::ReduceMaskColorGworld(GWorldPtr* image, SInt16 percent) {
    const SInt32 p = std::clamp<SInt32>(percent, 0, kFullPercent);
    if (p == kFullPercent) return image == nullptr || *image == nullptr ? paramErr : noErr;
    return RewritePixels(image, [&]<SInt32 N>(Layout<N>, UInt32 word) -> UInt32 {
        const UInt16 red = Layout<N>::Color(word).red;
        return red < kNearWhite ? Layout<N>::Grey(Faded(p, red)) : word;
    });
}
