// Moving a landscape picture: MoveBy of a 10 x 10-cell picture by a cell over a layout of
// 50,000 cells a level (the item leaves and rejoins the cells under it and takes its
// picture's depths and plane image again), beside the baseline of converting its photo
// with convertImage2DepthList and gworld2PlaneImage alone (the ratio should stay within
// 1.5). Run with --benchmark_repetitions=5 and compare the medians.
#include "app/CLandscapeItemPane.h"
#include "app/CMainTrackView.h"
#include "app/CMainWindow.h"
#include "bench/app/EditorBenchWindow.h"
#include "items3d/CImageUtil.h"
#include "model/CLandscapeItem.h"
#include "model/CTrackItem.h"
#include "model/LandscapeRecords.h"
#include "platform/quickdraw/GWorlds.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

constexpr SInt32 kGridSide = 999;
constexpr SInt32 kCellsALevel = 50000;
constexpr SInt32 kCell = TrackCell::kCellPixels;
// The picture covers 10 x 10 cells of the filled rows.
constexpr SInt16 kPictureCells = 10;
constexpr SInt16 kPictureColumn = 100;
constexpr SInt16 kPictureRow = 20;
constexpr SInt16 kPhotoSide = CLandscapeItemPane::kPictureSide;
constexpr SInt32 kPlaneSide = 128;
constexpr SInt32 kPlaneImageSize = SInt32(landscaperecords::ImageHead::kSize) + kPlaneSide * kPlaneSide;

// The editor with 50,000 straights on every level and the picture's pane on them, made
// once for both benchmarks.
CLandscapeItemPane* PicturePane() {
    static CLandscapeItemPane* const pane = [] {
        CMainWindow* window = BenchEditor();
        CLandscapeItemPane::RegisterWithModel();
        window->InitTrackView(kGridSide, kGridSide);
        for (SInt32 level = 0; level < CTrackItem::kLevelCount; ++level) {
            for (SInt32 i = 0; i < kCellsALevel; ++i) {
                const TrackCell cell{SInt16(i % kGridSide), SInt16(i / kGridSide)};
                CTrackItem::CreateCTrackItem(cell, level)->InitTrackRail(kTrackStraight);
            }
        }
        CMainTrackView::SwitchCMainTrackView(CMainWindow::kLandscapeLayer);
        auto* item = new CLandscapeItem;
        const Rect frame{SInt16(kPictureRow * kCell), SInt16(kPictureColumn * kCell),
                         SInt16((kPictureRow + kPictureCells) * kCell),
                         SInt16((kPictureColumn + kPictureCells) * kCell)};
        item->SetFrameRect(frame);
        GWorldPtr photo = RampPicture(kPhotoSide);
        char* plane = nullptr;
        CLandscapeItemPane::gworld2PlaneImage(photo, plane);
        DisposeGWorld(photo);
        CLandscapeItemPane* made = nullptr;
        CLandscapeItemPane::CreateTemporaryCLandscapeItemPaneByPlaneimage(item, made, plane, kPlaneImageSize, false,
                                                                          0, 0);
        std::free(plane);
        return made;
    }();
    return pane;
}

void BM_MovePicture(benchmark::State& state) {
    CLandscapeItemPane* pane = PicturePane();
    if (pane == nullptr) return state.SkipWithError("no picture pane");
    SInt32 step = kCell;
    for (auto _ : state) {
        pane->MoveBy(step, 0, false);
        step = -step;
    }
}
BENCHMARK(BM_MovePicture)->Unit(benchmark::kMicrosecond);

// Baseline: the photo's depth list at the item's mesh size and its plane image.
void BM_PictureDepthsAndPlaneImage(benchmark::State& state) {
    CLandscapeItemPane* pane = PicturePane();
    if (pane == nullptr) return state.SkipWithError("no picture pane");
    CLandscapeItem* item = pane->GetCLandscapeItem();
    GWorldPtr photo = pane->GetOrgPhotoGWorld();
    SInt32 columns = 0, rows = 0;
    item->calcMeshCount(columns, rows);
    CLandscapeItem::DepthList depths;
    for (auto _ : state) {
        CImageUtil::convertImage2DepthList(photo, columns, rows, depths);
        char* plane = nullptr;
        CLandscapeItemPane::gworld2PlaneImage(photo, plane);
        benchmark::DoNotOptimize(plane);
        std::free(plane);
    }
}
BENCHMARK(BM_PictureDepthsAndPlaneImage)->Unit(benchmark::kMicrosecond);

} // namespace
