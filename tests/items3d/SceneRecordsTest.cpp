// The records inside the scene archive: primitives, face sets, textures and DXF faces.
#include "items3d/C3DObject.h"
#include "items3d/CDXF_3DFACE.h"
#include "items3d/CIndexedFaceSet.h"
#include "items3d/CPixelTexture.h"
#include "items3d/CPrimitive.h"
#include "tests/items3d/ItemTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace itemtest;

// The record is a 4-byte tag, its length, the type and three doubles, 36 bytes in all, padded with
// 104 zeros to 140.
TEST(Primitive, ADefaultBoxArchivesAs140KnownBytes) {
    PrimitiveParam param;
    CPrimitive::GetDefaultPrimitiveParam(CPrimitive::kBox, param);
    std::string bytes;
    CPrimitive(param).Archive(bytes);
    const std::string expected = "Prmv" + Be32(140) + Be32(1) + BeDouble(1.0) + BeDouble(1.0) +
                                 BeDouble(1.0) + Zeros(104);
    EXPECT_EQ(bytes, expected);
    CPrimitive read;
    // One byte short is enough to refuse the record, and the primitive stays at kNone.
    read.UnArchive(bytes.substr(0, 139));
    EXPECT_EQ(read.GetType(), CPrimitive::kNone);
    read.UnArchive(bytes);
    EXPECT_EQ(read.GetType(), CPrimitive::kBox);
}

TEST(Primitive, CountsAndBoxesByType) {
    struct Case {
        CPrimitive::ePrimitiveType type;
        SInt32 vertices, faces;
        vertex max;
    };
    // Corners are counted per face and not shared: a box has 6 * 4 = 24, the default sphere 256 *
    // 4 = 1024.
    for (const Case& c : {Case{CPrimitive::kBox, 24, 6, {0.5, 0.5, 0.5}},
                          Case{CPrimitive::kSphere, 1024, 256, {1, 1, 1}},
                          Case{CPrimitive::kCylinder, 144, 48, {1, 0.5, 1}}}) {
        PrimitiveParam param;
        CPrimitive::GetDefaultPrimitiveParam(c.type, param);
        CPrimitive primitive(param);
        SInt32 v = 0, f = 0;
        primitive.Get3DInfo(v, f);
        EXPECT_EQ(v, c.vertices);
        EXPECT_EQ(f, c.faces);
        vertex min, max;
        primitive.GetMinMaxVertex(min, max);
        // Checking y at one end and x at the other tells a cylinder's height from its radius: the
        // default reaches 0.5 along y but 1 along x.
        EXPECT_EQ(max.y, c.max.y);
        EXPECT_EQ(min.x, -c.max.x);
    }
    PrimitiveParam tall;
    CPrimitive::GetDefaultPrimitiveParam(CPrimitive::kCylinder, tall);
    // A height of 4 is centred on the origin, so y runs from -2 to 2.
    tall.SetRound(1.0, 16, 4.0);
    vertex min, max;
    CPrimitive(tall).GetMinMaxVertex(min, max);
    EXPECT_EQ(min.y, -2.0);
    EXPECT_EQ(max.y, 2.0);
}

TEST(Primitive, SliceCountsFromAFileAreBoundedWhenCounting) {
    PrimitiveParam param;
    CPrimitive::GetDefaultPrimitiveParam(CPrimitive::kSphere, param);
    // Squaring 0x7FFFFFFF would overflow an SInt32. The count is limited to 360 in both
    // directions, which gives 129600 faces, and a negative slice count gives none.
    for (SInt32 slices : {0x7FFFFFFF, -5}) {
        param.SetRound(1.0, slices, 0.0);
        SInt32 v = 0, f = 0;
        CPrimitive(param).Get3DInfo(v, f);
        EXPECT_EQ(f, slices < 0 ? 0 : 360 * 360);
    }
}

TEST(IndexedFaceSet, AnEmptySetIsAHeadOf156) {
    CIndexedFaceSet faces(nullptr);
    std::string bytes;
    faces.Archive(bytes);
    ASSERT_EQ(bytes.size(), 156u);
    // The word at 4 is the total length and the next five are offsets. With nothing stored they
    // all equal the size of the head.
    for (std::size_t at = 4; at <= 24; at += 4)
        EXPECT_EQ(WordAt(bytes, at), 156u);
}

