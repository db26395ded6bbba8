// Splitting and merging planes a vector of 16 pixels at a time with SSE2 where the
// compiler has it (x86-64 always does), one pixel at a time for the rest of a row.
#include "platform/quickdraw/PixelPlanes.h"

#include "platform/quickdraw/PixelWords.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr SInt32 kRedShift = 16;
constexpr SInt32 kGreenShift = 8;

UInt32 Merge(unsigned char red, unsigned char green, unsigned char blue) {
    return UInt32(red) << kRedShift | UInt32(green) << kGreenShift | blue;
}

#if defined(__SSE2__)
constexpr SInt32 kVector = 16; // pixels per step: a vector of bytes of each plane
constexpr SInt32 kVectorBytes = sizeof(__m128i);

__m128i Load(const void* at) {
    return _mm_loadu_si128(static_cast<const __m128i*>(at));
}
void Store(void* at, __m128i value) {
    _mm_storeu_si128(static_cast<__m128i*>(at), value);
}

// The low bytes of the sixteen 32-bit words, in order. Each word is at most 0xFF, so the
// saturating packs keep it.
__m128i LowBytes(__m128i a, __m128i b, __m128i c, __m128i d) {
    return _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
}
#endif

} // namespace

void SplitPlanes(const char* pixels, SInt32 width, unsigned char* red, unsigned char* green,
                 unsigned char* blue) {
    SInt32 h = 0;
#if defined(__SSE2__)
    // Little-endian words: blue is each word's first byte.
    const __m128i byte = _mm_set1_epi32(0xFF);
    for (; h + kVector <= width; h += kVector) {
        __m128i w[4];
        for (int k = 0; k < 4; ++k)
            w[k] = Load(pixels + h * 4 + k * kVectorBytes);
        const auto plane = [&](int shift) {
            __m128i c[4];
            for (int k = 0; k < 4; ++k)
                c[k] = _mm_and_si128(_mm_srli_epi32(w[k], shift), byte);
            return LowBytes(c[0], c[1], c[2], c[3]);
        };
        Store(red + h, plane(kRedShift));
        Store(green + h, plane(kGreenShift));
        Store(blue + h, plane(0));
    }
#endif
    for (; h < width; ++h) {
        const UInt32 word = LoadPixelWord(pixels + h * 4, 4);
        red[h] = UInt8(word >> kRedShift);
        green[h] = UInt8(word >> kGreenShift);
        blue[h] = UInt8(word);
    }
}

void MergePlanes(const unsigned char* red, const unsigned char* green, const unsigned char* blue,
                 SInt32 width, char* pixels) {
    SInt32 h = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; h + kVector <= width; h += kVector) {
        const __m128i r = Load(red + h);
        const __m128i g = Load(green + h);
        const __m128i b = Load(blue + h);
        // Bytes blue, green, red, 0 of each little-endian word.
        const __m128i bgLow = _mm_unpacklo_epi8(b, g);
        const __m128i bgHigh = _mm_unpackhi_epi8(b, g);
        const __m128i rLow = _mm_unpacklo_epi8(r, zero);
        const __m128i rHigh = _mm_unpackhi_epi8(r, zero);
        char* out = pixels + h * 4;
        Store(out, _mm_unpacklo_epi16(bgLow, rLow));
        Store(out + kVectorBytes, _mm_unpackhi_epi16(bgLow, rLow));
        Store(out + 2 * kVectorBytes, _mm_unpacklo_epi16(bgHigh, rHigh));
        Store(out + 3 * kVectorBytes, _mm_unpackhi_epi16(bgHigh, rHigh));
    }
#endif
    for (; h < width; ++h)
        StorePixelWord(pixels + h * 4, 4, Merge(red[h], green[h], blue[h]));
}
