// The resource facade: built-in resources by kind, the OpenGL queries, the drawing flag,
// and the entry points that reach the document and the renderer through their hooks.
#include "geometry/COpenGL.h"

#include "geometry/COpenGLHooks.h"
#include "tests/support/ScopedResourceFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(COpenGLFacadeTest, BuiltInResourcesByKind) {
    ScopedResourceFolder folder;
    folder.Add("textures/1005.png", "png");
    folder.Add("Texture/grass.jpg", "jpg");
    std::string out = "old";
    EXPECT_EQ(std::string(COpenGL::GetAppBuildinTexturePath("1005", out)),
              folder.Path() + "/textures/1005.png");
    EXPECT_EQ(std::string(COpenGL::GetAppResourcePngFilePath(1005, out)), out);
    EXPECT_FALSE(out.empty());
    EXPECT_STREQ(COpenGL::GetAppBuildinTexturePath("1006", out), "");
    EXPECT_EQ(std::string(COpenGL::GetAppBuildinTerrainTextureFilePath("grass.jpg", out)),
              folder.Path() + "/Texture/grass.jpg");
    out = "old";
    EXPECT_STREQ(COpenGL::GetAppResourceFilePath(nullptr, "1005", "png", out), "");
    EXPECT_STREQ(COpenGL::GetAppResourceFilePath("x", nullptr, "png", out), "");
    EXPECT_TRUE(out.empty());
}

TEST(COpenGLFacadeTest, NoViewMeansNoErrorAndNoDrawing) {
    EXPECT_FALSE(COpenGL::IsExistOpenGLView());
    EXPECT_EQ(COpenGL::GLGetError("here", 1, 1), 0);
    EXPECT_EQ(COpenGL::GLGetError("here"), 0);
    EXPECT_FALSE(COpenGL::IsDrawing());
    EXPECT_FALSE(COpenGL::LoadFile(nullptr));
    EXPECT_FALSE(COpenGL::IsTrainRunning());
}

// A renderer that notes what the facade asked of it.
class FakeRenderer : public COpenGLRendererHook {
public:
    bool RendererExists() override { return exists; }
    void InitRenderer(SInt32 w, SInt32, bool) override { width = w; }
    void DrawRenderer() override { drawingSeen = COpenGL::IsDrawing(); }

    bool exists = true;
    SInt32 width = 0;
    bool drawingSeen = false;
};

TEST(COpenGLFacadeTest, DrawingRunsOnlyOnAnInitialisedRenderer) {
    FakeRenderer renderer;
    COpenGLRendererHook::Register(&renderer);
    COpenGL::drawRenderer();
    EXPECT_FALSE(renderer.drawingSeen);
    COpenGL::InitRenderer(640, 480, false);
    EXPECT_EQ(renderer.width, 640);
    ASSERT_TRUE(COpenGL::IsInitRenderer());
    COpenGL::drawRenderer();
    EXPECT_TRUE(renderer.drawingSeen);
    EXPECT_FALSE(COpenGL::IsDrawing());
    renderer.exists = false;
    EXPECT_FALSE(COpenGL::IsInitRenderer());
    COpenGLRendererHook::Register(nullptr);
}

} // namespace
