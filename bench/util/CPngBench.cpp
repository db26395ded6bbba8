// PNG data of a 256 x 256 picture (an item icon or a cell picture) into a 32-bit offscreen
// image, beside libpng's own decode of the same bytes into RGB rows.
#include "util/CPng.h"
#include "util/image/OffscreenImages.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <string>
#include <vector>

namespace {

constexpr SInt32 kSide = 256;
constexpr SInt32 kRgb = 3;

// A picture with gradients and noise, so that it compresses like a photograph.
std::string SamplePng() {
    std::vector<unsigned char> rows(std::size_t(kSide) * kSide * kRgb);
    UInt32 noise = 12345;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        noise = noise * 1103515245u + 12345u;
        rows[i] = (unsigned char)((i / kRgb % kSide) + (noise >> 28));
    }
    std::string png;
    CPng::WritePng(png, rows.data(), kSide, kSide, kRgb);
    return png;
}

void BM_LibpngDecodeAlone(benchmark::State& state) {
    const std::string png = SamplePng();
    std::vector<unsigned char> rows(std::size_t(kSide) * kSide * kRgb);
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, png.data(), png.size());
        image.format = PNG_FORMAT_RGB;
        png_image_finish_read(&image, nullptr, rows.data(), 0, nullptr);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_LibpngDecodeAlone)->Unit(benchmark::kMicrosecond);

void BM_Png2GWorld(benchmark::State& state) {
    const std::string png = SamplePng();
    for (auto _ : state) {
        GWorldPtr image = nullptr;
        CPng::Png2GWorld(png.data(), SInt32(png.size()), image);
        DisposeOP(image);
    }
}
BENCHMARK(BM_Png2GWorld)->Unit(benchmark::kMicrosecond);

} // namespace
