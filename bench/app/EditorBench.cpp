// The layout editor with many cells: repainting the visible grid (1,000 x 700 pixels, cells
// on all five levels) in a 999 x 999 layout of 50,000 cells a level against the same view of
// a 30 x 20 layout; loading a layout through the editor (panes made) of 100,000 cells
// against one of 50,000.
#include "app/CAppearanceApp.h"
#include "app/CMainTrackView.h"
#include "app/CMainWindow.h"
#include "app/CPaneControler.h"
#include "app/CTrackItemPane.h"
#include "model/CTrackItem.h"
#include "model/CVantorelDocument.h"
#include "platform/bundle/AppBundle.h"
#include "util/CPng.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

constexpr int kCell = 40;
constexpr SInt16 kViewWidth = 1000;
constexpr SInt16 kViewHeight = 700;
constexpr SInt32 kLargeCells = 50000;
constexpr SInt32 kPicture = 40;

const bool kOffscreen = [] { return setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0; }();

std::string Picture() {
    std::vector<unsigned char> pixels(kPicture * kPicture * 4, 0);
    for (int y = 16; y < 24; ++y) {
        for (int x = 0; x < kPicture; ++x) {
            unsigned char* at = &pixels[(y * kPicture + x) * 4];
            at[0] = at[1] = at[2] = 0x40;
            at[3] = 0xFF;
        }
    }
    std::string png;
    CPng::WritePng(png, pixels.data(), kPicture, kPicture, 4);
    return png;
}

CMainWindow* Editor() {
    static CAppearanceApp* application = [] {
        AppBundle::SetResourceFolder(VANTOREL_RESOURCES);
        auto* made = new CAppearanceApp;
        CPaneControler::RegisterWithModel();
        CTrackItemPane::RegisterWithModel();
        return made;
    }();
    CMainWindow* window = CMainWindow::CreateCMainWindow(CMainWindow::kLayoutID, application);
    return window;
}

// Fills count cells of each level with straight track and its picture, row by row from the
// top-left, spread over the grid's width.
void Fill(SInt32 columns, SInt32 count) {
    std::string picture = Picture();
    for (SInt32 level = 0; level < 5; ++level) {
        for (SInt32 i = 0; i < count; ++i) {
            CTrackItem* item = CTrackItemPane::CreateCTrackItemWithPane(level, i % columns, i / columns);
            item->InitTrackRail(kTrackStraight);
            item->SetImage(picture);
        }
    }
}

void Repaint(benchmark::State& state, SInt32 columns, SInt32 rows, SInt32 count) {
    CMainWindow* window = Editor();
    window->InitTrackView(columns, rows);
    Fill(columns, count);
    CMainTrackView::SwitchCMainTrackView(2);
    // The view lies over filled cells: the middle of the filled rows.
    auto* base = dynamic_cast<CMainTrackViewBase*>(CMainTrackView::GetCMainTrackView(0)->GetSuperView());
    const SInt32 filledRows = count / columns;
    base->ScrollImageBy(0, std::max<SInt32>(filledRows / 2 * kCell - kViewHeight / 2, 0), false);
    const Rect area{40, 0, SInt16(40 + kViewHeight), kViewWidth};
    for (auto _ : state) window->DrawPortArea(area);
    delete window;
}

void BM_RepaintSmallLayout(benchmark::State& state) {
    Repaint(state, 30, 20, 30 * 20);
}
BENCHMARK(BM_RepaintSmallLayout)->Unit(benchmark::kMillisecond);

void BM_RepaintLargeLayout(benchmark::State& state) {
    Repaint(state, 999, 999, kLargeCells);
}
BENCHMARK(BM_RepaintLargeLayout)->Unit(benchmark::kMillisecond);

// A layout file of count cells on level 0, written once per count.
std::string LayoutFile(SInt32 count) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("vantorel-bench-" + std::to_string(count) + ".vnl")).string();
    if (std::filesystem::exists(path)) return path;
    CVantorelDocument document(999, 999);
    std::string picture = Picture();
    for (SInt32 i = 0; i < count; ++i) {
        CTrackItem* item = CTrackItem::CreateCTrackItem(TrackCell{SInt16(i % 999), SInt16(i / 999)}, i % 5);
        item->InitTrackRail(kTrackStraight);
        item->SetImage(picture);
    }
    document.SaveFile(path.c_str());
    CTrackItem::DisposeAllCTrackItem();
    return path;
}

void Load(benchmark::State& state, SInt32 count) {
    const std::string path = LayoutFile(count);
    CMainWindow* window = Editor();
    const std::filesystem::path file(path);
    FSSpec spec{file.parent_path().string(), file.filename().string()};
    for (auto _ : state) window->LoadFile(spec);
    delete window;
}

void BM_LoadLayout50000(benchmark::State& state) {
    Load(state, 50000);
}
BENCHMARK(BM_LoadLayout50000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadLayout100000(benchmark::State& state) {
    Load(state, 100000);
}
BENCHMARK(BM_LoadLayout100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
