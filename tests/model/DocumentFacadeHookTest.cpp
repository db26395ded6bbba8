// The resource facade drives the layout document through the model's hook.
#include "geometry/COpenGL.h"
#include "geometry/COpenGLHooks.h"
#include "tests/model/DocumentFixture.h"

namespace {

// The facade's static calls reach the layout document through a registered hook, which this
// fixture installs for each test and removes afterwards.
class DocumentFacadeHookTest : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        CVantorelDocument::RegisterWithFacade();
    }
    void TearDown() override {
        // The hook is static and would otherwise stay registered for later tests.
        COpenGLDocumentHook::Register(nullptr);
        DocumentFixture::TearDown();
    }
};

TEST_F(DocumentFacadeHookTest, MakesSavesAndLoadsTheDocument) {
    ASSERT_EQ(CVantorelDocument::GetCVantorelDocument(), nullptr);
    // Saving and loading below need the document made here.
    COpenGL::InitDocument();
    ASSERT_NE(CVantorelDocument::GetCVantorelDocument(), nullptr);
    EXPECT_TRUE(COpenGL::SaveFile(PathOf("facade.vn2").c_str()));
    EXPECT_TRUE(COpenGL::LoadFile(PathOf("facade.vn2").c_str()));
    // A missing file is reported by the result.
    EXPECT_FALSE(COpenGL::LoadFile(PathOf("missing.vn2").c_str()));
    EXPECT_FALSE(COpenGL::IsTrainRunning());
}

} // namespace
