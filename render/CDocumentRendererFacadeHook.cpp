// CDocumentRenderer: the hook through which the resource facade, below the renderer,
// creates, prepares and draws it.
#include "render/CDocumentRenderer.h"

#include "geometry/COpenGLHooks.h"
#include "model/CVantorelDocument.h"

namespace {

// Passes calls made on the COpenGLRendererHook interface to the current CDocumentRenderer. The
// renderer is looked up anew on each call, so the hook holds no pointer that could go stale; while
// there is none, the init, camera and draw calls do nothing.
class CDocumentRendererFacadeHook : public COpenGLRendererHook {
public:
    bool RendererExists() override { return CDocumentRenderer::GetCDocumentRenderer() != nullptr; }
    void CreateRenderer() override {
        CDocumentRenderer::CreateCDocumentRenderer(CVantorelDocument::GetCVantorelDocument());
    }
    void InitRenderer(SInt32 width, SInt32 height, bool flag) override {
        if (CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer())
            renderer->InitRenderer(width, height, flag);
    }
    void InitCamera(SInt32 viewType) override {
        // An out-of-range number is tolerated, since initCamera turns it into the overview; false
        // starts from the view's own camera instead of keeping the previous eye and angles.
        if (CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer())
            renderer->initCamera(CDocumentRenderer::e3DViewType(viewType), false);
    }
    void DrawRenderer() override {
        if (CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer())
            renderer->drawRenderer();
    }
};

} // namespace

void CDocumentRenderer::RegisterWithFacade() {
    // Static because the facade is handed its address, which must stay valid after this function
    // returns.
    static CDocumentRendererFacadeHook sHook;
    COpenGLRendererHook::Register(&sHook);
}
