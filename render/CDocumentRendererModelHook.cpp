// CDocumentRenderer: the hook through which the layout document, below the renderer,
// creates and disposes it, lets it drop its ground textures and display lists and reads
// its sizes and the cells' raised boxes.
#include "render/CDocumentRenderer.h"

#include "model/CRendererHook.h"

namespace {

// The hook holds no renderer pointer: the instance calls look it up anew, so a disposed renderer
// leaves nothing stale here. Without a renderer the dispose calls do nothing, while the size
// queries return false and leave their output argument untouched.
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
    void DisposeTerrainDisplayList() override {
        // The call itself is made on the class and needs no instance, but it is still skipped
        // while no renderer exists.
        if (CDocumentRenderer::GetCDocumentRenderer() != nullptr)
            CDocumentRenderer::DisposeTerrainDisplayList();
    }
    // True says that a renderer was asked, not that the item yielded a box; the caller has to test
    // the result before it reads box.
    bool GetTrackBoundingBoxDepth(CTrackItem* item, vertexBox& box, bool withLines) override {
        CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer();
        if (renderer != nullptr) renderer->GetTrackBoundingBoxDepth(item, box, withLines);
        return renderer != nullptr;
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
    // The function-local static is built once, on the first call, and lives until the program
    // ends, so the registered pointer stays valid. Registration has to come before the document
    // asks for a renderer, since that request travels through this hook.
    static CDocumentRendererModelHook sHook;
    CRendererHook::Register(&sHook);
}
