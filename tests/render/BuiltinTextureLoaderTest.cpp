// Loading built-in textures from files that may be missing, replaced or broken: nothing is
// bound for a file that cannot be decoded, it is not read again until the textures are
// disposed, and no file crashes the loader.
#include "model/CVantorelDocument.h"
#include "platform/bundle/AppBundle.h"
#include "render/CDocumentRenderer.h"
#include "tests/render/TestRenderer.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/ScratchFolder.h"
#include "util/CPng.h"

#include <GL/gl.h>
#include <QBuffer>
#include <QImage>

#include <filesystem>

namespace {

// A renderer whose resource folder is a scratch folder with a "textures" sub-folder.
class TextureLoaderTest : public RendererTest {
protected:
    void SetUp() override {
        Make(10, 10);
        std::filesystem::create_directories(mFolder.PathOf("textures"));
        AppBundle::SetResourceFolder(mFolder.Path());
    }
    void Put(SInt32 id, const std::string& bytes) {
        ScratchFolder::WriteFile(mFolder.PathOf("textures/" + std::to_string(1000 + id) + ".png"),
                                 bytes);
    }
    static std::string Png(SInt32 width, SInt32 height, SInt32 channels) {
        std::vector<unsigned char> pixels(std::size_t(width) * height * channels, 0x80);
        std::string out;
        CPng::WritePng(out, pixels.data(), width, height, channels);
        return out;
    }
    static std::string QtPng(QImage::Format format) {
        QImage image(8, 8, format);
        if (format == QImage::Format_Indexed8) image.setColorTable({qRgb(1, 2, 3), qRgb(4, 5, 6)});
        image.fill(1);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes.toStdString();
    }
    static GLuint Bound() {
        GLint name = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        return GLuint(name);
    }
    static bool HasImage(GLuint name) {
        glBindTexture(GL_TEXTURE_2D, name);
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        return width > 0;
    }
    ScratchFolder mFolder;
};

} // namespace

TEST_F(TextureLoaderTest, MissingFileBindsNothingAndIsNotReadAgainUntilDisposal) {
    GLuint previous = 0;
    glGenTextures(1, &previous);
    glBindTexture(GL_TEXTURE_2D, previous);
    CDocumentRenderer::BindBuildinTextureByID(14);
    EXPECT_EQ(Bound(), previous);
    EXPECT_EQ(CDocumentRenderer::GetBuildinTextureName(14), 0u);

    Put(14, Png(64, 64, 3)); // appears later: still remembered as missing
    EXPECT_EQ(CDocumentRenderer::GetBuildinTextureName(14), 0u);
    CDocumentRenderer::disposeBuildinTexture();
    const GLuint name = CDocumentRenderer::GetBuildinTextureName(14);
    EXPECT_NE(name, 0u);
    EXPECT_TRUE(HasImage(name));
    EXPECT_EQ(CDocumentRenderer::GetBuildinTextureName(14), name); // read once

    // A new renderer loads its textures anew.
    TestRenderer* again = Make(10, 10);
    AppBundle::SetResourceFolder(mFolder.Path());
    EXPECT_NE(again, nullptr);
    EXPECT_NE(CDocumentRenderer::GetBuildinTextureName(14), 0u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A builder that asks for a texture's name mid-drawing finds the state it left: the first
// ask makes the texture, which must not turn texturing on or change the binding.
TEST_F(TextureLoaderTest, ATextureMadeOnFirstUseLeavesTexturingAndTheBindingAsTheyWere) {
    Put(14, Png(64, 64, 3));
    GLuint previous = 0;
    glGenTextures(1, &previous);
    for (bool texturing : {false, true}) {
        CDocumentRenderer::disposeBuildinTexture();
        glBindTexture(GL_TEXTURE_2D, previous);
        texturing ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
        EXPECT_NE(CDocumentRenderer::GetBuildinTextureName(14), 0u);
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), GLboolean(texturing));
        EXPECT_EQ(Bound(), previous);
    }
    glDisable(GL_TEXTURE_2D);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextureLoaderTest, ImagesOtherThanEightBitColourLoadWithoutAnImage) {
    struct Case {
        const char* what;
        std::string bytes;
        bool image;
    };
    const Case cases[] = {
        {"rgb", Png(64, 32, 3), true},
        {"rgba", Png(16, 16, 4), true},
        {"one pixel", Png(1, 1, 3), true},
        {"grey", QtPng(QImage::Format_Grayscale8), false},
        {"grey 16-bit", QtPng(QImage::Format_Grayscale16), false},
        {"palette", QtPng(QImage::Format_Indexed8), false},
        {"rgba 16-bit", QtPng(QImage::Format_RGBA64), false},
    };
    SInt32 id = 0;
    for (const Case& c : cases) {
        Put(id, c.bytes);
        const GLuint name = CDocumentRenderer::GetBuildinTextureName(id);
        ASSERT_NE(name, 0u) << c.what;
        EXPECT_EQ(HasImage(name), c.image) << c.what;
        ++id;
    }
    Put(id, "not a png at all");
    EXPECT_EQ(CDocumentRenderer::GetBuildinTextureName(id), 0u);
    // Wider than OpenGL takes: refused by the reader, or a texture without an image.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    Put(++id, Png(maxSize + 1, 1, 3));
    const GLuint wide = CDocumentRenderer::GetBuildinTextureName(id);
    EXPECT_TRUE(wide == 0 || !HasImage(wide));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Cut and mutated images in place of the built-in ones: a texture or none, never a crash
// or a sanitizer report.
TEST_F(TextureLoaderTest, SurvivesDamagedFiles) {
    const std::string seeds[] = {Png(64, 64, 3), Png(32, 16, 4), QtPng(QImage::Format_Indexed8)};
    ByteMutator mutator(18);
    constexpr std::size_t kSignature = 8;
    SInt32 id = 0;
    for (int round = 0; round < 4; ++round) {
        CDocumentRenderer::disposeBuildinTexture();
        for (id = 0; id < CDocumentRenderer::kBuildinTextureCount; ++id) {
            const std::string& seed = seeds[std::size_t(id) % std::size(seeds)];
            std::string bytes = id % 5 == 0 ? seed.substr(0, std::size_t(id) * 7 % seed.size())
                                            : mutator.Mutate(seed, kSignature);
            Put(id, bytes);
            CDocumentRenderer::BindBuildinTextureByID(id);
        }
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
