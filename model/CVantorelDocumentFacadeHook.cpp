// CVantorelDocument: the hook through which the resource facade, below the model, reaches
// the layout document. There is no train controller yet: the train calls do nothing.
#include "model/CVantorelDocument.h"

#include "geometry/COpenGLHooks.h"

namespace {

class CVantorelDocumentFacadeHook : public COpenGLDocumentHook {
public:
    bool DocumentExists() override { return CVantorelDocument::GetCVantorelDocument() != nullptr; }
    void CreateDocument(SInt32 columns, SInt32 rows) override {
        CVantorelDocument::CreateCVantorelDocument(columns, rows);
    }
    void NewDocument(SInt32 columns, SInt32 rows) override {
        if (CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument())
            document->New(columns, rows);
    }
    bool LoadDocument(char const* path) override {
        CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument();
        return document != nullptr && document->LoadFile(path, nullptr);
    }
    bool SaveDocument(char const* path) override {
        CVantorelDocument* document = CVantorelDocument::GetCVantorelDocument();
        return document != nullptr && document->SaveFile(path);
    }
};

} // namespace

void CVantorelDocument::RegisterWithFacade() {
    static CVantorelDocumentFacadeHook sHook;
    COpenGLDocumentHook::Register(&sHook);
}
