// CVantorelDocument: the hook through which item drawing, below the model, learns the
// document's renderer type.
#include "items3d/CItemDrawingHook.h"
#include "model/CVantorelDocument.h"

namespace {

class CVantorelDocumentDrawingHook : public CItemDrawingHook {
public:
    bool DrawsOpenGL() override {
        return CVantorelDocument::GetRendererType() == CVantorelDocument::kRendererOpenGL;
    }
};

} // namespace

void CVantorelDocument::RegisterWithItemDrawing() {
    static CVantorelDocumentDrawingHook sHook;
    CItemDrawingHook::Register(&sHook);
}
