// Key masks a vector of four pixels at a time with SSE2 where the compiler has it (x86-64
// always does): a byte lies in its range when clamping it to the range leaves it as it
// is, so a pixel takes one clamp and one comparison for all its channels at once.
#include "util/image/KeyMaskRows.h"

#include "platform/quickdraw/PixelWords.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr UInt32 kWhite = 0xFFFFFF;
constexpr UInt32 kLevels = 256;
constexpr int kShifts[3] = {16, 8, 0}; // red, green, blue in a host word

bool IsKey(UInt32 word, const KeyRanges& ranges) {
    bool key = true;
    for (int i = 0; i < 3; ++i) {
        const UInt32 c = word >> kShifts[i] & (kLevels - 1);
        key &= c - ranges.low[i] <= ranges.high[i] - ranges.low[i];
    }
    return key;
}

#if defined(__SSE2__)
constexpr SInt32 kVectorWords = 4;
constexpr UInt32 kAnyLevel = kLevels - 1;

// The bounds of each channel's bytes in a vector of four little-endian words; the fourth
// byte takes any level.
__m128i Bounds(const UInt32 (&levels)[3], UInt32 pad) {
    UInt32 word = pad << 24;
    for (int i = 0; i < 3; ++i)
        word |= levels[i] << kShifts[i];
    return _mm_set1_epi32(static_cast<int>(word));
}
#endif

} // namespace

void MaskRowByKey(char* row, SInt32 width, const KeyRanges& ranges) {
    if (width <= 0) return;
    for (int i = 0; i < 3; ++i)
        if (ranges.low[i] >= kLevels) {
            std::memset(row, 0, std::size_t(width) * sizeof(UInt32));
            return;
        }
    SInt32 h = 0;
#if defined(__SSE2__)
    const __m128i low = Bounds(ranges.low, 0);
    const __m128i high = Bounds(ranges.high, kAnyLevel);
    const __m128i white = _mm_set1_epi32(static_cast<int>(kWhite));
    const __m128i allSet = _mm_set1_epi32(-1);
    for (; h + kVectorWords <= width; h += kVectorWords) {
        auto* at = reinterpret_cast<__m128i*>(row + h * sizeof(UInt32));
        const __m128i pixels = _mm_loadu_si128(at);
        const __m128i clamped = _mm_min_epu8(_mm_max_epu8(pixels, low), high);
        const __m128i inside = _mm_cmpeq_epi8(clamped, pixels);
        _mm_storeu_si128(at, _mm_and_si128(_mm_cmpeq_epi32(inside, allSet), white));
    }
#endif
    for (; h < width; ++h) {
        char* at = row + h * sizeof(UInt32);
        StorePixelWord(at, sizeof(UInt32),
                       IsKey(LoadPixelWord(at, sizeof(UInt32)), ranges) ? kWhite : 0);
    }
}