TEST(IndexedFaceSet, ArchiveNarrowsAndResetsTheFlags) {
    CIndexedFaceSet faces(nullptr);
    for (double v : {0.1, 2.0, -3.0})
        faces.AddCoordinatePoint(v);
    faces.AddTextureCoordinatePoint(0.5);
    faces.AddCoordIndex(0);
    faces.AddTexCoordIndex(-1);
    faces.SetSolid(false);
    faces.SetCreaseAngle(2.0);
    std::string bytes;
    faces.Archive(bytes);
    // The offsets follow from the sizes: three coordinates of 4 bytes lead from 156 to 168, one
    // texture coordinate to 172, and one index in each list to 176 and 180, which is also the
    // total.
    const std::string expected = "IxFS" + Be32(180) + Be32(156) + Be32(168) + Be32(172) +
                                 Be32(176) + Be32(180) + Zeros(128) + BeFloat(0.1f) +
                                 BeFloat(2.0f) + BeFloat(-3.0f) + BeFloat(0.5f) + Be32(0) +
                                 Be32(0xFFFFFFFF);
    EXPECT_EQ(bytes, expected);
    faces.UnArchive(bytes);
    // The flags are not written to the record, so reading puts back the defaults, true and 0.5,
    // even over the values this same object held.
    EXPECT_TRUE(faces.GetSolid());
    EXPECT_EQ(faces.GetCreaseAngle(), 0.5);
    // Coordinates are stored as floats, so 0.1 comes back as the nearest float and not as the
    // double that was put in.
    EXPECT_EQ(faces.GetCoordinates()[0], double(0.1f));
    vertex min, max;
    faces.GetMinMaxVertex(min, max);
    EXPECT_EQ(min.z, -3.0);
    EXPECT_EQ(max.y, 2.0);
}

TEST(IndexedFaceSet, AShortTotalLoadsOnlyValuesBeforeIt) {
    CIndexedFaceSet faces(nullptr);
    for (double v : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0})
        faces.AddCoordinatePoint(v);
    std::string bytes;
    faces.Archive(bytes);
    // Bytes 4 to 7 hold the total length. Ending it 8 bytes after the head leaves room for two
    // floats, and the other four are not loaded although the bytes are still there.
    bytes.replace(4, 4, Be32(156 + 8));
    faces.UnArchive(bytes);
    EXPECT_EQ(faces.GetCoordinates().size(), 2u);
}

TEST(IndexedFaceSet, CountsAndBounds) {
    CIndexedFaceSet faces(nullptr);
    // The list splits into 0 1 2, then 3 4 5 6, then 7 8. The nine indices count as vertices, but
    // the last group has no closing -1 and does not count as a face.
    for (SInt32 i : {0, 1, 2, -1, 3, 4, 5, 6, -1, 7, 8})
        faces.AddCoordIndex(i);
    SInt32 v = 0, f = 0;
    faces.Get3DInfo(v, f);
    EXPECT_EQ(v, 9);
    EXPECT_EQ(f, 2);
    CIndexedFaceSet copy(nullptr);
    CIndexedFaceSet source(nullptr);
    for (double value : {100000.0, 1.0, 1.0})
        source.AddCoordinatePoint(value);
    vertex min, max;
    source.GetMinMaxVertex(min, max);
    EXPECT_EQ(min.x, 0.0); // still at its start value
    copy.CopyCoordinatePoint(&source);
    copy.GetMinMaxVertex(min, max);
    EXPECT_EQ(max.y, 0.0);
}

