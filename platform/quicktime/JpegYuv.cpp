// Image words to JPEG's full-range YCbCr 4:2:0 in 8.8 fixed point: a luma pass per row
// and a chroma pass per pair of rows, plain 16-bit loops that the compiler vectorises.
#include "platform/quicktime/JpegYuv.h"

namespace {

// JPEG's coefficients (ITU-R BT.601, full range) scaled by 2^8, so that every product and
// sum fits 16 bits and the loops work on eight or more pixels a vector.
constexpr std::uint16_t kYR = 77, kYG = 150, kYB = 29;
constexpr std::int16_t kCbR = -43, kCbG = -85, kCbB = 128;
constexpr std::int16_t kCrR = 128, kCrG = -107, kCrB = -21;
constexpr int kShift = 8;
constexpr std::int16_t kHalf = 1 << (kShift - 1);
constexpr std::int16_t kChromaZero = 128;
// Rounds chroma, one short of a half so that the largest sum (128 * 255) stays in 16 bits.
constexpr std::int16_t kChromaRound = kHalf - 1;
constexpr std::uint32_t kByte = 0xFF;

inline std::uint16_t Red(std::uint32_t word) {
    return std::uint16_t((word >> 16) & kByte);
}
inline std::uint16_t Green(std::uint32_t word) {
    return std::uint16_t((word >> 8) & kByte);
}
inline std::uint16_t Blue(std::uint32_t word) {
    return std::uint16_t(word & kByte);
}

// Both passes are built for AVX2 as well, taken where the processor has it.
__attribute__((target_clones("avx2", "default"))) void LumaRow(const std::uint32_t* in, int width, std::uint8_t* out) {
    for (int x = 0; x < width; ++x) {
        const std::uint32_t w = in[x];
        out[x] = std::uint8_t(std::uint16_t(kYR * Red(w) + kYG * Green(w) + kYB * Blue(w) + kHalf) >>
                              kShift);
    }
}

// One chroma sample from the channel sums of a block (four pixels' worth).
inline void Chroma(std::uint16_t r4, std::uint16_t g4, std::uint16_t b4, std::uint8_t& cb,
                   std::uint8_t& cr) {
    const auto r = std::int16_t((r4 + 2) >> 2), g = std::int16_t((g4 + 2) >> 2),
               b = std::int16_t((b4 + 2) >> 2);
    cb = std::uint8_t(std::int16_t((kCbR * r + kCbG * g + kCbB * b + kChromaRound) >> kShift) + kChromaZero);
    cr = std::uint8_t(std::int16_t((kCrR * r + kCrG * g + kCrB * b + kChromaRound) >> kShift) + kChromaZero);
}

__attribute__((target_clones("avx2", "default"))) void ChromaRow(const std::uint32_t* top, const std::uint32_t* bottom, int width, std::uint8_t* cb,
               std::uint8_t* cr) {
    const int blocks = width / 2;
    for (int i = 0; i < blocks; ++i) {
        const std::uint32_t a = top[2 * i], b = top[2 * i + 1];
        const std::uint32_t c = bottom[2 * i], d = bottom[2 * i + 1];
        Chroma(std::uint16_t(Red(a) + Red(b) + Red(c) + Red(d)),
               std::uint16_t(Green(a) + Green(b) + Green(c) + Green(d)),
               std::uint16_t(Blue(a) + Blue(b) + Blue(c) + Blue(d)), cb[i], cr[i]);
    }
    // An odd last column stands for both columns of its block.
    if (width % 2 != 0) {
        const std::uint32_t a = top[width - 1], c = bottom[width - 1];
        Chroma(std::uint16_t(2 * (Red(a) + Red(c))), std::uint16_t(2 * (Green(a) + Green(c))),
               std::uint16_t(2 * (Blue(a) + Blue(c))), cb[blocks], cr[blocks]);
    }
}

const std::uint32_t* Row(const char* base, SInt32 rowBytes, int y) {
    return reinterpret_cast<const std::uint32_t*>(base + std::int64_t(y) * rowBytes);
}

} // namespace

void ConvertWordsToJpegYuv420(const char* base, SInt32 rowBytes, int width, int height,
                              const Yuv420Planes& planes) {
    for (int y = 0; y < height; ++y)
        LumaRow(Row(base, rowBytes, y), width, planes.y + std::int64_t(y) * planes.yStride);
    // An odd last row stands for both rows of its blocks.
    for (int y = 0; y < height; y += 2)
        ChromaRow(Row(base, rowBytes, y), Row(base, rowBytes, y + 1 < height ? y + 1 : y), width,
                  planes.cb + std::int64_t(y / 2) * planes.cbStride,
                  planes.cr + std::int64_t(y / 2) * planes.crStride);
}
