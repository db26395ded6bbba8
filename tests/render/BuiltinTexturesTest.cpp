// The generated built-in textures: deterministic, pinned, laid out for their users, and
// loading through the renderer with their sizes, channels and mip levels.
#include "platform/gl/BitmapFont.h"
#include "render/CDocumentRenderer.h"
#include "tests/render/TestRenderer.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"
#include "tools/TextureGenerator.h"
#include "util/CPng.h"

#include <GL/gl.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <set>

namespace {

using texturegen::kTextureCount;

class BuiltinTexturesTest : public RendererTest {
protected:
    void SetUp() override { Make(10, 10); }
};

std::string FileOf(const std::string& folder, SInt32 id) {
    return folder + "/" + std::to_string(texturegen::kFileNumberBase + id) + ".png";
}

// FNV-1a of the decoded pixels.
UInt32 Checksum(const char* bytes, std::size_t n) {
    // Offset basis and prime of the 32-bit variant. The product wraps modulo 2^32, which the
    // algorithm relies on, so h has to stay an unsigned 32-bit type.
    UInt32 h = 2166136261u;
    // Plain char may be signed: without the UInt8 cast a byte of 0xFF would be widened to
    // 0xFFFFFFFF and flip the upper bits of h too, and the result would differ between platforms.
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ UInt8(bytes[i])) * 16777619u;
    return h;
}

bool IsPowerOfTwoSide(SInt32 n) {
    // n & (n - 1) clears the lowest set bit, so for these sizes it is zero just for powers of two:
    // 128 & 127 is 0, while 96 & 95 leaves 64. With the range check, 64, 128 and 256 pass.
    return n >= 64 && n <= 256 && (n & (n - 1)) == 0;
}

// The mean absolute step between two columns (or rows) of an image, all channels.
double Step(const texturegen::TextureImage& t, SInt32 a, SInt32 b, bool columns) {
    double sum = 0.0;
    const SInt32 across = columns ? t.height : t.width;
    for (SInt32 i = 0; i < across; ++i)
        for (SInt32 k = 0; k < t.channels; ++k) {
            const auto at = [&](SInt32 line) {
                const SInt32 x = columns ? line : i;
                const SInt32 y = columns ? i : line;
                return double(t.pixels[(std::size_t(y) * t.width + x) * t.channels + k]);
            };
            sum += std::abs(at(a) - at(b));
        }
    return sum / (across * t.channels);
}

constexpr double kCourseSpread = 1.1;

const std::set<SInt32> kAlphaIds = {1, 2, 3, 4, 11, 13, 47, 51};

} // namespace

TEST_F(BuiltinTexturesTest, GenerationIsDeterministic) {
    ScratchFolder a;
    ScratchFolder b;
    ASSERT_TRUE(texturegen::WriteTextures(a.Path()));
    ASSERT_TRUE(texturegen::WriteTextures(b.Path()));
    for (SInt32 id = 0; id < kTextureCount; ++id) {
        const std::string name = std::to_string(texturegen::kFileNumberBase + id) + ".png";
        EXPECT_EQ(a.Read(name), b.Read(name)) << id;
        // Two empty results would compare equal above, so the content is checked as well.
        EXPECT_FALSE(a.Read(name).empty()) << id;
    }
    EXPECT_TRUE(texturegen::MakeTexture(62).pixels.empty());
}

