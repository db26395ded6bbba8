// Pictures of a 1024 x 1024 32-bit image (a snapshot of the 3D view, a large photo):
// recording and drawing, beside a plain CopyBits of the same pixels.
#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/Pictures.h"
#include "platform/quickdraw/SavedGWorld.h"

#include <benchmark/benchmark.h>

namespace {

// Measures recording a full-image CopyBits into a picture and playing one back, against the bare
// copy between two images. Record supplies the picture for both picture benchmarks, and its caller
// must release the handle with KillPicture. A SavedGWorld on the target is held for as long as the
// drawing lasts.
constexpr SInt16 kSide = 1024;
constexpr SInt16 kDepth = 32;

struct Image {
    Image() {
        const Rect bounds{0, 0, kSide, kSide};
        NewGWorld(&world, kDepth, &bounds, nullptr, nullptr, 0);
        PixMapHandle pm = GetGWorldPixMap(world);
        char* base = GetPixBaseAddr(pm);
        // A photograph-like mix of smooth areas and noise.
        UInt32 noise = 1;
        for (SInt32 v = 0; v < kSide; ++v)
            for (SInt32 h = 0; h < kSide; ++h) {
                noise = noise * 1664525u + 1013904223u;
                // With h and v at most 1023 the upper fields stop at 255, and the noise adds 0 to
                // 3 to a low byte that is otherwise zero.
                const UInt32 word = (UInt32(h / 4) << 16 | UInt32(v / 4) << 8) + (noise >> 30);
                reinterpret_cast<UInt32*>(base + v * GetPixRowBytes(pm))[h] = word;
            }
    }
    ~Image() { DisposeGWorld(world); }
    const BitMap* Bits() const { return GetPortBitMapForCopyBits(world); }

    GWorldPtr world = nullptr;
};

PicHandle Record(const Image& image) {
    SavedGWorld saved(image.world);
    OpenCPicParams params;
    params.srcRect = Rect{0, 0, kSide, kSide};
    params.hRes = params.vRes = 72 << 16;
    params.version = -2;
    PicHandle picture = OpenCPicture(&params);
    // Copying the image onto itself is enough, since the open picture records the call.
    CopyBits(image.Bits(), image.Bits(), &params.srcRect, &params.srcRect, srcCopy, nullptr);
    ClosePicture();
    return picture;
}

void BM_CopyBitsBaseline(benchmark::State& state) {
    const Image source, target;
    SavedGWorld saved(target.world);
    const Rect r{0, 0, kSide, kSide};
    for (auto _ : state)
        CopyBits(source.Bits(), target.Bits(), &r, &r, srcCopy, nullptr);
}
BENCHMARK(BM_CopyBitsBaseline)->Unit(benchmark::kMillisecond);

void BM_RecordPicture(benchmark::State& state) {
    const Image image;
    // Releasing every picture keeps memory from growing with the passes; its cost is part of the
    // time.
    for (auto _ : state)
        KillPicture(Record(image));
}
BENCHMARK(BM_RecordPicture)->Unit(benchmark::kMillisecond);

void BM_DrawPicture(benchmark::State& state) {
    const Image image, target;
    PicHandle picture = Record(image);
    SavedGWorld saved(target.world);
    const Rect r{0, 0, kSide, kSide};
    // The target rectangle has the size of the recorded one, so nothing is scaled.
    for (auto _ : state)
        DrawPicture(picture, &r);
    KillPicture(picture);
}
BENCHMARK(BM_DrawPicture)->Unit(benchmark::kMillisecond);

} // namespace
