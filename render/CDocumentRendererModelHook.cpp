// CDocumentRenderer: the hook through which the layout document, below the renderer,
// creates and disposes it and lets it drop its ground textures.
#include "render/CDocumentRenderer.h"

#include "model/CRendererHook.h"

namespace {

class CDocumentRendererModelHook : public CRendererHook {
public:
    void CreateRenderer(CVantorelDocument* document) override {
        CDocumentRenderer::CreateCDocumentRenderer(document);
    }
    void DisposeRenderer() override { CDocumentRenderer::DisposeCDocumentRenderer(); }
    void DisposeBindTerrainTexture() override {
        if (CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer())
            renderer->DisposeBindTerrainTexture();
    }
    void DisposeTrackDisplayList(SInt32 level, SInt32 column, SInt32 row) override {
        if (CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer())
            renderer->DisposeTrackDisplayList(level, column, row);
    }
    void DisposeTrackDisplayList(CTrackItem* item) override {
        if (CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer())
            renderer->DisposeTrackDisplayList(item);
    }
    void DisposeTrackDisplayList() override {
        if (CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer())
            renderer->DisposeTrackDisplayList();
    }
};

} // namespace

void CDocumentRenderer::RegisterWithModel() {
    static CDocumentRendererModelHook sHook;
    CRendererHook::Register(&sHook);
}
