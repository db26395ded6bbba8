// Telling a picture file's kind, as the picture dialog does for every file it lists: a
// large file that is no picture and a large TIFF file whose directory stands at its end,
// beside reading the first bytes of the same file (the least any content test does).
#include "platform/files/FSTypes.h"
#include "util/image/GraphicFiles.h"
#include "bench/support/BenchScratch.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Larger than a reader takes into memory; stored sparse.
constexpr std::uintmax_t kLargeBytes = std::uintmax_t(300) << 20;
// A PICT file's header and the start of its picture: the most a content test reads first.
constexpr std::size_t kHeadBytes = 526;
// An uncompressed TIFF's one-entry directory (compression 259, a short, 1).
const std::string kTiffDirectory{1, 0, 3, 1, 3, 0, 1, 0, 0, 0, 1, 0, 0, 0};

// A sparse file of kLargeBytes: zeros, or a TIFF header pointing at a directory at its end.
std::string LargeFile(const char* name, bool tiff) {
    const std::filesystem::path path = BenchScratchFolder() / name;
    if (!std::filesystem::exists(path)) {
        std::ofstream file(path, std::ios::binary);
        if (tiff) {
            const auto directoryAt = std::uint32_t(kLargeBytes - kTiffDirectory.size());
            std::string head{'I', 'I', 42, 0};
            for (int shift = 0; shift < 32; shift += 8) head += char(directoryAt >> shift & 0xFF);
            file << head;
        }
        file.close();
        std::filesystem::resize_file(path, kLargeBytes - kTiffDirectory.size());
        std::ofstream(path, std::ios::binary | std::ios::app) << (tiff ? kTiffDirectory : std::string(14, '\0'));
    }
    return path.string();
}

FSSpec SpecOf(const std::string& path) {
    FSSpec spec;
    FSPathMakeFSSpec(path, &spec);
    return spec;
}

void KindOf(benchmark::State& state, bool tiff) {
    const FSSpec file = SpecOf(LargeFile(tiff ? "large.tif" : "large.dat", tiff));
    for (auto _ : state) benchmark::DoNotOptimize(isSupportedGraphicFormat(file));
}

void BM_KindOfALargeFileOfNoPicture(benchmark::State& state) { KindOf(state, false); }
void BM_KindOfALargeTIFF(benchmark::State& state) { KindOf(state, true); }

// Baseline: opening the file and reading its head.
void BM_BaselineReadTheHeadOfALargeFile(benchmark::State& state) {
    const std::string path = LargeFile("large.dat", false);
    std::array<char, kHeadBytes> head{};
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(head.data(), 1, head.size(), file));
        std::fclose(file);
    }
}

BENCHMARK(BM_KindOfALargeFileOfNoPicture);
BENCHMARK(BM_KindOfALargeTIFF);
BENCHMARK(BM_BaselineReadTheHeadOfALargeFile);

} // namespace
