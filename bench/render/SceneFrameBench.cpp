// Whole overview frames of a 99 x 99 layout with track on every cell (every shape and line
// kind, a quarter raised and half of those sloped), a house or a control on a quarter of the
// cells, and 500 vehicles of which 50 steam locomotives with their smoke; detail and far
// limit off, lists recorded. Beside them, the same frames' triangles captured once and drawn
// from one vertex buffer (FrameBaseline.h). The frame is measured without controls and
// vehicles, with each per-frame part alone, with each kind of control alone (on its fifth
// of the control cells), and whole. Offscreen 800 x 600, llvmpipe's thread
// count fixed; the clock is held still so that every frame draws the same.
#include "bench/render/FrameSettings.h"
#include "bench/render/FrameBaseline.h"
#include "bench/render/VehicleLayoutBench.h"
#include "items3d/C3DItemObject.h"
#include "items3d/CPrimitive.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/CTrackStructureItem.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "model/CVantorelDocument.h"
#include "platform/gl/COffscreenGLContext.h"
#include "platform/time/ManualClock.h"
#include "render/CDocumentRenderer.h"
#include "render/RendererFlags.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr SInt16 kSide = 99;
constexpr int kVehicles = 500;
constexpr int kSteamEvery = 10; // 50 of the 500
constexpr int kPuffsPerLocomotive = 3;
constexpr UInt64 kNow = 100'000'000; // microseconds
constexpr const char* kEngine = "Engine.vn3";
constexpr const char* kSteam = "Steam.vn3";
constexpr float kSlopeDepth = 1.0f;
// Room for the whole frame's feedback.
constexpr std::size_t kFrameFeedbackFloats = std::size_t(64) << 20;
constexpr eTrackType kShapes[] = {kTrackStraight, kTrackQuarterCurve, kTrackLongCurve,
                                  kTrackCornerArc, kTrackSideCurve, kTrackDiagonal};
constexpr LineItem::eLineItemType kKinds[] = {
    LineItem::kLineRail, LineItem::kLineRoad, LineItem::kLineBallastRoad,
    LineItem::kLineRoadOther, LineItem::kLineMonorailStraddle, LineItem::kLineMonorailSuspended};
constexpr CTrackControlItem::eControlType kControls[] = {
    CTrackControlItem::kSwitch, CTrackControlItem::kSignal, CTrackControlItem::kCrossing,
    CTrackControlItem::kStation1, CTrackControlItem::kStopper};
constexpr CTrackStructureItem::eStructureType kHouses[] = {
    CTrackStructureItem::kStructureBuiltin1, CTrackStructureItem::kStructureBuiltin2,
    CTrackStructureItem::kStructureBuiltin3};

// What a frame holds beyond the track and houses.
enum Part { kWithControls = 1, kWithVehicles = 2, kWithSmoke = 4, kWhole = 7 };
// The control kinds measured alone: an index into kControls, or the switches with their
// numbers shown.
constexpr int kAnyControl = -1;
constexpr int kSwitchesNumbered = int(std::size(kControls));
constexpr const char* kControlLabels[] = {"levers", "signal lamps", "crossing booms", "stations",
                                          "buffer stops", "levers and numbers"};
static_assert(std::size(kControlLabels) == std::size(kControls) + 1);

C3DItemObject* BoxItem(const char* name, bool smoke) {
    auto* item = new C3DItemObject();
    PrimitiveParam param;
    CPrimitive::GetDefaultPrimitiveParam(CPrimitive::kBox, param);
    param.SetBoxSize(0.4, 0.3, 0.9);
    item->GetC3DObject()->AddCPrimitive(param);
    if (smoke) item->SetSmoke({0.0, 0.4, 0.3});
    C3DItemObject::GetC3DItemObjectNameMap()[name] = item;
    return item;
}

