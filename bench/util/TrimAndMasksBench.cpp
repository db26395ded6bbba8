// Trimming and masks of 1024 x 1024 32-bit images (train icons, cell pictures), beside a
// plain loop over the same pixel words.
#include "platform/quickdraw/GWorlds.h"
#include "util/image/CGWorldUtil.h"
#include "util/image/OffscreenImages.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr SInt16 kSide = 1024;
constexpr UInt32 kWhite = 0xFFFFFF;

// A white image with a dark block in its middle.
UniqueOP IconImage() {
    Rect bounds{0, 0, kSide, kSide};
    UniqueOP image(NewOP(&bounds, nullptr, 32));
    PixMapHandle pm = GetGWorldPixMap(image.get());
    for (SInt32 v = kSide / 4; v < kSide * 3 / 4; ++v)
        for (SInt32 h = kSide / 4; h < kSide * 3 / 4; ++h) {
            const UInt32 word = UInt32(h * 3 + v);
            std::memcpy(GetPixBaseAddr(pm) + v * GetPixRowBytes(pm) + h * 4, &word, 4);
        }
    return image;
}

// The baseline: every word read once and compared with white.
void BM_PlainWordLoop(benchmark::State& state) {
    const UniqueOP image = IconImage();
    PixMapHandle pm = GetGWorldPixMap(image.get());
    for (auto _ : state) {
        SInt32 count = 0;
        for (SInt32 v = 0; v < kSide; ++v) {
            const char* row = GetPixBaseAddr(pm) + v * GetPixRowBytes(pm);
            for (SInt32 h = 0; h < kSide; ++h) {
                UInt32 word;
                std::memcpy(&word, row + h * 4, 4);
                count += (word & kWhite) != kWhite;
            }
        }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_PlainWordLoop)->Unit(benchmark::kMillisecond);

void BM_CalcTrimGWorld(benchmark::State& state) {
    UniqueOP image = IconImage();
    GWorldPtr world = image.get();
    Rect content;
    for (auto _ : state) {
        CGWorldUtil::CalcTrimGWorld(world, content);
        benchmark::DoNotOptimize(content);
    }
}
BENCHMARK(BM_CalcTrimGWorld)->Unit(benchmark::kMillisecond);

void BM_ConvertMaskGworld(benchmark::State& state) {
    UniqueOP image = IconImage();
    GWorldPtr world = image.get();
    for (auto _ : state)
        CGWorldUtil::ConvertMaskGworld(&world, 0, 0, 100, 0);
}
BENCHMARK(BM_ConvertMaskGworld)->Unit(benchmark::kMillisecond);

} // namespace
