// Building the file preview grid over a folder of 2,000 pictures beside listing that
// folder: the grid reads no file, so it should cost at most a few listings.
#include "platform/files/FSTypes.h"
#include "platform/files/FileCatalog.h"
#include "util/ui/CImageView.h"
#include "bench/support/BenchScratch.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kPictures = 2000;
constexpr SInt16 kHolderSize = 520;
constexpr SInt32 kRows = 5;
constexpr SInt32 kCols = 5;

// The folder of pictures, made once.
const std::string& Folder() {
    static const std::string folder = [] {
        const std::filesystem::path path = BenchScratchFolder() / "vantorel-bench-grid";
        std::filesystem::create_directories(path);
        for (int i = 0; i < kPictures; ++i) {
            std::ofstream(path / ("picture" + std::to_string(i) + ".jpg"), std::ios::binary) << "\xFF\xD8\xFF";
        }
        return path.string();
    }();
    return folder;
}

FSSpec FolderSpec() {
    FSSpec spec;
    FSPathMakeFSSpec(Folder(), &spec);
    return spec;
}

void BM_ListFolder(benchmark::State& state) {
    FSRef folder;
    FSMakeFSRef(FolderSpec(), &folder);
    std::vector<FSRef> items;
    for (auto _ : state) {
        items.clear();
        FSGetDirectoryItems(folder, items);
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_ListFolder)->Unit(benchmark::kMillisecond);

void BM_SetupCImageView(benchmark::State& state) {
    const FSSpec folder = FolderSpec();
    LView holder;
    holder.ResizeFrameTo(kHolderSize, kHolderSize, false);
    auto* grid = new CImageView;
    grid->PutInside(&holder);
    for (auto _ : state) {
        grid->SetupCImageView(folder, kRows, kCols, true);
        benchmark::DoNotOptimize(grid->GetPreviewCnt());
    }
}
BENCHMARK(BM_SetupCImageView)->Unit(benchmark::kMillisecond);

} // namespace
