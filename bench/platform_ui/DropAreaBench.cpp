// The drop-area search of one drag move over a window of 50,000 drop areas, beside a plain
// loop of as many rectangle tests: the point lies in no area, so both walk every one.
#include "platform/ui/DropAreaIndex.h"
#include "platform/ui/LDragAndDrop.h"
#include "platform/ui/LWidgetPane.h"
#include "platform/ui/LWindow.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kAreas = 50000;
constexpr int kColumns = 200;
constexpr SInt16 kCell = 54;
constexpr SInt16 kGap = 2; // the point lies in the gap between cells
constexpr SInt16 kPortSize = 600;

const bool kOffscreen = [] { return setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0; }();

class CellArea : public LPane, public LDragAndDrop {
public:
    CellArea(LView* view, SInt32 h, SInt32 v) : LDragAndDrop(this) {
        mFrameLocation = SPoint32{h, v};
        mFrameSize = SDimension16{SInt16(kCell - kGap), SInt16(kCell - kGap)};
        PutInside(view);
    }
    Boolean ItemIsAcceptable(DragReference, ItemReference) override { return true; }
};

Rect CellRect(int i) {
    const SInt16 left = SInt16((i % kColumns) * kCell);
    const SInt16 top = SInt16((i / kColumns) * kCell);
    return Rect{top, left, SInt16(top + kCell - kGap), SInt16(left + kCell - kGap)};
}

// A point in the gap right of the first cell.
constexpr Point kGapPoint{10, SInt16(kCell - 1)};

void BM_DropAreaSearch(benchmark::State& state) {
    EnsureWidgetApplication();
    auto window = std::make_unique<LWindow>(Rect{40, 0, kPortSize, kPortSize}, EWindowKind::Document, "Drops", nullptr);
    auto* view = new LView;
    view->PutInside(window.get());
    view->ResizeFrameTo(kPortSize, kPortSize, false);
    view->ResizeImageTo(kColumns * kCell, (kAreas / kColumns + 1) * kCell, false);
    for (int i = 0; i < kAreas; ++i) new CellArea(view, (i % kColumns) * kCell, (i / kColumns) * kCell);
    DragReference drag = nullptr;
    NewDrag(&drag);
    AddDragItemFlavor(drag, 1, FOUR_CHAR_CODE("TstP"), nullptr, 0, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DropAreaIndex::Of(window.get()).FindDropArea(kGapPoint, drag));
    }
    DisposeDrag(drag);
}
BENCHMARK(BM_DropAreaSearch)->Unit(benchmark::kMicrosecond);

void BM_PlainRectLoop(benchmark::State& state) {
    std::vector<Rect> rects(kAreas);
    for (int i = 0; i < kAreas; ++i) rects[size_t(i)] = CellRect(i);
    for (auto _ : state) {
        const Rect* hit = nullptr;
        for (const Rect& r : rects) {
            if (kGapPoint.h >= r.left && kGapPoint.h < r.right && kGapPoint.v >= r.top && kGapPoint.v < r.bottom) {
                hit = &r;
                break;
            }
        }
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_PlainRectLoop)->Unit(benchmark::kMicrosecond);

} // namespace
