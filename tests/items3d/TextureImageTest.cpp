// Textures stored as JPEG or PICT: decoding with the tree's key colour, the 256-pixel
// limit applied to the bytes as they are read (one read for limit and pixels, none when
// drawn), images of another size refused, and component counts outside 1 to 4 refused.
#include "items3d/C3DObject.h"
#include "items3d/C3DObjectUtil.h"
#include "items3d/CImageUtil.h"
#include "items3d/CIndexedFaceSet.h"
#include "items3d/CPixelTexture.h"
#include "platform/gl/COffscreenGLContext.h"
#include "tests/items3d/ItemTestSupport.h"
#include "tests/support/TestGWorld.h"
#include "tests/support/TestPaths.h"
#include "util/CFileUtil.h"
#include "util/image/JPEGFile.h"
#include "util/image/PictureRecording.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

using namespace itemtest;

// Takes over the handle: the block is copied by its size, so zero bytes inside it survive, and it
// is then disposed. The caller must not use the handle afterwards.
std::string HandleBytes(Handle handle) {
    std::string bytes(*handle, std::size_t(GetHandleSize(handle)));
    DisposeHandle(handle);
    return bytes;
}

// The colour is 0xRRGGBB and fills the whole image, so a test can check one decoded pixel and
// allow for JPEG loss: 0x3366CC must come back with a blue near 0xCC.
std::string JpegOf(SInt16 width, SInt16 height, UInt32 colour) {
    TestGWorld image(32, width, height);
    image.Fill(colour);
    return HandleBytes(GWorld2JepgH(image.World()));
}

// A 2 x 1 picture: red, then grey 100.
std::string RedGreyPict() {
    TestGWorld image(32, 2, 1);
    image.Set(0, 0, 0xFF0000);
    image.Set(1, 0, 0x646464);
    return HandleBytes(GWorld2PictH(image.World(), nullptr, nullptr, 72));
}

// A 'PxTx' record of the sizes holding one image part, built apart from the writer.
std::string Record(SInt32 width, SInt32 height, SInt32 components, bool jpeg,
                   const std::string& image) {
    // The fixed part is 156 bytes: tag and length 8, three sizes 12, two offset and size pairs 16,
    // then 16 and 104 zeros. The image follows it directly, so 156 is also the image's offset, and
    // the length counts both.
    const UInt32 length = UInt32(156 + image.size());
    const std::string part = Be32(156) + Be32(UInt32(image.size()));
    // The JPEG pair comes before the PICT pair, and the pair not in use stays zero. The sizes are
    // written as given, even when they disagree with the image, which the refusal tests rely on.
    return "PxTx" + Be32(length) + Be32(UInt32(width)) + Be32(UInt32(height)) +
           Be32(UInt32(components)) + (jpeg ? part + Zeros(8) : Zeros(8) + part) + Zeros(16) +
           Zeros(104) + image;
}

