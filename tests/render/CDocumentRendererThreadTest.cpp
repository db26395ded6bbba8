// The pacing thread: one at a time, redraw requests strictly more than 0.01 s apart, and
// its end with the renderer.
#include "render/CDocumentRendererThread.h"

#include "platform/threads/Threads.h"
#include "platform/time/ManualClock.h"
#include "tests/render/TestRenderer.h"
#include "util/CMisc.h"

namespace {

int sRefreshes = 0;
void CountRefresh() {
    ++sRefreshes;
}

class ThreadTest : public RendererTest {
protected:
    void SetUp() override {
        sRefreshes = 0;
        CMisc::SetRefreshDocumentRendererHook(CountRefresh);
    }
    void TearDown() override {
        CDocumentRendererThread::DisposeCDocumentRendererThread();
        CMisc::SetRefreshDocumentRendererHook(nullptr);
        RendererTest::TearDown();
    }
};

constexpr UInt64 kTenMilliseconds = 10000;

} // namespace

// The clock starts at 0 so that 0.01 s is exactly the difference the thread computes.
TEST_F(ThreadTest, RequestsRedrawsStrictlyAfterTenMilliseconds) {
    Make(10, 10);
    ManualClock clock(0);
    CDocumentRendererThread* thread = CDocumentRendererThread::CreateCDocumentRendererThread();
    EXPECT_EQ(CDocumentRendererThread::CreateCDocumentRendererThread(), thread);

    clock.Set(kTenMilliseconds);
    YieldToAnyThread(); // exactly 0.01 s: not yet
    EXPECT_EQ(sRefreshes, 0);
    clock.Advance(1);
    YieldToAnyThread();
    EXPECT_EQ(sRefreshes, 1);
    YieldToAnyThread();
    EXPECT_EQ(sRefreshes, 1);

    CDocumentRenderer::DisposeCDocumentRenderer(); // ends the thread
    EXPECT_EQ(CDocumentRendererThread::GetCDocumentRendererThread(), nullptr);

    // Without a renderer a new thread keeps stepping and requests nothing.
    CDocumentRendererThread::CreateCDocumentRendererThread();
    clock.Advance(3 * kTenMilliseconds);
    YieldToAnyThread();
    EXPECT_EQ(sRefreshes, 1);
    EXPECT_NE(CDocumentRendererThread::GetCDocumentRendererThread(), nullptr);
}
