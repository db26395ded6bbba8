// The random terrain: one diamond-square fill with its scaling and grey picture, beside the
// baseline of a loop writing the fill's 16,383 random offsets into an array (the ratio
// should stay within 3).
#include "util/Misc.h"
#include "util/image/OffscreenImages.h"
#include "windows/LandscapeTerrain.h"

#include <array>
#include <benchmark/benchmark.h>

namespace {

using Field = std::array<float, kTerrainSize * kTerrainSize>;

void BM_TerrainFillScaleAndPicture(benchmark::State& state) {
    Field field;
    for (auto _ : state) {
        FillTerrainDiamondSquare(field.data());
        NormalizeTerrain(field.data(), kTerrainSize);
        const UniqueOP picture(CreateHeightTable2GWorld(field.data(), kTerrainSize));
        benchmark::DoNotOptimize(picture.get());
    }
}
BENCHMARK(BM_TerrainFillScaleAndPicture)->Unit(benchmark::kMicrosecond);

// Baseline: the fill's random offsets alone.
void BM_TerrainRandomOffsets(benchmark::State& state) {
    std::array<float, kTerrainFillDraws> offsets;
    for (auto _ : state) {
        for (float& offset : offsets) offset = Misc::RangedRandom(-0.5f, 0.5f);
        benchmark::DoNotOptimize(offsets.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TerrainRandomOffsets)->Unit(benchmark::kMicrosecond);

} // namespace
