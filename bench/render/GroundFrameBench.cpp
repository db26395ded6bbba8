// Whole frames of a 200 x 200 layout on real ground (hills, hollows with water, ten tunnels
// with their rails), overview and walk-through, display lists recorded: beside each, the
// same frame's triangles captured once in feedback mode and drawn from one vertex buffer with
// one glDrawArrays, orthographic over the same viewport, one texture bound. Also the ground
// build (five meshes and their light maps) per cell at 200 x 200 and at 50 x 50 with the
// same density. Offscreen 800 x 600, llvmpipe's thread count fixed.
#include "bench/render/FrameSettings.h"
#include "bench/render/FrameBaseline.h"
#include "model/CLandscapeItem.h"
#include "model/CTrackItem.h"
#include "model/CVantorelDocument.h"
#include "platform/gl/COffscreenGLContext.h"
#include "render/CDocumentRenderer.h"
#include "render/RendererFlags.h"
#include "tests/render/LandscapeFixture.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr SInt32 kSide = 200;
constexpr SInt32 kSmallSide = 50;
// Hills of 12 x 12 cells on a lattice of 25, a 4 x 4 hollow in each gap, a rail through
// every sixth hill (ten of them at 200 x 200), reaching three cells beyond it.
constexpr SInt16 kLattice = 25;
constexpr SInt16 kHillOffset = 4;
constexpr SInt16 kHillSide = 12;
constexpr SInt16 kHollowOffset = 19;
constexpr SInt16 kHollowSide = 4;
constexpr int kTunnelEvery = 6;
constexpr int kMostTunnels = 10;
constexpr SInt16 kRailBeyond = 3;
// Room for the frame's feedback: four million vertices of twelve values.
constexpr std::size_t kFrameFeedbackFloats = std::size_t(48) << 20;

// A round hill or hollow: 0 at the rim, `peak` in the middle.
auto Dome(double peak) {
    return [peak](double u, double v) {
        return peak * std::sin(std::numbers::pi * u) * std::sin(std::numbers::pi * v);
    };
}

void StraightRail(SInt16 column, SInt16 row) {
    TrackCell cell;
    cell.column = column;
    cell.row = row;
    CTrackItem::CreateCTrackItem(cell, 0)->AppnedTrackRail(kTrackStraight, LineItem::kLineRail);
}

// The ground of a side x side layout at the lattice's density.
void MakeGround(SInt32 side) {
    const SInt16 count = SInt16(side / kLattice);
    int tunnels = 0;
    for (SInt16 j = 0; j < count; ++j)
        for (SInt16 i = 0; i < count; ++i) {
            const SInt16 c0 = SInt16(kHillOffset + kLattice * i);
            const SInt16 r0 = SInt16(kHillOffset + kLattice * j);
            LandscapeOver(c0, r0, c0 + kHillSide - 1, r0 + kHillSide - 1,
                          Dome(0.4 + 0.1 * ((i + j) % 4)));
            const SInt16 h0 = SInt16(kHollowOffset + kLattice * i);
            const SInt16 h1 = SInt16(kHollowOffset + kLattice * j);
            LandscapeOver(h0, h1, h0 + kHollowSide - 1, h1 + kHollowSide - 1, Dome(0.3), true);
            if ((j * count + i) % kTunnelEvery != 0 || tunnels == kMostTunnels) continue;
            ++tunnels;
            for (SInt16 c = c0 - kRailBeyond; c < c0 + kHillSide + kRailBeyond; ++c)
                StraightRail(c, SInt16(r0 + kHillSide / 2));
        }
    CTrackItem::RecalcTrackTunnelInfo();
}

class GroundRenderer : public CDocumentRenderer {
public:
    explicit GroundRenderer(CVantorelDocument* document) : CDocumentRenderer(document) {}

    // The five meshes and their light maps, from nothing, as a landscape edit leaves them.
    void BuildGround() {
        DisposeTerrainDisplayList();
        object_landscape(false);
        object_landscape(true);
        object_tunnel_terrain();
        object_around_landscape();
    }
};

struct Scene {
    std::unique_ptr<COffscreenGLContext> context;
    GroundRenderer* renderer = nullptr;

    Scene(SInt32 side, CDocumentRenderer::e3DViewType view, bool multiTexture) {
        benchmark::DoNotOptimize(kFrameSettingsFixed);
        context = std::make_unique<COffscreenGLContext>(kWidth, kHeight);
        context->MakeCurrent();
        CDocumentRenderer::RegisterWithModel();
        CVantorelDocument* document = CVantorelDocument::CreateCVantorelDocument(side, side);
        document->SetPreferenceDataFlg(rendererflags::kMultiTextureGroundOff, !multiTexture);
        MakeGround(side);
        renderer = new GroundRenderer(document);
        renderer->InitRenderer(kWidth, kHeight, false);
        renderer->Set3DViewType(view);
        renderer->drawRenderer(); // builds the ground and records the lists
        renderer->drawRenderer(); // the sky's list follows a frame later
        glFinish();
    }
    ~Scene() {
        CDocumentRenderer::DisposeCDocumentRenderer();
        CLandscapeItem::ClearAll();
        CTrackItem::DisposeAllCTrackItem();
        CVantorelDocument::DisposeCVantorelDocument();
    }
};

CDocumentRenderer::e3DViewType ViewOf(const benchmark::State& state) {
    return state.range(0) != 0 ? CDocumentRenderer::kWalkthroughView
                               : CDocumentRenderer::kOverviewView;
}

void Label(benchmark::State& state) {
    state.SetLabel(std::string(state.range(0) ? "walk-through" : "overview") +
                   (state.range(1) ? ", multi-texture ground" : ", single-texture ground"));
}

void BM_GroundFrame(benchmark::State& state) {
    Scene scene(kSide, ViewOf(state), state.range(1) != 0);
    for (auto _ : state) {
        scene.renderer->drawRenderer();
        glFinish();
    }
    Label(state);
}

void BM_GroundFrameOneVertexBuffer(benchmark::State& state) {
    Scene scene(kSide, ViewOf(state), state.range(1) != 0);
    RunOneVertexBuffer(state, scene.renderer, kFrameFeedbackFloats);
    Label(state);
}

double Least(const std::vector<double>& runs) {
    return *std::min_element(runs.begin(), runs.end());
}

// view (0 overview, 1 walk-through), multi-texture ground (0 off, 1 on)
BENCHMARK(BM_GroundFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ComputeStatistics("min", Least)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroundFrameOneVertexBuffer)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ComputeStatistics("min", Least)
    ->Unit(benchmark::kMillisecond);

// Time per cell of the ground build: the counter is the build's seconds per cell.
void BM_GroundBuildPerCell(benchmark::State& state) {
    const SInt32 side = SInt32(state.range(0));
    Scene scene(side, CDocumentRenderer::kWalkthroughView, true);
    for (auto _ : state) {
        scene.renderer->BuildGround();
        glFinish();
    }
    state.counters["per_cell"] =
        benchmark::Counter(double(side) * side, benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_GroundBuildPerCell)
    ->Arg(kSmallSide)
    ->Arg(kSide)
    ->ComputeStatistics("min", Least)
    ->Unit(benchmark::kMillisecond);

} // namespace
