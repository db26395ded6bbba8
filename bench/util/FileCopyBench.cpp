// Saving a recorded movie: a whole-file copy of 8 MB over an existing file, made beside it
// and renamed into place (copyFileFSSpec), beside the library's own copy of the same bytes
// made lasting with one sync (std::filesystem::copy_file and fsync).
#include "bench/support/BenchScratch.h"
#include "platform/files/FSTypes.h"
#include "util/FSpUtil.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A movie of a few seconds in Photo JPEG.
constexpr std::size_t kMovieBytes = 8 * 1024 * 1024;

const std::filesystem::path& Recording() {
    static const std::filesystem::path path = [] {
        const std::filesystem::path file = BenchScratchFolder() / "recording.temp";
        std::ofstream out(file, std::ios::binary);
        const std::string bytes(kMovieBytes, 'm');
        out.write(bytes.data(), std::streamsize(bytes.size()));
        return file;
    }();
    return path;
}

FSSpec SpecOf(const std::filesystem::path& path) {
    return FSSpec{path.parent_path().string(), path.filename().string()};
}

void BM_CopyAndSyncBaseline(benchmark::State& state) {
    const std::filesystem::path destination = BenchScratchFolder() / "baseline.mov";
    for (auto _ : state) {
        std::filesystem::copy_file(Recording(), destination, std::filesystem::copy_options::overwrite_existing);
        const int fd = open(destination.c_str(), O_WRONLY | O_CLOEXEC);
        fsync(fd);
        close(fd);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kMovieBytes));
}
BENCHMARK(BM_CopyAndSyncBaseline)->Unit(benchmark::kMillisecond);

void BM_CopyFileFSSpec(benchmark::State& state) {
    const FSSpec source = SpecOf(Recording());
    const FSSpec destination = SpecOf(BenchScratchFolder() / "saved.mov");
    for (auto _ : state) benchmark::DoNotOptimize(copyFileFSSpec(source, destination));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kMovieBytes));
}
BENCHMARK(BM_CopyFileFSSpec)->Unit(benchmark::kMillisecond);

} // namespace