TEST(PixelTexture, PartsAreLaidOutInOrderAfterTheHead) {
    CPixelTexture texture(nullptr);
    texture.SetCol(2);
    texture.SetRow(2);
    texture.SetPixelColorNum(3);
    *texture.GetPixelsJPEGData() = "JJ";
    *texture.GetPixelsPICTData() = "PPP";
    *texture.GetPixelsPNGData() = "NNNN";
    std::string bytes;
    texture.Archive(bytes);
    // The parts follow one another from byte 156: two bytes of JPEG, PICT at 158, PNG at 161, the
    // end at 165. Raw pixels are missing, so both their offset and their length are 0.
    const std::string expected = "PxTx" + Be32(165) + Be32(2) + Be32(2) + Be32(3) + Be32(156) +
                                 Be32(2) + Be32(158) + Be32(3) + Be32(0) + Be32(0) + Be32(161) +
                                 Be32(4) + Zeros(104) + "JJPPPNNNN";
    EXPECT_EQ(bytes, expected);
    CPixelTexture read(nullptr);
    read.UnArchive(bytes);
    EXPECT_EQ(read.GetPICT(), "PPP");
    EXPECT_EQ(read.GetPNG(), "NNNN");
    EXPECT_EQ(read.GetPixels(), nullptr); // nothing decodable: no stand-in pixels
    std::string again;
    // The bytes that could not be decoded are kept as they were, so archiving again gives the same
    // record.
    read.Archive(again);
    EXPECT_EQ(again, bytes);
}

TEST(PixelTexture, RawPixelsAreTakenOnlyWhenTheyFitTheImage) {
    const std::string raw = "abcdefghijkl"; // 2 x 2 x 3
    // Varies just the three fields under test. The raw block sits at 156 and has 12 bytes, so an
    // honest record has a length of 168.
    auto record = [&](SInt32 width, UInt32 rawLength, UInt32 length) {
        return "PxTx" + Be32(length) + Be32(UInt32(width)) + Be32(2) + Be32(3) + Zeros(16) +
               Be32(156) + Be32(rawLength) + Zeros(8) + Zeros(104) + raw;
    };
    CPixelTexture good(nullptr);
    good.UnArchive(record(2, 12, 168));
    ASSERT_NE(good.GetPixels(), nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(good.GetPixels()), 12), raw);
    EXPECT_TRUE(good.HasImagePixels());
    // In turn: three columns would need 18 bytes, a total of 160 cuts the block off, 11 bytes are
    // one too few, 5000 columns need 30000, and a negative width has no size.
    for (const std::string& bad : {record(3, 12, 168), record(2, 12, 160), record(2, 11, 168),
                                   record(5000, 12, 168), record(-2, 12, 168)}) {
        CPixelTexture texture(nullptr);
        texture.UnArchive(bad);
        EXPECT_EQ(texture.GetPixels(), nullptr);
    }
}

TEST(PixelTexture, OnlySetPixelsCountAsAnImage) {
    CPixelTexture texture(nullptr);
    texture.SetCol(2);
    texture.SetRow(1);
    texture.SetPixelColorNum(4);
    // Allocating the pixels is not enough to make an image; one of them has to be set.
    texture.allocPixelsPlaneData();
    EXPECT_FALSE(texture.HasImagePixels());
    const UInt8 red[4] = {255, 0, 0, 255};
    texture.SetPixelColor(1, red);
    // Two columns by one row give the indices 0 and 1, so index 2 is ignored and does not write
    // past the buffer.
    texture.SetPixelColor(2, red); // outside
    EXPECT_TRUE(texture.HasImagePixels());
    texture.SetCol(9); // ignored once there are pixels
    EXPECT_EQ(texture.GetCol(), 2);
    EXPECT_EQ(texture.GetPixels()[4], 255);
    EXPECT_EQ(texture.GetPixels()[5], 0);
    // The plane data is a head of 32 bytes followed by 2 * 1 * 4 bytes of pixels.
    EXPECT_EQ(texture.GetPlaneData().size(), 32u + 8u);
}

TEST(PixelTexture, KeyColourAlpha) {
    // A key of 0 stands for a brightness rule instead of a colour: grey 200 becomes transparent
    // and grey 190 stays opaque.
    EXPECT_EQ(CPixelTexture::createPixelAlpha(200, 200, 200, 0), 0);
    EXPECT_EQ(CPixelTexture::createPixelAlpha(190, 190, 190, 0), 255);
    EXPECT_EQ(CPixelTexture::createPixelAlpha(255, 0, 0, 0xFF000000), 0);
    // A key other than 0 has to match exactly; a single step in blue keeps the pixel opaque.
    EXPECT_EQ(CPixelTexture::createPixelAlpha(255, 0, 1, 0xFF000000), 255);
    // The 16-bit channels are scaled to 0..255 and cut off: 32768 * 255 / 65535 is 127.5, hence
    // 7F. Taking the high byte instead would give 80.
    EXPECT_EQ(CPixelTexture::RGBColor2CPixelTextureColor({65535, 0, 32768}), 0xFF007F00u);
}

