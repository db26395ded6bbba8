// Opening the custom track palette over 2,000 pieces in nested folders (listing the tree,
// reading each piece's type and header, making a cell per piece) beside the baseline of
// listing the same tree and reading each file's Finder type; the bound is 3x.
#include "bench/support/BenchScratch.h"
#include "bench/windows/PanelBenchApp.h"
#include "platform/Endian.h"
#include "platform/bundle/AppBundle.h"
#include "platform/files/FinderInfo.h"
#include "windows/CCustomTrackView.h"
#include "windows/CCustomTrackWindow.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kCategories = 10;
constexpr int kSubFolders = 10;
constexpr int kPiecesPerFolder = 20;
constexpr std::size_t kBlockSize = 400;

// The library folder beside the program, with 2,000 pieces of 2 x 1 cells in
// CustomTrack/<category>/<sub-folder>/; made once.
const fs::path& Library() {
    static const fs::path application = [] {
        const fs::path root = BenchScratchFolder() / "palette";
        std::string block(kBlockSize, '\0');
        endian::StoreBig(&block[16], UInt16(1));
        for (int c = 0; c < kCategories; ++c) {
            for (int s = 0; s < kSubFolders; ++s) {
                const fs::path folder = root / "data" / CCustomTrackView::kFolderName / ("Category " + std::to_string(c)) /
                                        ("Set " + std::to_string(s));
                fs::create_directories(folder);
                for (int p = 0; p < kPiecesPerFolder; ++p) {
                    const fs::path file = folder / ("Piece " + std::to_string(p));
                    std::ofstream(file, std::ios::binary) << block;
                    FSSpec spec;
                    FSPathMakeFSSpec(file.string(), &spec);
                    FInfo info;
                    info.fdType = CCustomTrackView::kPieceFileType;
                    FSpSetFInfo(spec, &info);
                }
            }
        }
        return root;
    }();
    return application;
}

void BM_OpenCustomTrackPalette(benchmark::State& state) {
    PanelBenchApp();
    AppBundle::SetApplicationFolder(Library().string());
    SInt32 pieces = 0;
    for (auto _ : state) {
        CCustomTrackWindow* palette =
            CCustomTrackWindow::CreateCCustomTrackWindow(CCustomTrackWindow::kLayoutID, PanelBenchApp());
        if (palette == nullptr) return state.SkipWithError("no palette");
        auto* grid = dynamic_cast<CCustomTrackView*>(palette->FindPaneByID(CCustomTrackWindow::kGridPane));
        pieces = grid->GetPreviewCnt();
        // Closing stores the window's bounds, which is no part of opening.
        state.PauseTiming();
        delete palette;
        state.ResumeTiming();
    }
    if (pieces != kCategories * kSubFolders * kPiecesPerFolder) state.SkipWithError("pieces missing");
    state.SetItemsProcessed(state.iterations() * pieces);
}
BENCHMARK(BM_OpenCustomTrackPalette)->Unit(benchmark::kMillisecond);

// Baseline: the same tree listed with every file's Finder type read.
void BM_ListTreeWithFinderTypes(benchmark::State& state) {
    const fs::path folder = Library() / "data" / CCustomTrackView::kFolderName;
    SInt32 pieces = 0;
    for (auto _ : state) {
        pieces = 0;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() || name.front() == '.') continue;
            FSSpec spec{entry.path().parent_path().string(), name};
            FInfo info;
            if (FSpGetFInfo(spec, &info) == noErr && info.fdType == CCustomTrackView::kPieceFileType) ++pieces;
        }
        benchmark::DoNotOptimize(pieces);
    }
    state.SetItemsProcessed(state.iterations() * pieces);
}
BENCHMARK(BM_ListTreeWithFinderTypes)->Unit(benchmark::kMillisecond);

} // namespace