// Cell i of the layout: its shape, kind, turn, level and slope, and what stands on it.
void LayCell(int i, int parts, int onlyControl, std::vector<CTrackItem*>& rails) {
    TrackCell at;
    at.column = SInt16(i % kSide);
    at.row = SInt16(i / kSide);
    const bool raised = i % 4 == 2;
    CTrackItem* cell = CTrackItem::CreateCTrackItem(at, raised ? 1 : 0);
    const auto kind = kKinds[(i / std::size(kShapes)) % std::size(kKinds)];
    cell->AppnedTrackRail(kShapes[i % std::size(kShapes)], kind);
    for (int turn = 0; turn < (i / 3) % 4; ++turn) cell->Rotate();
    if (raised && i % 8 == 2)
        for (LineItem* line : *cell->GetLineItemList()) {
            auto& points = line->GetPtList();
            for (std::size_t k = 0; k < points.size(); ++k)
                points[k].depth =
                    kSlopeDepth * float(k) / float(std::max<std::size_t>(1, points.size() - 1));
        }
    if (i % 8 == 1) {
        auto* house = new CTrackStructureItem(kHouses[(i / 8) % std::size(kHouses)], cell, nullptr);
        cell->SetTrackStructureItem(house);
    } else if (i % 8 == 5 && (parts & kWithControls) != 0) {
        const int kind = (i / 8) % int(std::size(kControls));
        const int wanted = onlyControl == kSwitchesNumbered ? 0 : onlyControl;
        if (wanted == kAnyControl || wanted == kind) cell->AppnedTrackControl(kControls[kind]);
    }
    if (!raised && kind == LineItem::kLineRail) rails.push_back(cell);
}

struct Scene : VehicleLayout {
    PuffRenderer* renderer = nullptr;

    explicit Scene(int parts, int onlyControl = kAnyControl)
        : VehicleLayout(kNow, kSide, kWidth, kHeight) {
        benchmark::DoNotOptimize(kFrameSettingsFixed);
        std::vector<CTrackItem*> rails;
        for (int i = 0; i < kSide * kSide; ++i) LayCell(i, parts, onlyControl, rails);
        renderer = new PuffRenderer(document);
        renderer->InitRenderer(kWidth, kHeight, false);
        renderer->setVisibleSwitchNumber(onlyControl == kSwitchesNumbered);
        if ((parts & kWithVehicles) != 0) AddVehicles(rails, (parts & kWithSmoke) != 0);
        renderer->drawRenderer(); // records the lists
        renderer->drawRenderer();
        glFinish();
    }

    // One vehicle on each of the first rail cells; every tenth a steam locomotive.
    void AddVehicles(const std::vector<CTrackItem*>& rails, bool smoke) {
        BoxItem(kEngine, false);
        BoxItem(kSteam, true);
        const double now = double(kNow) / 1e6;
        const int count = std::min<int>(kVehicles, int(rails.size()));
        for (int v = 0; v < count; ++v) {
            CTrackItem* rail = rails[std::size_t(v)];
            const bool steam = v % kSteamEvery == 0;
            auto* vehicle = new CTrainItem(
                rail, steam ? CTrainItem::kSteamLocomotive : CTrainItem::kLocomotive,
                steam ? kSteam : kEngine);
            if (!steam || !smoke) continue;
            const TrackCell at = rail->GetTrackCell();
            for (int k = 0; k < kPuffsPerLocomotive; ++k)
                renderer->AddPuff(vehicle, {at.column + 0.5, 0.6 + 0.2 * k, at.row + 0.5}, now);
        }
    }
};

std::string PartsLabel(int parts) {
    if (parts == 0) return "track and houses";
    if (parts == kWhole) return "whole";
    std::string out = "track, houses";
    if (parts & kWithControls) out += ", controls";
    if (parts & kWithVehicles) out += ", vehicles";
    if (parts & kWithSmoke) out += ", smoke";
    return out;
}

void BM_SceneFrame(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    for (auto _ : state) {
        scene.renderer->drawRenderer();
        glFinish();
    }
    state.SetLabel(PartsLabel(int(state.range(0))));
}

void BM_SceneFrameOneControlKind(benchmark::State& state) {
    const int kind = int(state.range(0));
    Scene scene(kWithControls, kind);
    for (auto _ : state) {
        scene.renderer->drawRenderer();
        glFinish();
    }
    state.SetLabel(std::string("track, houses, ") + kControlLabels[kind]);
}

void BM_SceneFrameOneVertexBuffer(benchmark::State& state) {
    Scene scene(int(state.range(0)));
    RunOneVertexBuffer(state, scene.renderer, kFrameFeedbackFloats);
    state.SetLabel(PartsLabel(int(state.range(0))));
}

double Least(const std::vector<double>& runs) {
    return *std::min_element(runs.begin(), runs.end());
}

BENCHMARK(BM_SceneFrame)
    ->Arg(0)
    ->Arg(kWithControls)
    ->Arg(kWithVehicles)
    ->Arg(kWithVehicles | kWithSmoke)
    ->Arg(kWhole)
    ->ComputeStatistics("min", Least)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneFrameOneControlKind)
    ->DenseRange(0, kSwitchesNumbered)
    ->ComputeStatistics("min", Least)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneFrameOneVertexBuffer)
    ->Arg(0)
    ->Arg(kWhole)
    ->ComputeStatistics("min", Least)
    ->Unit(benchmark::kMillisecond);

} // namespace
