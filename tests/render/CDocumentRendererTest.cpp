// The renderer singleton: made only for a document, one at a time, disposed cleanly; the
// frame guard; and the texture-unit probe, which must leave no context behind.
#include "render/CDocumentRenderer.h"

#include "model/CVantorelDocument.h"
#include "platform/gl/StTemporaryGLContext.h"

#include <gtest/gtest.h>

namespace {

class CDocumentRendererTest : public testing::Test {
protected:
    void SetUp() override { mDocument = CVantorelDocument::CreateCVantorelDocument(10, 10); }
    void TearDown() override {
        CDocumentRenderer::DisposeCDocumentRenderer();
        CVantorelDocument::DisposeCVantorelDocument();
    }
    CVantorelDocument* mDocument = nullptr;
};

} // namespace

TEST_F(CDocumentRendererTest, IsMadeOnceForADocumentAndDisposed) {
    EXPECT_EQ(CDocumentRenderer::CreateCDocumentRenderer(nullptr), nullptr);
    EXPECT_EQ(CDocumentRenderer::GetCDocumentRenderer(), nullptr);

    CDocumentRenderer* renderer = CDocumentRenderer::CreateCDocumentRenderer(mDocument);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(CDocumentRenderer::GetCDocumentRenderer(), renderer);
    EXPECT_EQ(CDocumentRenderer::CreateCDocumentRenderer(mDocument), renderer);
    EXPECT_EQ(CDocumentRenderer::CreateCDocumentRenderer(nullptr), renderer);

    CDocumentRenderer::DisposeCDocumentRenderer();
    EXPECT_EQ(CDocumentRenderer::GetCDocumentRenderer(), nullptr);
    CDocumentRenderer::DisposeCDocumentRenderer();
}

TEST_F(CDocumentRendererTest, ProbesTextureUnitsWithoutLeavingAContextCurrent) {
    ASSERT_FALSE(StTemporaryGLContext::IsAnyContextCurrent());
    CDocumentRenderer::CreateCDocumentRenderer(mDocument);
    EXPECT_FALSE(StTemporaryGLContext::IsAnyContextCurrent());
    // Mesa's software renderers offer the extension with several units.
    EXPECT_GE(CDocumentRenderer::GetMultiTextureSupportedCount(), 2);
}

// Without a current context nothing draws, but sizes and camera are still computed.
TEST_F(CDocumentRendererTest, StartsUninitialisedInTheOverview) {
    CDocumentRenderer* renderer = CDocumentRenderer::CreateCDocumentRenderer(mDocument);
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->IsInited());
    EXPECT_EQ(renderer->Get3DViewType(), CDocumentRenderer::kOverviewView);
    renderer->drawRenderer();
    EXPECT_FALSE(renderer->IsDrawing());

    CVantorelDocument::SetRendererType(CVantorelDocument::kRendererNone);
    renderer->InitRenderer(640, 480, false);
    CVantorelDocument::SetRendererType(CVantorelDocument::kRendererOpenGL);
    EXPECT_TRUE(renderer->IsInited());
    SInt32 width = 0;
    SInt32 height = 0;
    renderer->GetWindowSize(width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_DOUBLE_EQ(renderer->GetCameraInfo()->eye.y, 10.0);
}
