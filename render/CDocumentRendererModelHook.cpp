// CDocumentRenderer: the hook through which the layout document, below the renderer,
// creates and disposes it, lets it drop its ground textures and reads its sizes.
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
    bool GetTrackWidth(vertex& out) override {
        CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer();
        if (renderer != nullptr) renderer->GetTrackWidth(out);
        return renderer != nullptr;
    }
    bool GetBaseWidth(vertex& out) override {
        CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer();
        if (renderer != nullptr) renderer->GetBaseWidth(out);
        return renderer != nullptr;
    }
};

} // namespace

void CDocumentRenderer::RegisterWithModel() {
    static CDocumentRendererModelHook sHook;
    CRendererHook::Register(&sHook);
}
