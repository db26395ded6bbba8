// Recording the cells' track lists, per cell, for 1,000 and 10,000 cells of every shape and
// line kind (the built-in pieces already recorded): the cost per cell should not grow with
// the layout. Also the one-off recording of the 900 built-in pieces. Offscreen, llvmpipe's
// thread count fixed.
#include "bench/render/FrameSettings.h"
#include "model/CTrackItem.h"
#include "model/CVantorelDocument.h"
#include "platform/gl/COffscreenGLContext.h"
#include "render/CDocumentRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr eTrackType kShapes[] = {kTrackStraight, kTrackQuarterCurve, kTrackLongCurve,
                                  kTrackCornerArc, kTrackSideCurve, kTrackDiagonal};
constexpr LineItem::eLineItemType kKinds[] = {
    LineItem::kLineRail, LineItem::kLineRoad, LineItem::kLineBallastRoad,
    LineItem::kLineRoadOther, LineItem::kLineMonorailStraddle, LineItem::kLineMonorailSuspended};

class RecordingRenderer : public CDocumentRenderer {
public:
    explicit RecordingRenderer(CVantorelDocument* document) : CDocumentRenderer(document) {}

    void Pieces() { init_original_track_displayList(); }
    void DropPieces() { disposeAllDisplayListIndexIDMap(); }
    void Record(CTrackItem* cell) { object_track(cell, false, 1.0f, kDetailFull); }
};

struct Layout {
    std::unique_ptr<COffscreenGLContext> context;
    RecordingRenderer* renderer = nullptr;
    std::vector<CTrackItem*> cells;

    explicit Layout(int count) {
        benchmark::DoNotOptimize(kFrameSettingsFixed);
        context = std::make_unique<COffscreenGLContext>(kWidth, kHeight);
        context->MakeCurrent();
        CDocumentRenderer::RegisterWithModel();
        const SInt16 side = SInt16(std::ceil(std::sqrt(double(count))));
        CVantorelDocument* document = CVantorelDocument::CreateCVantorelDocument(side, side);
        for (int i = 0; i < count; ++i) {
            TrackCell cell;
            cell.column = SInt16(i % side);
            cell.row = SInt16(i / side);
            CTrackItem* item = CTrackItem::CreateCTrackItem(cell, 0);
            item->AppnedTrackRail(kShapes[i % std::size(kShapes)],
                                  kKinds[(i / std::size(kShapes)) % std::size(kKinds)]);
            for (int turn = 0; turn < i % 4; ++turn) item->Rotate();
            cells.push_back(item);
        }
        renderer = new RecordingRenderer(document);
        renderer->InitRenderer(kWidth, kHeight, false);
    }
    ~Layout() {
        CDocumentRenderer::DisposeCDocumentRenderer();
        CTrackItem::DisposeAllCTrackItem();
        CVantorelDocument::DisposeCVantorelDocument();
    }
};

void BM_RecordCellListsPerCell(benchmark::State& state) {
    Layout layout(int(state.range(0)));
    layout.renderer->Pieces();
    // One recording first, so that each count is measured with the memory of its lists
    // already taken from the system: a large layout otherwise runs once, paying for that.
    for (CTrackItem* cell : layout.cells) layout.renderer->Record(cell);
    glFinish();
    for (auto _ : state) {
        state.PauseTiming();
        CDocumentRenderer::DisposeTrackDisplayList();
        state.ResumeTiming();
        for (CTrackItem* cell : layout.cells) layout.renderer->Record(cell);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RecordCellListsPerCell)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RecordBuiltinPieces(benchmark::State& state) {
    Layout layout(1);
    for (auto _ : state) {
        state.PauseTiming();
        layout.renderer->DropPieces();
        state.ResumeTiming();
        layout.renderer->Pieces();
        glFinish();
    }
}
BENCHMARK(BM_RecordBuiltinPieces)->Unit(benchmark::kMillisecond);

} // namespace
