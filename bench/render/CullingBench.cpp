// The culling of a frame over real track cells (a straight rail on every cell of a square
// layout, after the first frame), per cell, beside the
// frustum test alone and the plain six-plane test on the same boxes in one array, with the
// same camera; 174 x 174 lays some 30,000 cells.
#include "bench/render/CullingBenchRenderer.h"
#include "model/CTrackItem.h"
#include "model/CVantorelDocument.h"
#include "platform/gl/COffscreenGLContext.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A small view: culling does not depend on the pixels.
constexpr int kWidth = 64;
constexpr int kHeight = 48;

class CullingRenderer : public CullingBenchRenderer {
public:
    explicit CullingRenderer(CVantorelDocument* document) : CullingBenchRenderer(document) {}

    void Culling(ItemDataMap& items) { GetVisibleItemDataMap(items, false); }
};

struct Layout {
    std::unique_ptr<COffscreenGLContext> context;
    CullingRenderer* renderer = nullptr;
    std::vector<vertexBox> boxes; // the cells' raised boxes, in the culling's order

    explicit Layout(SInt32 side) {
        context = std::make_unique<COffscreenGLContext>(kWidth, kHeight);
        context->MakeCurrent();
        CDocumentRenderer::RegisterWithModel();
        CVantorelDocument* document = CVantorelDocument::CreateCVantorelDocument(side, side);
        for (SInt16 row = 0; row < side; ++row)
            for (SInt16 column = 0; column < side; ++column) {
                TrackCell cell;
                cell.column = column;
                cell.row = row;
                CTrackItem::CreateCTrackItem(cell, 0)->InitTrackRail(kTrackStraight);
            }
        renderer = new CullingRenderer(document);
        renderer->InitRenderer(kWidth, kHeight, false);
        for (const auto& entry : *CTrackItem::GetTrackCellMap(0)) {
            vertexBox box;
            renderer->GetTrackBoundingBoxDepth(entry.second, box, true);
            boxes.push_back(box);
        }
    }
    ~Layout() {
        CDocumentRenderer::DisposeCDocumentRenderer();
        CVantorelDocument::DisposeCVantorelDocument();
    }
};

void BM_VisibleItemDataMapPerCell(benchmark::State& state) {
    const SInt32 side = SInt32(state.range(0));
    Layout layout(side);
    CDocumentRenderer::ItemDataMap items;
    // The first frame gathers the packed cells and learns their order: a one-off cost.
    layout.renderer->Culling(items);
    for (auto _ : state) {
        layout.renderer->Culling(items);
        benchmark::DoNotOptimize(items.size());
    }
    state.SetItemsProcessed(state.iterations() * side * side);
    state.SetLabel(std::to_string(items.size()) + " visible");
}
BENCHMARK(BM_VisibleItemDataMapPerCell)->Arg(100)->Arg(174)->Arg(317);

void BM_FrustumAlonePerCell(benchmark::State& state) {
    Layout layout(SInt32(state.range(0)));
    RunFrustumAlone(state, *layout.renderer, layout.boxes);
}
BENCHMARK(BM_FrustumAlonePerCell)->Arg(100)->Arg(174)->Arg(317);

// The baseline: six plane tests per box, the boxes prepared as least and greatest corner.
void BM_SixPlanesPerCell(benchmark::State& state) {
    Layout layout(SInt32(state.range(0)));
    RunSixPlanes(state, *layout.renderer, layout.boxes);
}
BENCHMARK(BM_SixPlanesPerCell)->Arg(100)->Arg(174)->Arg(317);

} // namespace
