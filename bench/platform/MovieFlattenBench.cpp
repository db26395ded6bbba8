// Saving a recording whose file could not be completed: its 30 frames of 1024 x 768 read
// back and written as a new movie with its index through a data fork, beside the
// library's copy of the same recording's bytes (what a complete recording's save costs).
#include "bench/platform/BenchRecording.h"
#include "platform/files/FileCatalog.h"
#include "platform/files/ForkIO.h"

#include <benchmark/benchmark.h>

namespace {

using namespace bench_recording;

constexpr int kFrames = 30;

bool Record(Recording& recording) {
    if (!recording.ok) return false;
    for (int frame = 0; frame < kFrames; ++frame)
        if (recording.AddFrame() != noErr) return false;
    return true;
}

void BM_FlattenCutRecording(benchmark::State& state) {
    Recording recording("cut-bench.mov");
    const std::filesystem::path saved = BenchScratchFolder() / "flattened-bench.mov";
    FSSpec file;
    SInt16 fork = 0;
    if (!Record(recording) || FSPathMakeFSSpec(saved.string(), &file) != fnfErr ||
        FSpCreate(file, FOUR_CHAR_CODE("TVOD"), kQTFileTypeMovie, smRoman) != noErr ||
        FSpOpenDF(file, fsWrPerm, &fork) != noErr) {
        state.SkipWithError("no recording");
        return;
    }
    for (auto _ : state) {
        SetFPos(fork, fsFromStart, 0);
        SetEOF(fork, 0);
        if (FlattenMovieDataToFork(recording.movie, fork) != noErr) state.SkipWithError("not flattened");
    }
    FSClose(fork);
    FSpDelete(file);
    state.SetBytesProcessed(state.iterations() * SInt64(std::filesystem::file_size(recording.path)));
}
BENCHMARK(BM_FlattenCutRecording)->Unit(benchmark::kMillisecond);

void BM_CopyRecordingBaseline(benchmark::State& state) {
    Recording recording("whole-bench.mov");
    if (!Record(recording)) {
        state.SkipWithError("no recording");
        return;
    }
    const std::filesystem::path copy = BenchScratchFolder() / "copied-bench.mov";
    for (auto _ : state)
        std::filesystem::copy_file(recording.path, copy, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(copy);
    state.SetBytesProcessed(state.iterations() * SInt64(std::filesystem::file_size(recording.path)));
}
BENCHMARK(BM_CopyRecordingBaseline)->Unit(benchmark::kMillisecond);

} // namespace