TEST_F(BuiltinTexturesTest, EveryIdLoadsWithItsLayout) {
    for (SInt32 id = 0; id < kTextureCount; ++id) {
        char* pixels = nullptr;
        SInt32 w = 0;
        SInt32 h = 0;
        SInt32 channels = 0;
        // Takes the id offset by 1000, unlike GetBuildinTextureName below, which takes it bare. It
        // hands out two separate heap blocks, the returned one and pixels, and both have to be
        // freed here.
        char* block = CDocumentRenderer::UnArchiveBuildinTexture(1000 + id, pixels, w, h, channels);
        ASSERT_NE(block, nullptr) << id;
        EXPECT_TRUE(IsPowerOfTwoSide(w) && IsPowerOfTwoSide(h)) << id << ": " << w << " x " << h;
        EXPECT_EQ(channels, kAlphaIds.contains(id) ? 4 : 3) << id;
        // The block holds 32 bytes ahead of the pixel data, and what follows must equal the
        // separately returned pixels byte for byte.
        EXPECT_EQ(std::memcmp(block + 32, pixels, std::size_t(w) * h * channels), 0);
        if (channels == 4) { // some pixels see-through, some solid
            bool clear = false;
            bool solid = false;
            for (SInt32 i = 0; i < w * h; ++i) {
                // The cast keeps alpha above 127 from turning negative where char is signed, which
                // would count 200 as -56 and so as clear. Values from 32 to 128 count as neither.
                clear |= UInt8(pixels[i * 4 + 3]) < 32;
                solid |= UInt8(pixels[i * 4 + 3]) > 128;
            }
            EXPECT_TRUE(clear && solid) << id;
        }
        std::free(block);
        std::free(pixels);
        EXPECT_NE(CDocumentRenderer::GetBuildinTextureName(id), 0u) << id;
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Checksums of the decoded pixels of the generated files; a change to a texture's look
// changes its line here.
TEST_F(BuiltinTexturesTest, PixelsArePinned) {
    // Indexed by id. Entries may repeat, as those of ids 7 and 12 do. The checksum covers the
    // bytes alone, so width and height swapped over the same bytes would not show here.
    constexpr UInt32 kPinned[kTextureCount] = {
        0x465d3eb3, 0x0d1889af, 0x43968285, 0x993ae985, 0x28449235, 0x5916abc5, 0x2c1deec7,
        0x7b0f95c5, 0x54f7b029, 0x630e549a, 0xf942221f, 0x4ea7ef3d, 0x7b0f95c5, 0x8867bc92,
        0xcb357dff, 0x5fc6362b, 0x41c924da, 0x7e717a26, 0xa0031cc6, 0x7cde4398, 0x427f1265,
        0x2e24a521, 0xa24a79b9, 0x35cedd56, 0x4da1d4de, 0x542d4f13, 0x5c3ef8a3, 0x9b990fe6,
        0x7b0f95c5, 0x1c4658dd, 0x009d4a0d, 0x379c0195, 0x7b0f95c5, 0x5580aff2, 0x8ac6dc41,
        0xbb00bfc6, 0x18fa83f3, 0x02cb8990, 0x6eb09a93, 0xd9635ed7, 0xcb750971, 0xb5182f16,
        0xfbb58adf, 0xd88e8d74, 0x6cda9ee9, 0x8e829668, 0xb1ccff91, 0x68560625, 0x7b0f95c5,
        0x4c9d1f78, 0x7b0f95c5, 0xcec21a05, 0x7b0f95c5, 0xb21680a9, 0x7b0f95c5, 0xac9d243d,
        0x7b0f95c5, 0x7b0f95c5, 0xedc16624, 0x497da117, 0x7ae20f0a, 0x7b0f95c5};
    for (SInt32 id = 0; id < kTextureCount; ++id) {
        SInt32 w = 0, h = 0, c = 0;
        char* pixels = nullptr;
        // Reads the stored files rather than calling MakeTexture, so a changed generator shows
        // here once its output is written to the resources folder. ASSERT stops before a failed
        // read reaches Checksum.
        ASSERT_TRUE(
            CPng::ReadPng(FileOf((testpaths::ResourcesDir() / "textures").string(), id).c_str(), &w,
                          &h, &c, &pixels));
        EXPECT_EQ(Checksum(pixels, std::size_t(w) * h * c), kPinned[id]) << id;
        std::free(pixels);
    }
}

// A repeating surface wraps with a step no stronger than its steps inside (block courses
// vary in tone: the step at the wrap is one of them, allowed their spread).
TEST_F(BuiltinTexturesTest, RepeatingSurfacesTileWithoutSeams) {
    // Counted so that the test cannot pass by skipping images whose seamless flag has been lost.
    int seamless = 0;
    for (SInt32 id = 0; id < kTextureCount; ++id) {
        const texturegen::TextureImage t = texturegen::MakeTexture(id);
        if (!t.seamless) continue;
        ++seamless;
        for (bool columns : {true, false}) {
            const SInt32 n = columns ? t.width : t.height;
            // The largest of the n - 1 steps between neighbouring lines; the pair n - 1 and 0 is
            // left out, as it is the wrap under test. With a largest step of 20 the wrap may reach
            // 22.
            double inside = 0.0;
            for (SInt32 i = 0; i + 1 < n; ++i)
                inside = std::max(inside, Step(t, i, i + 1, columns));
            EXPECT_LE(Step(t, n - 1, 0, columns), kCourseSpread * inside)
                << id << (columns ? " across" : " down");
        }
    }
    EXPECT_GE(seamless, 30);
}

// The water frames loop: the last frame steps to the first as much as to its neighbours.
TEST_F(BuiltinTexturesTest, WaterFramesFormALoop) {
    // Both frames are walked with the size of the first, so they must have equal dimensions and
    // must not be empty, or the mean becomes 0 / 0.
    const auto difference = [](SInt32 a, SInt32 b) {
        const auto ta = texturegen::MakeTexture(a);
        const auto tb = texturegen::MakeTexture(b);
        double sum = 0.0;
        for (std::size_t i = 0; i < ta.pixels.size(); ++i)
            sum += std::abs(int(ta.pixels[i]) - int(tb.pixels[i]));
        return sum / double(ta.pixels.size());
    };
    // Ids 14 and 27 are the ends of the loop. A wrap of 0 would mean that the last frame repeats
    // the first, hence the check for more than zero; with a step of 4 the wrap may lie between 2
    // and 6.
    const double wrap = difference(27, 14);
    const double step = difference(14, 15);
    EXPECT_GT(wrap, 0.0);
    EXPECT_NEAR(wrap, step, 0.5 * step);
}

TEST_F(BuiltinTexturesTest, DigitsAreTheOverlayFontsInTenths) {
    const texturegen::TextureImage t = texturegen::MakeTexture(texturegen::kDigitTexture);
    ASSERT_EQ(t.width, texturegen::kDigitStripWidth);
    const BitmapFontGlyphs* glyphs = GetBitmapFontGlyphs(texturegen::kDigitFontSize);
    ASSERT_NE(glyphs, nullptr);
    // Kept as a double because the width need not divide by ten. A strip 256 wide would give 25.6:
    // digit 3 starts at 76.8, and a glyph 12 wide is centred at 83.6, rounded to column 84.
    const double cell = t.width / 10.0;
    for (SInt32 d = 0; d < 10; ++d) {
        const BitmapGlyph& g = (*glyphs)['0' + d];
        const SInt32 left = SInt32(std::lround(d * cell + (cell - g.width) / 2.0));
        const SInt32 top = (t.height - g.height) / 2;
        int ink = 0;
        for (SInt32 y = 0; y < g.height; ++y)
            for (SInt32 x = 0; x < g.width; ++x) {
                const bool black = t.pixels[(std::size_t(top + y) * t.width + left + x) * 3] == 0;
                EXPECT_EQ(black, g.Ink(x, y)) << d << " at " << x << ", " << y;
                ink += black ? 1 : 0;
            }
        // A blank glyph would match a blank strip, so some ink is required.
        EXPECT_GT(ink, 10) << d;
        // Nothing of the digit spills into its neighbours' tenths.
        EXPECT_GE(left, SInt32(d * cell));
        EXPECT_LE(left + g.width, SInt32(std::ceil((d + 1) * cell)));
    }
}

TEST_F(BuiltinTexturesTest, OnlyTheMipmappedIdsHaveMipLevels) {
    for (SInt32 id : {0, 57, 58, 59, 60, 61}) {
        CDocumentRenderer::BindBuildinTextureByID(id);
        GLint level1 = 0;
        // GL reports width 0 for a level that was not specified, which tells whether the bound
        // texture has a second level. Level 0 is checked too, since an unloaded texture would also
        // report 0 here.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &level1);
        EXPECT_EQ(level1 > 0, id >= 58 && id <= 60) << id;
        GLint level0 = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &level0);
        EXPECT_GT(level0, 0) << id;
    }
    EXPECT_EQ(CDocumentRenderer::GetBuildinTextureName(62), 0u);
    EXPECT_EQ(CDocumentRenderer::GetBuildinTextureName(-1), 0u);
}

// The ground textures: 256 x 256 RGB, seamless, each of a clearly different mean colour;
// the placeholder 11999 grey inside a border of zeros.
TEST_F(BuiltinTexturesTest, GroundTexturesAndThePlaceholder) {
    const std::vector<std::string> names = texturegen::GroundTextureNames();
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], "0000.png");
    EXPECT_EQ(names[1], "1000.png");
    EXPECT_EQ(names[2], "0003.png");
    std::vector<std::array<double, 3>> means;
    for (const std::string& name : names) {
        const texturegen::TextureImage t = texturegen::MakeGroundTexture(name);
        ASSERT_EQ(t.width, 256) << name;
        ASSERT_EQ(t.height, 256) << name;
        ASSERT_EQ(t.channels, 3) << name;
        // Across the seam no bigger a step than between neighbours inside.
        EXPECT_LT(Step(t, 255, 0, true), 2.0 * Step(t, 127, 128, true) + 2.0) << name;
        // The added 2.0 keeps a smooth image, whose middle step is near zero, from failing on a
        // tiny difference: a middle step of 1.5 allows a seam below 5.
        EXPECT_LT(Step(t, 255, 0, false), 2.0 * Step(t, 127, 128, false) + 2.0) << name;
        std::array<double, 3> mean{};
        for (std::size_t i = 0; i < t.pixels.size(); ++i)
            mean[i % 3] += t.pixels[i] / (256.0 * 256.0);
        means.push_back(mean);
    }
    // Compared with the sum of the three channel differences: means of (100, 120, 60) and (110,
    // 130, 75) are 35 apart and pass.
    constexpr double kClearlyApart = 30.0;
    for (std::size_t a = 0; a < means.size(); ++a)
        for (std::size_t b = a + 1; b < means.size(); ++b) {
            double distance = 0.0;
            for (int k = 0; k < 3; ++k)
                distance += std::abs(means[a][k] - means[b][k]);
            EXPECT_GT(distance, kClearlyApart) << names[a] << " " << names[b];
        }
    EXPECT_TRUE(texturegen::MakeGroundTexture("9999.png").pixels.empty());

    const texturegen::TextureImage grey = texturegen::MakePlaceholderTexture();
    ASSERT_EQ(grey.width, 64);
    ASSERT_EQ(grey.channels, 4);
    for (SInt32 y = 0; y < 64; ++y)
        for (SInt32 x = 0; x < 64; ++x) {
            const UInt8* p = &grey.pixels[(std::size_t(y) * 64 + x) * 4];
            const bool border = x == 0 || y == 0 || x == 63 || y == 63;
            ASSERT_EQ(p[0], border ? 0 : 128) << x << ", " << y;
            ASSERT_EQ(p[3], border ? 0 : 255) << x << ", " << y;
        }
}
