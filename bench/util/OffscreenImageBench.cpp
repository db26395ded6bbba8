// Scaled copies, depth conversions and quarter turns of 1024 x 1024 images (layouts scale
// their cell pictures when they load, and cells turn their pictures), beside Qt's own.
#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "util/image/OffscreenImages.h"
#include "util/image/QuarterTurns.h"

#include <QImage>
#include <QThreadPool>
#include <QTransform>
#include <benchmark/benchmark.h>

namespace {

constexpr SInt16 kSide = 1024;

UniqueOP MakeImage(SInt16 side, SInt16 depth) {
    Rect r{0, 0, side, side};
    return UniqueOP(NewOP(&r, nullptr, depth));
}

// A 1024 x 1024 image scaled to range(0) pixels a side, at range(1) bits per pixel.
void BM_CopyBitsScaled(benchmark::State& state) {
    const SInt16 depth = SInt16(state.range(1));
    const UniqueOP src = MakeImage(kSide, depth);
    const UniqueOP dst = MakeImage(SInt16(state.range(0)), depth);
    SavedGWorld saved(dst.get());
    Rect from;
    Rect to;
    GetPortBounds(src.get(), &from);
    GetPortBounds(dst.get(), &to);
    for (auto _ : state)
        CopyBits(GetPortBitMapForCopyBits(src.get()), GetPortBitMapForCopyBits(dst.get()), &from,
                 &to, srcCopy, nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_CopyBitsScaled)
    ->Args({512, 32})
    ->Args({1024, 32})
    ->Args({1536, 32})
    ->Args({512, 16})
    ->Unit(benchmark::kMillisecond);

// A direct image converted to the other direct depth on the way (range(0) bits to
// range(1) bits), beside Qt converting the same image between the same formats.
void BM_CopyBitsDepthConversion(benchmark::State& state) {
    const UniqueOP src = MakeImage(kSide, SInt16(state.range(0)));
    const UniqueOP dst = MakeImage(kSide, SInt16(state.range(1)));
    SavedGWorld saved(dst.get());
    Rect r;
    GetPortBounds(src.get(), &r);
    for (auto _ : state)
        CopyBits(GetPortBitMapForCopyBits(src.get()), GetPortBitMapForCopyBits(dst.get()), &r, &r,
                 srcCopy, nullptr);
}
BENCHMARK(BM_CopyBitsDepthConversion)
    ->Args({32, 16})
    ->Args({16, 32})
    ->Unit(benchmark::kMillisecond);

QImage::Format QtFormat(int depth) {
    return depth == 32 ? QImage::Format_RGB32 : QImage::Format_RGB555;
}

// Qt converts large images on several threads; range(2) 1 keeps it to one, as CopyBits is.
void BM_QImageDepthConversionBaseline(benchmark::State& state) {
    QImage src(kSide, kSide, QtFormat(int(state.range(0))));
    src.fill(Qt::darkCyan);
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    if (state.range(2) == 1) pool->setMaxThreadCount(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(src.convertToFormat(QtFormat(int(state.range(1)))));
    pool->setMaxThreadCount(threads);
}
BENCHMARK(BM_QImageDepthConversionBaseline)
    ->Args({32, 16, 0})
    ->Args({32, 16, 1})
    ->Args({16, 32, 0})
    ->Args({16, 32, 1})
    ->Unit(benchmark::kMillisecond);

// A quarter turn of a 32-bit image into one of the turned size, beside Qt's.
void BM_RotateGWorldQuarterTurn(benchmark::State& state) {
    const UniqueOP src = MakeImage(kSide, 32);
    const UniqueOP dst = MakeImage(kSide, 32);
    Rect r;
    GetPortBounds(src.get(), &r);
    Rect out;
    for (auto _ : state)
        benchmark::DoNotOptimize(RotateGWorld(src.get(), dst.get(), r, &out, 90, 0));
}
BENCHMARK(BM_RotateGWorldQuarterTurn)->Unit(benchmark::kMillisecond);

void BM_QImageQuarterTurnBaseline(benchmark::State& state) {
    QImage src(kSide, kSide, QImage::Format_RGB32);
    src.fill(Qt::darkCyan);
    for (auto _ : state)
        benchmark::DoNotOptimize(src.transformed(QTransform().rotate(90)));
}
BENCHMARK(BM_QImageQuarterTurnBaseline)->Unit(benchmark::kMillisecond);

} // namespace
