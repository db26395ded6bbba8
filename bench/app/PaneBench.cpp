// The editor panes' per-step and per-picture work: the vehicle icon of a cached name and
// angle against the two map finds it comes down to (the ratio should stay within 2), and a
// landscape picture's contour colouring of 1,000 x 1,000 pixels against scaling the same
// pixels' channels with CGWorldUtil::ReduceGworld (within 2). Run with
// --benchmark_repetitions=5 and compare the medians.
#include "app/CLandscapeItemPane.h"
#include "app/CTrainItemPane.h"
#include "bench/app/EditorBenchWindow.h"
#include "model/CLandscapeItem.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "util/image/CGWorldUtil.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr char kIconName[] = "Bench Locomotive";
constexpr SInt16 kIconSide = 32;
constexpr float kAngle = 135.0f;
constexpr SInt16 kPictureSide = 1000;
constexpr SInt16 kHalfBrightness = 50;

// The icon cache holding the bench's name at every angle.
void CacheIcon() {
    static const bool sCached = [] {
        BenchEditor();
        GWorldPtr picture = RampPicture(kIconSide);
        CTrainItemPane::initTrainIcon(kIconName, picture);
        DisposeGWorld(picture);
        return true;
    }();
    (void)sCached;
}

void BM_TrainIconOfACachedName(benchmark::State& state) {
    CacheIcon();
    const float angle = CTrainItemPane::QuantizeAngle(kAngle);
    for (auto _ : state) {
        GWorldPtr icon = nullptr;
        GWorldPtr mask = nullptr;
        RgnHandle region = nullptr;
        benchmark::DoNotOptimize(
            CTrainItemPane::GetTrainIcon(kIconName, angle, Point{100, 100}, &icon, &mask, &region, true));
        benchmark::DoNotOptimize(icon);
    }
}
BENCHMARK(BM_TrainIconOfACachedName);

// Baseline: the name's entry and the angle's entry found in the cache's two maps.
void BM_TwoMapFinds(benchmark::State& state) {
    CacheIcon();
    const CTrainItemPane::NameIconMap& cache = CTrainItemPane::GetIconCache();
    const float angle = CTrainItemPane::QuantizeAngle(kAngle);
    const std::string name = kIconName;
    for (auto _ : state) {
        const auto byName = cache.find(name);
        const CTrainItemPane::TrainIconImage* found = nullptr;
        if (byName != cache.end()) {
            const auto byAngle = byName->second.find(angle);
            if (byAngle != byName->second.end()) found = &byAngle->second;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_TwoMapFinds);

// Times work on a fresh ramp picture each iteration; making and freeing it are not timed.
template <class Work> void OnFreshPictures(benchmark::State& state, Work work) {
    for (auto _ : state) {
        state.PauseTiming();
        GWorldPtr image = RampPicture(kPictureSide);
        state.ResumeTiming();
        work(image);
        benchmark::DoNotOptimize(image);
        state.PauseTiming();
        DisposeGWorld(image);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPictureSide * kPictureSide);
}

void BM_ContourColouring(benchmark::State& state) {
    BenchEditor();
    CLandscapeItem item;
    CLandscapeItemPane pane(&item, SPaneInfo{}, SViewInfo{});
    OnFreshPictures(state, [&pane](GWorldPtr& image) { pane.updateSrcPhotoGWorldColor(image); });
}
BENCHMARK(BM_ContourColouring)->Unit(benchmark::kMillisecond);

// Baseline: every channel of the same pixels scaled in place.
void BM_ReduceGworld(benchmark::State& state) {
    BenchEditor();
    OnFreshPictures(state, [](GWorldPtr& image) { CGWorldUtil::ReduceGworld(&image, kHalfBrightness, 0, 0); });
}
BENCHMARK(BM_ReduceGworld)->Unit(benchmark::kMillisecond);

} // namespace
