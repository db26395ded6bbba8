// The overlay's bitmap font: glyphs from the carried font, unantialiased, and the glyph
// lists drawing them at the raster position.
#include "platform/gl/BitmapFont.h"
#include "platform/bundle/AppBundle.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/TestPaths.h"

namespace {

class BitmapFontTest : public GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        AppBundle::SetResourceFolder(testpaths::ResourcesDir());
    }
    void TearDown() override {
        AppBundle::SetResourceFolder("");
        GLTestFixture::TearDown();
    }
};

} // namespace

TEST_F(BitmapFontTest, GlyphsStandOnTheBaseLine) {
    const BitmapFontGlyphs* glyphs = GetBitmapFontGlyphs(9);
    ASSERT_NE(glyphs, nullptr);
    EXPECT_EQ(GetBitmapFontGlyphs(9), glyphs); // rasterised once
    EXPECT_EQ(GetBitmapFontGlyphs(0), nullptr);
    const BitmapGlyph& h = (*glyphs)['H'];
    ASSERT_GT(h.width, 0);
    // The bar of the H: a full ink row between its stems, above the base line.
    const SInt32 baseRow = h.height - SInt32(h.yorig);
    EXPECT_TRUE(h.Ink(1, baseRow - 1));
    EXPECT_FALSE(h.Ink(1, baseRow)); // nothing below the base line
    EXPECT_GT(h.advance, 0.0f);
    EXPECT_TRUE((*glyphs)[' '].bits.empty() || !(*glyphs)[' '].Ink(0, 0));
    EXPECT_EQ((*glyphs)[0].width, 0); // a control code has no glyph
}

TEST_F(BitmapFontTest, ListsDrawTheGlyphsAndAreDeleted) {
    const UInt32 font = BuildFontGL(12);
    ASSERT_NE(font, 0u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glRasterPos2d(-0.9, -0.5);
    DrawCStringGL("HH", font);
    DrawCStringGL(nullptr, font);
    EXPECT_GT(CountLitPixels(), 0);
    GLfloat raster[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
    EXPECT_GT(raster[0], 0.05f * kWidth); // the pen advanced
    DeleteFontGL(font);
    EXPECT_FALSE(glIsList(font));
    DeleteFontGL(0);
}
