// The ground textures the layout names: pictures of any size and pixel kind load, resized
// where OpenGL needs it, or stay unloaded; a picture that cannot be used is not read again
// until the choice changes.
#include "model/CVantorelDocument.h"
#include "render/CTerrain.h"
#include "tests/render/TestRenderer.h"
#include "tests/support/ScopedResourceFolder.h"

#include <GL/gl.h>
#include <png.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A PNG of the size and format whose bytes all hold `value`.
std::string Png(png_uint_32 width, png_uint_32 height, png_uint_32 format, UInt8 value = 90) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = format;
    const bool palette = (format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    std::vector<UInt8> colormap(256 * 3, value);
    image.colormap_entries = palette ? 256 : 0;
    std::vector<UInt8> pixels(PNG_IMAGE_SIZE(image), value);
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0,
                              palette ? colormap.data() : nullptr);
    std::string bytes(size, '\0');
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0,
                                  palette ? colormap.data() : nullptr) == 0)
        return {};
    bytes.resize(size);
    return bytes;
}

class TerrainTextureTest : public RendererTest {
protected:
    // The renderer's set-up points at the application's resources: the pictures go into a
    // private folder made afterwards.
    void SetUp() override {
        mRenderer = Make(4, 4);
        mResources = std::make_unique<ScopedResourceFolder>();
    }
    void Put(int slot, const std::string& bytes) {
        static const char* const kNames[3] = {"0000.png", "1000.png", "0003.png"};
        mResources->Add(std::string("Texture/") + kNames[slot], bytes);
    }
    // The side of the slot's texture as uploaded; 0 when it is not loaded.
    GLint Side(int slot) {
        const GLuint name = mRenderer->terrainTextureName.name[slot];
        if (name == 0) return 0;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, name);
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        return width;
    }
    void Reload() {
        mRenderer->DisposeBindTerrainTexture();
        mRenderer->CreateBindTerrainTexture();
    }

    std::unique_ptr<ScopedResourceFolder> mResources;
    TestRenderer* mRenderer = nullptr;
};

} // namespace

TEST_F(TerrainTextureTest, PicturesOfEveryKindLoadOrStayUnloaded) {
    ASSERT_GE(CDocumentRenderer::GetMultiTextureSupportedCount(), 4);
    std::string cut = Png(64, 64, PNG_FORMAT_RGB);
    cut.resize(cut.size() / 2);
    struct Case {
        const char* what;
        std::string bytes;
        GLint side;
    };
    const Case cases[] = {
        {"RGBA 100 x 60", Png(100, 60, PNG_FORMAT_RGBA), 256},
        {"RGB 128 x 128", Png(128, 128, PNG_FORMAT_RGB), 128},
        {"RGBA 1024 x 1024", Png(1024, 1024, PNG_FORMAT_RGBA), 256},
        {"grey 64 x 64", Png(64, 64, PNG_FORMAT_GRAY), 64},
        {"grey and alpha 32 x 32", Png(32, 32, PNG_FORMAT_GA), 32},
        {"16-bit grey 64 x 64", Png(64, 64, PNG_FORMAT_LINEAR_Y), 64},
        {"16-bit RGB 64 x 64", Png(64, 64, PNG_FORMAT_LINEAR_RGB), 0},
        {"palette 64 x 64", Png(64, 64, PNG_FORMAT_RGB_COLORMAP), 64},
        {"1 x 1", Png(1, 1, PNG_FORMAT_RGB), 256},
        {"64 x 32", Png(64, 32, PNG_FORMAT_GRAY), 256},
        {"cut", cut, 0},
        {"not a picture", "PNG?", 0},
    };
    for (std::size_t k = 0; k < std::size(cases); k += 3) {
        for (int slot = 0; slot < 3; ++slot)
            Put(slot, cases[k + std::size_t(slot)].bytes);
        Reload();
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(Side(slot), cases[k + std::size_t(slot)].side)
                << cases[k + std::size_t(slot)].what;
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TerrainTextureTest, AnUnusablePictureIsNotReadAgainUntilTheChoiceChanges) {
    Put(0, "broken");
    Put(1, Png(64, 64, PNG_FORMAT_RGB));
    Put(2, Png(64, 64, PNG_FORMAT_RGB));
    Reload();
    EXPECT_EQ(Side(0), 0);
    Put(0, Png(64, 64, PNG_FORMAT_RGB));
    mRenderer->CreateBindTerrainTexture();
    EXPECT_EQ(Side(0), 0);
    EXPECT_EQ(Side(1), 64);
    Reload();
    EXPECT_EQ(Side(0), 64);
}
