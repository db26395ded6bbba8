// The smoke pass of a frame with 100 and with 200 steam locomotives standing on a 99 x 99
// layout seen in the overview, each with three puffs; the clock is held still so that the
// puffs neither age nor multiply and every run draws the same. Offscreen 800 x 600,
// llvmpipe's thread count fixed. The pass should grow with the locomotives, not faster:
// the 200 run within 2.3 times the 100 run.
#include "bench/render/FrameSettings.h"
#include "bench/render/VehicleLayoutBench.h"
#include "items3d/C3DItemObject.h"
#include "items3d/CPrimitive.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "model/CVantorelDocument.h"
#include "platform/gl/COffscreenGLContext.h"
#include "platform/time/ManualClock.h"
#include "render/CDocumentRenderer.h"
#include "render/RendererFlags.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr SInt16 kSide = 99;
constexpr int kPuffsPerLocomotive = 3;
constexpr UInt64 kNow = 100'000'000; // microseconds
constexpr const char* kItemName = "Steam.vn3";

struct Scene : VehicleLayout {
    PuffRenderer* renderer = nullptr;

    explicit Scene(int locomotives) : VehicleLayout(kNow, kSide, kWidth, kHeight) {
        benchmark::DoNotOptimize(kFrameSettingsFixed);
        auto* item = new C3DItemObject();
        PrimitiveParam param;
        CPrimitive::GetDefaultPrimitiveParam(CPrimitive::kBox, param);
        item->GetC3DObject()->AddCPrimitive(param);
        item->SetSmoke({0.4, 0.6, 0.0});
        C3DItemObject::GetC3DItemObjectNameMap()[kItemName] = item;
        renderer = new PuffRenderer(document);
        renderer->InitRenderer(kWidth, kHeight, false);
        const double now = double(kNow) / 1e6;
        for (int i = 0; i < locomotives; ++i) {
            TrackCell cell;
            cell.column = SInt16((i * 7) % kSide);
            cell.row = SInt16((i * 13) % kSide);
            CTrackItem* rail = CTrackItem::FindTrackCell(0, cell);
            if (rail == nullptr) {
                rail = CTrackItem::CreateCTrackItem(cell, 0);
                rail->InitTrackRail(kTrackStraight);
            }
            auto* locomotive = new CTrainItem(rail, CTrainItem::kSteamLocomotive, kItemName);
            for (int k = 0; k < kPuffsPerLocomotive; ++k)
                renderer->AddPuff(locomotive, {cell.column + 0.5, 0.6 + 0.2 * k, cell.row + 0.5},
                                  now);
        }
    }
};

void BM_SmokePass(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    scene.renderer->Smoke();
    for (auto _ : state) {
        scene.renderer->Smoke();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SmokePass)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
