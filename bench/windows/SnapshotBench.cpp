// Reading a finished 1024 x 768 frame back for a snapshot (as 32-bit words, top row
// first) beside the bare glReadPixels of the same words, bottom row first.
#include "platform/gl/COffscreenGLContext.h"
#include "windows/COpenGLWindow.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr size_t kBytes = size_t(kWidth) * kHeight * 4;

// A current offscreen frame with something drawn in it.
std::unique_ptr<COffscreenGLContext> MakeFrame() {
    auto context = std::make_unique<COffscreenGLContext>(kWidth, kHeight);
    if (!context->IsValid() || !context->MakeCurrent()) return nullptr;
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_TRIANGLES);
    glColor3f(1, 0, 0);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(0, 1);
    glEnd();
    glFinish();
    return context;
}

void BM_SnapshotFrame(benchmark::State& state) {
    const auto context = MakeFrame();
    if (context == nullptr) return state.SkipWithError("no offscreen context");
    std::vector<char> image(kBytes);
    std::vector<char> scratch(kBytes);
    for (auto _ : state) {
        COpenGLWindow::ReadFrameTopDown(image.data(), scratch.data(), kWidth, kHeight);
        benchmark::DoNotOptimize(image.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_SnapshotFrame)->Unit(benchmark::kMillisecond);

// Baseline: the same pixels in the same 32-bit order, left bottom row first (no flip).
void BM_BareReadPixels(benchmark::State& state) {
    const auto context = MakeFrame();
    if (context == nullptr) return state.SkipWithError("no offscreen context");
    std::vector<char> image(kBytes);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    for (auto _ : state) {
        glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, image.data());
        benchmark::DoNotOptimize(image.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_BareReadPixels)->Unit(benchmark::kMillisecond);

} // namespace
