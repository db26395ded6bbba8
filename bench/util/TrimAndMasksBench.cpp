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

// The sum of the bytes' words: a read of every cache line (a large copy may bypass the
// cache, and the baseline reads its words from the cache).
UInt64 Checksum(const char* bytes, std::size_t count) {
    UInt64 sum = 0;
    for (std::size_t i = 0; i + sizeof sum <= count; i += sizeof sum) {
        UInt64 word;
        std::memcpy(&word, bytes + i, sizeof word);
        sum += word;
    }
    return sum;
}

// The conversion rewrites its image in place: each pass starts from a fresh copy of the
// icon, made outside the timing, so that every pass converts the icon and not the mask
// the pass before made of it.
void BM_ConvertMaskGworld(benchmark::State& state) {
    const UniqueOP pristine = IconImage();
    UniqueOP image = IconImage();
    GWorldPtr world = image.get();
    PixMapHandle from = GetGWorldPixMap(pristine.get());
    PixMapHandle to = GetGWorldPixMap(world);
    const std::size_t bytes = std::size_t(GetPixRowBytes(from)) * kSide;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(GetPixBaseAddr(to), GetPixBaseAddr(from), bytes);
        benchmark::DoNotOptimize(Checksum(GetPixBaseAddr(to), bytes));
        state.ResumeTiming();
        CGWorldUtil::ConvertMaskGworld(&world, 0, 0, 100, 0);
    }
}
BENCHMARK(BM_ConvertMaskGworld)->Unit(benchmark::kMillisecond);

} // namespace