TEST(PixelTexture, PlaneDataNeedsExactSizes) {
    const char pixels[12] = {};
    EXPECT_EQ(CPixelTexture::CreatePixelsPlaneData(pixels, 12, 2, 2, 3).size(), 44u);
    // The length must equal columns * rows * components, here 12. One byte less gives an empty
    // block, and so does a null pointer.
    EXPECT_TRUE(CPixelTexture::CreatePixelsPlaneData(pixels, 11, 2, 2, 3).empty());
    EXPECT_TRUE(CPixelTexture::CreatePixelsPlaneData(nullptr, 12, 2, 2, 3).empty());
    const auto block = CPixelTexture::CreatePixelsPlaneData(pixels, 12, 2, 2, 3);
    EXPECT_EQ(std::string(block.begin(), block.begin() + 4), "TxIm");
    EXPECT_EQ(WordAt(std::string(block.begin(), block.end()), 4), 44u);
}

TEST(PixelTexture, CopiesHoldEveryFormAndClearedOrReusedTexturesNone) {
    CPixelTexture a(nullptr), b(nullptr);
    for (CPixelTexture* t : {&a, &b}) {
        t->SetCol(1);
        t->SetRow(1);
        t->SetPixelColorNum(3);
    }
    *a.GetPixelsPICTData() = "pict";
    *a.GetPixelsJPEGData() = "jpeg";
    *a.GetPixelsPNGData() = "png";
    *b.GetPixelsPNGData() = "old";
    // The copy replaces what the target held, so the "old" PNG is gone.
    b.CopyTexture(&a);
    EXPECT_EQ(b.GetPICT(), "pict");
    EXPECT_EQ(b.GetJPEG(), "jpeg");
    EXPECT_EQ(b.GetPNG(), "png");
    std::string source, copy;
    a.Archive(source);
    b.Archive(copy);
    EXPECT_EQ(copy, source);
    EXPECT_TRUE(CPixelTexture::IsSameImage(&a, &b));
    b.SetCol(2);
    EXPECT_FALSE(CPixelTexture::IsSameImage(&a, nullptr));

    a.Clear();
    EXPECT_FALSE(a.HasImageBytes());
    // A texture read again holds only what the new record holds.
    CPixelTexture onlyJpeg(nullptr);
    onlyJpeg.SetCol(1);
    onlyJpeg.SetRow(1);
    onlyJpeg.SetPixelColorNum(3);
    *onlyJpeg.GetPixelsJPEGData() = "JJ";
    std::string record;
    onlyJpeg.Archive(record);
    // This texture held a PICT, a JPEG and a PNG from the copy. Forms the new record lacks must be
    // emptied, or the old image would live on beside the new one.
    b.UnArchive(record);
    EXPECT_EQ(b.GetJPEG(), "JJ");
    EXPECT_TRUE(b.GetPNG().empty());
    EXPECT_TRUE(b.GetPICT().empty());
}

