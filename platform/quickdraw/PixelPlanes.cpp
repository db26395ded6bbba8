// Splitting and merging planes a vector of 16 pixels at a time with SSE2 where the
// compiler has it (x86-64 always does), splitting with SSSE3's byte shuffles and merging
// 32 pixels a step with AVX2 where the processor has them; one pixel at a time for the
// rest of a row.
#include "platform/quickdraw/PixelPlanes.h"

#include "platform/quickdraw/PixelWords.h"
#include "platform/quickdraw/VectorExtensions.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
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

// The byte at kShift of each of the sixteen 32-bit words, in order. Each is masked to at
// most 0xFF first, so the saturating packs keep it.
template <int kShift> __m128i Plane(__m128i a, __m128i b, __m128i c, __m128i d) {
    const __m128i byte = _mm_set1_epi32(0xFF);
    const auto channel = [&](__m128i w) { return _mm_and_si128(_mm_srli_epi32(w, kShift), byte); };
    return _mm_packus_epi16(_mm_packs_epi32(channel(a), channel(b)),
                            _mm_packs_epi32(channel(c), channel(d)));
}
#endif

#if defined(__x86_64__)
// Splits whole vectors of pixels and returns how many pixels it split: each vector's
// bytes are shuffled into blue, green, red and padding words of four pixels, and four
// such vectors transposed into the planes.
__attribute__((target("ssse3"))) SInt32 SplitShuffled(const char* pixels, SInt32 width,
                                                      unsigned char* red, unsigned char* green,
                                                      unsigned char* blue) {
    const __m128i byPlane = _mm_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    SInt32 h = 0;
    for (; h + kVector <= width; h += kVector) {
        const char* in = pixels + h * 4;
        const __m128i q0 = _mm_shuffle_epi8(Load(in), byPlane);
        const __m128i q1 = _mm_shuffle_epi8(Load(in + kVectorBytes), byPlane);
        const __m128i q2 = _mm_shuffle_epi8(Load(in + 2 * kVectorBytes), byPlane);
        const __m128i q3 = _mm_shuffle_epi8(Load(in + 3 * kVectorBytes), byPlane);
        const __m128i blueGreenLow = _mm_unpacklo_epi32(q0, q1);
        const __m128i blueGreenHigh = _mm_unpacklo_epi32(q2, q3);
        const __m128i redPadLow = _mm_unpackhi_epi32(q0, q1);
        const __m128i redPadHigh = _mm_unpackhi_epi32(q2, q3);
        Store(blue + h, _mm_unpacklo_epi64(blueGreenLow, blueGreenHigh));
        Store(green + h, _mm_unpackhi_epi64(blueGreenLow, blueGreenHigh));
        Store(red + h, _mm_unpacklo_epi64(redPadLow, redPadHigh));
    }
    return h;
}
#endif

#if defined(__x86_64__)
// Merges whole 32-pixel steps and returns how many pixels it merged. The byte and word
// interleaves work within each 16-byte half, so the halves are put in order as stored.
__attribute__((target("avx2"))) SInt32 MergeWide(const unsigned char* red,
                                                 const unsigned char* green,
                                                 const unsigned char* blue, SInt32 width,
                                                 char* pixels) {
    constexpr SInt32 kStep = sizeof(__m256i);
    constexpr int kLowHalves = 0x20;  // the low halves of both
    constexpr int kHighHalves = 0x31; // the high halves of both
    const __m256i zero = _mm256_setzero_si256();
    SInt32 h = 0;
    for (; h + kStep <= width; h += kStep) {
        const __m256i r = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(red + h));
        const __m256i g = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(green + h));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(blue + h));
        const __m256i bgLow = _mm256_unpacklo_epi8(b, g);
        const __m256i bgHigh = _mm256_unpackhi_epi8(b, g);
        const __m256i rLow = _mm256_unpacklo_epi8(r, zero);
        const __m256i rHigh = _mm256_unpackhi_epi8(r, zero);
        // Pixels 0-3 and 16-19, 4-7 and 20-23, 8-11 and 24-27, 12-15 and 28-31.
        const __m256i p0 = _mm256_unpacklo_epi16(bgLow, rLow);
        const __m256i p1 = _mm256_unpackhi_epi16(bgLow, rLow);
        const __m256i p2 = _mm256_unpacklo_epi16(bgHigh, rHigh);
        const __m256i p3 = _mm256_unpackhi_epi16(bgHigh, rHigh);
        auto* out = reinterpret_cast<__m256i*>(pixels + h * 4);
        _mm256_storeu_si256(out, _mm256_permute2x128_si256(p0, p1, kLowHalves));
        _mm256_storeu_si256(out + 1, _mm256_permute2x128_si256(p2, p3, kLowHalves));
        _mm256_storeu_si256(out + 2, _mm256_permute2x128_si256(p0, p1, kHighHalves));
        _mm256_storeu_si256(out + 3, _mm256_permute2x128_si256(p2, p3, kHighHalves));
    }
    return h;
}
#endif

} // namespace

void SplitPlanes(const char* pixels, SInt32 width, unsigned char* red, unsigned char* green,
                 unsigned char* blue) {
    SInt32 h = 0;
#if defined(__x86_64__)
    if (MayUseSsse3()) h = SplitShuffled(pixels, width, red, green, blue);
#endif
#if defined(__SSE2__)
    for (; h + kVector <= width; h += kVector) {
        const char* in = pixels + h * 4;
        const __m128i w0 = Load(in);
        const __m128i w1 = Load(in + kVectorBytes);
        const __m128i w2 = Load(in + 2 * kVectorBytes);
        const __m128i w3 = Load(in + 3 * kVectorBytes);
        Store(red + h, Plane<kRedShift>(w0, w1, w2, w3));
        Store(green + h, Plane<kGreenShift>(w0, w1, w2, w3));
        Store(blue + h, Plane<0>(w0, w1, w2, w3));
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
#if defined(__x86_64__)
    if (MayUseAvx2()) h = MergeWide(red, green, blue, width, pixels);
#endif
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