// The bytes of a file under tests/ of the sources.
std::string TestFile(const std::string& path) {
    // Binary mode keeps the image bytes as they are. A file that cannot be opened gives an empty
    // string rather than an error, so callers check the size.
    std::ifstream in(testpaths::SourceDir() / "tests" / path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Fixture(const char* name) {
    return TestFile(std::string("util/image/fixtures/") + name);
}

// The pixels of a binary PPM file.
std::string PpmPixels(const std::string& ppm) {
    // Steps over four fields, leaving the position on the whitespace after the last one. For
    // "P6\n13 7\n255\n" that is index 11, so the pixels start at 12. Just one separator is
    // skipped, because a pixel byte may itself have the value of a space or newline.
    std::size_t at = 0;
    for (int field = 0; field < 4; ++field) { // magic, width, height, maximum
        at = ppm.find_first_not_of(" \t\r\n", at);
        at = ppm.find_first_of(" \t\r\n", at);
    }
    return ppm.substr(at + 1);
}

TEST(TextureImage, FilesOfOtherProgramsDecode) {
    // A progressive JPEG made by cjpeg and a PICT made by netpbm (tools/make-image-fixtures.sh),
    // each 13 x 7; the JPEG compared with djpeg's decode.
    struct Case {
        const char* file;
        const char* expected;
        bool jpeg;
        // Largest difference allowed per byte. JPEG decoders may round differently, so that case
        // allows 2; the PICT must match exactly.
        int tolerance;
    };
    for (const Case c : {Case{"progressive.jpg", "progressive.jpg.ppm", true, 2},
                         Case{"netpbm.pict", "rgb.ppm", false, 0}}) {
        CPixelTexture texture(nullptr);
        texture.UnArchive(Record(13, 7, 3, c.jpeg, Fixture(c.file)));
        ASSERT_NE(texture.GetPixels(), nullptr) << c.file;
        const std::string expected = PpmPixels(Fixture(c.expected));
        // 13 x 7 x 3 is 273 bytes. Without this check a missing fixture would give an empty
        // string, and the loop below would pass without comparing anything.
        ASSERT_EQ(expected.size(), 13u * 7u * 3u) << c.expected;
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_NEAR(int(texture.GetPixels()[i]), int(UInt8(expected[i])), c.tolerance)
                << c.file << " byte " << i;
    }
}

TEST(TextureImage, JpegBytesOverTheLimitAreEncodedAgainAtIt) {
    struct Case {
        SInt16 width, height;
        SInt32 limitedWidth, limitedHeight;
        bool shrinks;
    };
    // The longer side is brought to 256 and the other follows in proportion: 512 x 300 is halved
    // to 256 x 150. The last case lies exactly on the limit and must be left alone.
    for (const Case c : {Case{512, 300, 256, 150, true}, Case{300, 512, 150, 256, true},
                         Case{256, 256, 256, 256, false}}) {
        std::string bytes = JpegOf(c.width, c.height, 0x3366CC);
        const std::string before = bytes;
        // Passed in as the image's size and changed by the call to the limited size, as are the
        // bytes.
        SInt32 width = c.width, height = c.height;
        EXPECT_EQ(
            C3DObjectUtil::CheckTextureLimitImage(C3DObjectUtil::kJpegKind, bytes, width, height),
            c.shrinks);
        EXPECT_EQ(width, c.limitedWidth);
        EXPECT_EQ(height, c.limitedHeight);
        // An image within the limit must keep its exact bytes, since encoding it again would lose
        // quality for nothing.
        EXPECT_EQ(bytes == before, !c.shrinks);
        SInt32 decodedWidth = 0, decodedHeight = 0;
        unsigned char* pixels = nullptr;
        // Decoding the result shows that the reported size is the one inside the new JPEG, not
        // just a number that was changed beside it.
        C3DObjectUtil::createJPEGData2Pixels(bytes.data(), SInt32(bytes.size()), decodedWidth,
                                             decodedHeight, 3, pixels, false, 0);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(decodedWidth, c.limitedWidth);
        EXPECT_EQ(decodedHeight, c.limitedHeight);
        EXPECT_NEAR(pixels[2], 0xCC, 4); // blue survives the lossy round
        // The decoder allocates the buffer and the caller releases it, with free and not delete[].
        std::free(pixels);
    }
    // Bytes that cannot be read as an image count as not shrunk; the call reports false instead of
    // failing.
    std::string junk = "not an image";
    SInt32 width = 0, height = 0;
    EXPECT_FALSE(
        C3DObjectUtil::CheckTextureLimitImage(C3DObjectUtil::kJpegKind, junk, width, height));
}

TEST(TextureImage, PictTexturesDecodeWithTheTreesKeyColour) {
    C3DObject root(nullptr);
    C3DObject* child = root.CreateChilde();
    // Colour and switch are set on the root while the texture belongs to the child, so the decode
    // has to find them through the tree. They are set before the texture is read.
    root.SetRootTextureBlendColor(0xFF000000); // pure red is transparent
    root.SetRootTextureBlend(true);
    CPixelTexture texture(child);
    // Four components are asked for because the key colour shows in the fourth byte.
    texture.UnArchive(Record(2, 1, 4, false, RedGreyPict()));
    ASSERT_NE(texture.GetPixels(), nullptr);
    const UInt8* p = texture.GetPixels();
    // Two pixels of four bytes. Red matches the key, keeps its colour and gets alpha 0; grey 100
    // is 0x64 and gets alpha 0xFF. The explicit length 8 is needed because the expected bytes
    // contain zeros.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), 8),
              std::string("\xFF\x00\x00\x00\x64\x64\x64\xFF", 8));
    EXPECT_TRUE(texture.HasImagePixels());
}

TEST(TextureImage, LargeJpegTexturesAreHeldAtTheLimit) {
    CPixelTexture texture(nullptr);
    texture.UnArchive(Record(512, 300, 3, true, JpegOf(512, 300, 0x808080)));
    EXPECT_EQ(texture.GetCol(), 256);
    EXPECT_EQ(texture.GetRow(), 150);
    ASSERT_NE(texture.GetPixels(), nullptr);
    // 256 x 150 x 3 is 115200 bytes of pixels, and the plane data is 32 bytes longer than that.
    EXPECT_EQ(texture.GetPlaneData().size(), 32u + 256u * 150u * 3u);
    // The record written back holds the reduced image.
    std::string bytes;
    texture.Archive(bytes);
    CPixelTexture again(nullptr);
    again.UnArchive(bytes);
    EXPECT_EQ(again.GetCol(), 256);
    // Equal bytes show that a second load does not encode the image again, so saving and loading
    // repeatedly costs no further quality.
    EXPECT_EQ(again.GetJPEG(), texture.GetJPEG());
}

// A 4 x 4 texture around a 300 x 300 JPEG: the image is held at the limit and the size
// follows it. Counts of one to four components read and write back as they were read;
// others are refused before the limit could make sizes that no record holds.
TEST(TextureImage, ComponentCountsOutside1To4AreRefused) {
    const std::string jpeg = JpegOf(300, 300, 0x336699);
    // 0 and 5 lie just outside the range. With 65536 components a 256 x 256 image would need 2^32
    // bytes, one more than an unsigned 32-bit size can express.
    for (const SInt32 components : {1, 3, 4, 0, 5, 65536}) {
        SCOPED_TRACE(components);
        const bool kept = components >= 1 && components <= 4;
        CPixelTexture texture(nullptr);
        EXPECT_EQ(texture.UnArchive(Record(4, 4, components, true, jpeg)), kept);
        // The record says 4 x 4, but the 300 x 300 image is over the limit, so the size becomes
        // that of the reduced image. A refused record leaves the size at 0.
        EXPECT_EQ(texture.GetCol(), kept ? 256 : 0);
        EXPECT_EQ(texture.GetPixelColorNum(), kept ? components : 0);
        std::string saved;
        texture.Archive(saved);
        CPixelTexture again(nullptr);
        // A refused texture must still save as a valid record: it reads back without error, holds
        // no image, and saves to the same bytes again.
        EXPECT_TRUE(again.UnArchive(saved));
        std::string second;
        again.Archive(second);
        EXPECT_EQ(second, saved);
        EXPECT_EQ(again.GetJPEG().empty(), !kept);
    }
    // The damaged archive that showed it: its one texture claims 65,536 components.
    const std::string archive = TestFile("items3d/fixtures/archive/texture-many-components.3doj");
    // Stops here if the fixture is missing or has been changed, because the failed read expected
    // below would then prove nothing.
    ASSERT_EQ(archive.size(), 1911u);
    C3DObject root(nullptr);
    EXPECT_FALSE(root.UnArchive(archive)) << "the read is partial";
    const CPixelTexture* texture = root.GetCPixelTexture(0);
    ASSERT_NE(texture, nullptr) << "the refused texture keeps its place";
    EXPECT_FALSE(texture->HasImageBytes());
    std::string saved;
    // Saving after the partial read drops the damage, so the next read succeeds in full and a
    // further save gives identical bytes.
    root.Archive(saved);
    C3DObject again(nullptr);
    EXPECT_TRUE(again.UnArchive(saved)) << "what was read reads back whole";
    std::string second;
    again.Archive(second);
    EXPECT_EQ(second, saved);
}

TEST(TextureImage, ImagesOfAnotherSizeGiveNoPixelsButStay) {
    for (bool jpeg : {false, true}) {
        const std::string image = jpeg ? JpegOf(2, 1, 0xFF0000) : RedGreyPict();
        CPixelTexture texture(nullptr);
        // The record claims 4 x 4 for an image of 2 x 1. No pixels are made from it, yet the
        // getter for its format returns the stored bytes unchanged.
        texture.UnArchive(Record(4, 4, 3, jpeg, image));
        EXPECT_EQ(texture.GetPixels(), nullptr) << jpeg;
        EXPECT_EQ(jpeg ? texture.GetJPEG() : texture.GetPICT(), image);
    }
    CPixelTexture damaged(nullptr);
    // Forty bytes cannot hold the whole JPEG. Bytes that fail to decode are kept like those of a
    // wrong size.
    const std::string cut = JpegOf(8, 8, 0x00FF00).substr(0, 40);
    damaged.UnArchive(Record(8, 8, 3, true, cut));
    EXPECT_EQ(damaged.GetJPEG(), cut);
}

TEST(TextureImage, LoadedImagesAreReadOnceAndNeverAgainWhenDrawn) {
    // DrawGL and glGetError need a current context, so this one must outlive the loop.
    COffscreenGLContext context(8, 8);
    ASSERT_TRUE(context.IsValid());
    ASSERT_TRUE(context.MakeCurrent());
    struct Case {
        const char* name;
        bool jpeg;
        std::string image;
        bool readable;
    };
    const Case cases[] = {{"JPEG", true, JpegOf(2, 1, 0x3366CC), true},
                          {"PICT", false, RedGreyPict(), true},
                          {"damaged JPEG", true, JpegOf(2, 1, 0x3366CC).substr(0, 40), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A tree of one textured triangle, loaded as an item file loads it.
        std::string archive;
        {
            // The block ends the source tree before the load, so the loaded tree has just the
            // archive to work from. The image read done by this texture also falls before the
            // counter is sampled.
            C3DObject root(nullptr);
            C3DObject* node = root.CreateChilde();
            auto* faces = new CIndexedFaceSet(node);
            // Nine flat values make three points: (0,0,0), (1,0,0) and (0,1,0). The -1 in the
            // index list below ends the face.
            for (double v : {0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0})
                faces->AddCoordinatePoint(v);
            for (SInt32 i : {0, 1, 2, -1}) faces->AddCoordIndex(i);
            node->SetCIndexedFaceSet(faces);
            auto* texture = new CPixelTexture(node);
            // This holds for the damaged JPEG too: an image that does not decode does not make its
            // record invalid.
            ASSERT_TRUE(texture->UnArchive(Record(2, 1, 3, c.jpeg, c.image)));
            node->SetCPixelTexture(1, texture);
            root.Archive(archive);
        }
        C3DObject loaded(nullptr);
        // The counter is a running total that earlier cases have raised, so the test compares
        // differences.
        const SInt32 before = C3DObjectUtil::GetImageReadCount();
        ASSERT_TRUE(loaded.UnArchive(archive));
        EXPECT_EQ(C3DObjectUtil::GetImageReadCount() - before, 1) << "one read for limit and pixels";
        // Two draws, so that a decode put off until the first draw or tried again on the second
        // would raise the count. For the damaged image this shows that a failed read is not
        // repeated.
        for (int draw = 0; draw < 2; ++draw)
            loaded.DrawGL(1.0, false, 1.0F, kDetailFull, false, false);
        EXPECT_EQ(C3DObjectUtil::GetImageReadCount() - before, 1) << "drawing reads nothing";
        ASSERT_EQ(loaded.GetChildren().size(), 1u);
        C3DObject* node = loaded.GetChildren().begin()->second;
        EXPECT_NE(node->GetTextureName(), 0u) << "unreadable bytes draw white";
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST(TextureImage, PixelsEncodeAsJpegOrPictAndDecodeBack) {
    // 16 x 16 pixels of 4 bytes, the top half brighter; the encoder reads only the colour.
    constexpr int kSide = 16;
    unsigned char pixels[kSide * kSide * 4];
    for (int i = 0; i < kSide * kSide; ++i) {
        pixels[i * 4] = i < kSide * kSide / 2 ? 200 : 20;
        pixels[i * 4 + 1] = 100;
        pixels[i * 4 + 2] = 50;
        // Zero here would make the picture vanish if the encoder took the fourth byte as opacity.
        pixels[i * 4 + 3] = 0;
    }
    for (const FourCharCode kind : {C3DObjectUtil::kJpegKind, C3DObjectUtil::kPictKind}) {
        // Old content must be replaced, not added to; leftover text in front would spoil the
        // decode.
        std::string bytes = "stale";
        C3DObjectUtil::createPixels2ImageData(kind, pixels, kSide, kSide, 4, bytes);
        ASSERT_FALSE(bytes.empty());
        SInt32 width = 0, height = 0;
        unsigned char* decoded = nullptr;
        // No kind is passed, so the decoder has to tell JPEG from PICT by the bytes themselves.
        C3DObjectUtil::createImageData2Pixels(bytes.data(), SInt32(bytes.size()), width, height,
                                              3, decoded, false, 0);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(width, kSide);
        EXPECT_EQ(height, kSide);
        constexpr int kLossy = 16;
        EXPECT_NEAR(decoded[0], 200, kLossy);
        // Red of the last pixel, at index 255 x 3 = 765. Bright at the start and dark at the end
        // shows that the rows were not turned upside down.
        EXPECT_NEAR(decoded[(kSide * kSide - 1) * 3], 20, kLossy);
        std::free(decoded);
    }
    std::string jpeg;
    C3DObjectUtil::createPixels2JPEGData(pixels, 3, 2, 4, jpeg);
    EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF) << "JPEG bytes";
    std::string pict;
    C3DObjectUtil::createPixels2PICTData(pixels, 3, 2, 4, pict);
    EXPECT_TRUE(CFileUtil::IsPictData(pict.data(), SInt32(pict.size()))) << "no file header";
    std::string none = "kept";
    // Null pixels and a zero width leave the output untouched, whereas the unknown kind below
    // empties it. Callers can't take unchanged output as success.
    C3DObjectUtil::createPixels2ImageData(C3DObjectUtil::kJpegKind, nullptr, 3, 2, 4, none);
    C3DObjectUtil::createPixels2ImageData(C3DObjectUtil::kJpegKind, pixels, 0, 2, 4, none);
    EXPECT_EQ(none, "kept");
    C3DObjectUtil::createPixels2ImageData(FOUR_CHAR_CODE("GIFf"), pixels, 3, 2, 4, none);
    EXPECT_TRUE(none.empty());
    // Bytes no decoder reads give no pixels.
    SInt32 width = 0, height = 0;
    unsigned char* decoded = nullptr;
    // The first two bytes are the JPEG start marker, so the data looks like a JPEG until it is
    // decoded. The pointer must stay null.
    C3DObjectUtil::createImageData2Pixels("\xFF\xD8garbage", 9, width, height, 3, decoded, false, 0);
    EXPECT_EQ(decoded, nullptr);
}

TEST(TextureImage, DepthListsSampleTheScaledPictureInsideABorderOfZeros) {
    TestGWorld picture(32, 200, 100);
    picture.Fill(0x000000);
    // The middle in grey 0x80: the centre cell of a 3 x 3 grid.
    for (SInt16 v = 25; v < 75; ++v)
        for (SInt16 h = 50; h < 150; ++h) picture.Set(h, v, 0x808080);
    CImageUtil::DepthList grid;
    GWorldPtr world = picture.World();
    CImageUtil::convertImage2DepthList(world, 3, 3, grid);
    ASSERT_EQ(grid.size(), 3u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Depth is a 16-bit channel over 65535: 0x80 widens to 0x8080, and 32896 / 65535 is
            // about 0.502, the same as 128 / 255.
            if (x == 1 && y == 1)
                EXPECT_NEAR(grid[1][1], 0x8080 / 65535.0, 1e-9);
            else
                EXPECT_EQ(grid[std::size_t(y)][std::size_t(x)], 0.0);
        }
    TestGWorld white(32, 8, 8);
    white.Fill(0xFFFFFF);
    world = white.World();
    // The black edge above could not show whether the border is forced to zero; an all-white
    // picture can. Inner cells give 1.0 and the top row still gives 0.0. The grid also has to
    // change from 3 x 3 to 4 x 4.
    CImageUtil::convertImage2DepthList(world, 4, 4, grid);
    EXPECT_EQ(grid[1][2], 1.0);
    EXPECT_EQ(grid[0][2], 0.0);
    GWorldPtr none = nullptr;
    // A null world empties the list rather than leaving the previous 4 x 4 grid in it.
    CImageUtil::convertImage2DepthList(none, 4, 4, grid);
    EXPECT_TRUE(grid.empty());
}

} // namespace