TEST(DXFFaces, RoundTripRoundsToFloatsAndDropsAnIncompleteFace) {
    CDXF_3DFACE faces(nullptr);
    CDXF_3DFACE::C3DFACE face;
    face.color = 5;
    face.corners = {{0.1, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    faces.AddC3DFACE(face);
    std::string bytes;
    faces.Archive(bytes);
    // A face is its colour and corner count in two bytes each, then three floats per corner: 4 + 3
    // * 12 = 40 bytes, following a head of 140.
    const std::string body = Be16(5) + Be16(3) + BeFloat(0.1f) + Zeros(8) + BeFloat(1.0f) +
                             Zeros(8) + BeFloat(1.0f) + BeFloat(1.0f) + Zeros(4);
    EXPECT_EQ(bytes, "Dx3D" + Be32(140 + 40) + Be32(140) + Zeros(128) + body);
    bytes += Be16(1) + Be16(4) + Zeros(12); // announces 4 corners, holds 1
    CDXF_3DFACE read(nullptr);
    read.UnArchive(bytes);
    ASSERT_EQ(read.GetFaces().size(), 1u);
    // The corner went through a float on its way, so it equals 0.1f and not 0.1.
    EXPECT_EQ(read.GetFaces()[0].corners[0].x, double(0.1f));
    SInt32 v = 0, f = 0;
    read.Get3DInfo(v, f);
    EXPECT_EQ(v, 3);
    vertex min, max;
    CDXF_3DFACE(nullptr).GetMinMaxVertex(min, max);
    EXPECT_EQ(max.x, 0.0);
}

} // namespace

namespace {

// A 2 x 2 texture of grey 200 (top) and red (bottom) pixels, set one by one.
void FillTwoByTwo(CPixelTexture& texture, SInt32 components) {
    // The size and component count have to come before the first SetPixelColor, because a size set
    // once there are pixels is ignored.
    texture.SetCol(2);
    texture.SetRow(2);
    texture.SetPixelColorNum(components);
    const UInt8 grey[4] = {200, 200, 200, 255};
    const UInt8 red[4] = {255, 0, 0, 255};
    for (SInt32 i = 0; i < 4; ++i)
        texture.SetPixelColor(i, i < 2 ? grey : red);
}

TEST(PixelTexture, SetPixelsArchiveAsPngAndDecodeBack) {
    CPixelTexture texture(nullptr);
    FillTwoByTwo(texture, 3);
    std::string bytes;
    texture.Archive(bytes);
    ASSERT_GT(bytes.size(), 156u);
    EXPECT_EQ(WordAt(bytes, 20), 0u); // no JPEG
    EXPECT_EQ(WordAt(bytes, 28), 0u); // no PICT
    // The words at 44 and 48 are the offset and length of the PNG. As the one part stored, it
    // starts right after the head and runs to the end of the record.
    EXPECT_EQ(WordAt(bytes, 44), 156u);
    EXPECT_EQ(WordAt(bytes, 48), bytes.size() - 156);
    // A PNG file starts with a byte that is not a letter, so the readable part of its signature
    // begins at 157.
    EXPECT_EQ(bytes.substr(157, 3), "PNG");
    CPixelTexture read(nullptr);
    read.UnArchive(bytes);
    ASSERT_NE(read.GetPixels(), nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read.GetPixels()), 12),
              std::string(reinterpret_cast<const char*>(texture.GetPixels()), 12));
}

TEST(PixelTexture, DecodingAppliesTheTreesKeyColour) {
    CPixelTexture source(nullptr);
    FillTwoByTwo(source, 4);
    std::string bytes;
    source.Archive(bytes);
    C3DObject root(nullptr);
    root.SetRootTextureBlend(true); // key colour 0: bright pixels go transparent
    // The texture is built on a child node, so the key must be found through the tree. It is set
    // before UnArchive because decoding is what applies it.
    CPixelTexture read(root.CreateChilde());
    read.UnArchive(bytes);
    ASSERT_NE(read.GetPixels(), nullptr);
    // With four components, byte 3 is the alpha of the first pixel and byte 15 that of the fourth.
    // Both were stored as 255, so the 0 comes from the key.
    EXPECT_EQ(read.GetPixels()[3], 0);    // grey 200
    EXPECT_EQ(read.GetPixels()[15], 255); // red
}

TEST(PixelTexture, APngOfAnotherSizeGivesNoPixels) {
    CPixelTexture source(nullptr);
    FillTwoByTwo(source, 3);
    std::string bytes;
    source.Archive(bytes);
    // Bytes 8 to 11 hold the column count. The PNG itself still says 2 x 2, and the mismatch means
    // that no pixels are taken from it.
    bytes.replace(8, 4, Be32(3)); // the record claims 3 x 2
    CPixelTexture read(nullptr);
    read.UnArchive(bytes);
    EXPECT_EQ(read.GetPixels(), nullptr);
    EXPECT_FALSE(read.GetPNG().empty()); // the bytes stay
}

} // namespace
