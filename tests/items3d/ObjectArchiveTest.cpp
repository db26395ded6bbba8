// The 3D object archive: its exact frame, round trips of every record kind, old and new
// versions, and what a damaged archive leaves.
#include "items3d/C3DObject.h"
#include "items3d/CDXF_3DFACE.h"
#include "items3d/CIndexedFaceSet.h"
#include "items3d/CPixelTexture.h"
#include "items3d/CPrimitive.h"
#include "tests/items3d/ItemTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace itemtest;

// A node header written field by field.
std::string Header(UInt32 version, UInt32 total, const UInt32 (&offsets)[6]) {
    // The sizes add up to 528: 16 bytes here, 14 doubles (112) up to 128, two words and 248 zeros
    // up to 384, six offsets up to 408, then 120 zeros.
    std::string h = "3DOj" + Be32(total) + Be32(version) + Zeros(4);
    // In order: translation, rotation axis, scale, rotation angle and the four diffuse colour
    // values.
    for (double v : {0.5, 1.0, 2.0, 0.0, 1.0, 0.0, 3.0, 3.0, 3.0, 45.0, 0.1, 0.2, 0.3, 0.4})
        h += BeDouble(v);
    h += Be32(0x11) + Be32(0x22334400) + Zeros(248);
    // Offsets count from the start of the node, header included, so the first section can begin at
    // 528 at the earliest.
    for (UInt32 o : offsets)
        h += Be32(o);
    return h + Zeros(120);
}

TEST(ObjectArchive, AnEmptyNodeIs528BytesWithEveryOffsetAt528) {
    C3DObject node(nullptr);
    std::string bytes;
    node.Archive(bytes);
    // Stops the test on a wrong size, because the reads below do not check bounds.
    ASSERT_EQ(bytes.size(), 528u);
    EXPECT_EQ(bytes.substr(0, 4), "3DOj");
    EXPECT_EQ(WordAt(bytes, 4), 528u);
    EXPECT_EQ(WordAt(bytes, 8), 0x00010001u);
    // An offset equal to the total length marks an empty section; here all six are.
    for (std::size_t at = 384; at < 408; at += 4)
        EXPECT_EQ(WordAt(bytes, at), 528u);
    // The scale starts at 64, after 16 bytes of frame and two vertices of 24 bytes each; its
    // default is 1 on each axis.
    EXPECT_EQ(bytes.substr(64, 24), BeDouble(1.0) + BeDouble(1.0) + BeDouble(1.0));
}

TEST(ObjectArchive, AHeaderBuiltByHandReadsAndWritesBackExactly) {
    const std::string bytes = Header(0x00010001, 528, {528, 528, 528, 528, 528, 528});
    C3DObject node(nullptr);
    node.UnArchive(bytes);
    vertex v;
    node.GetTranslation(v);
    EXPECT_EQ(v.x, 0.5);
    node.GetScale(v);
    EXPECT_EQ(v.z, 3.0);
    EXPECT_EQ(node.GetRotationAngle(), 45.0);
    EXPECT_EQ(node.GetDiffuseColor(3), 0.4);
    EXPECT_TRUE(node.GetObjectInfoFlg(0x10));
    EXPECT_EQ(node.GetRootTextureBlendColor(), 0x22334400u);
    std::string again;
    node.Archive(again);
    // The whole string is compared, so the zero-filled stretches must be written back as zeros
    // too.
    EXPECT_EQ(again, bytes);
}

TEST(ObjectArchive, ATreeWithEveryRecordKindRoundTripsByteForByte) {
    std::unique_ptr<C3DObject> tree(MakeRichTree());
    std::string first;
    tree->Archive(first);
    C3DObject copy(nullptr);
    copy.UnArchive(first);
    std::string second;
    copy.Archive(second);
    // Comparing two archives covers each archived field at once; the checks below add what equal
    // bytes cannot show about the tree that was read.
    EXPECT_EQ(first, second);

    // Textures are renumbered in archive order; the model record is kept as it stood.
    const C3DObject* readSecond = std::next(copy.GetChildren().begin())->second;
    ASSERT_EQ(readSecond->GetTextures().size(), 2u);
    EXPECT_EQ(readSecond->GetTextures().begin()->first, 0u);
    // This texture was filed under 7 in the source tree and is now the second, under 1.
    EXPECT_EQ(readSecond->GetCPixelTexture(1)->GetJPEG(), "jpeg-bytes-two");
    const C3DObject* readThird = readSecond->GetChildren().begin()->second;
    EXPECT_EQ(readThird->GetModelRecord().size(), 308u);
    ASSERT_NE(readThird->GetCDXF_3DFACE(), nullptr);
    EXPECT_EQ(readThird->GetCDXF_3DFACE()->GetFaces().size(), 1u);
    SInt32 v1 = 0, f1 = 0, v2 = 0, f2 = 0;
    tree->Get3DInfo(v1, f1);
    copy.Get3DInfo(v2, f2);
    EXPECT_EQ(v1, v2);
    EXPECT_EQ(f1, f2);
}

TEST(ObjectArchive, NamesAndRootColourAreNotArchived) {
    C3DObject node(nullptr);
    node.SetC3DObjectDefineName("defined");
    node.SetC3DObjectAliasName("alias");
    std::string bytes;
    node.Archive(bytes);
    C3DObject copy(nullptr);
    // Set before reading, so the check below shows that UnArchive leaves the root colour as it
    // was.
    copy.SetRootColor({1, 2, 3});
    copy.UnArchive(bytes);
    EXPECT_TRUE(copy.GetC3DObjectDefineName().empty());
    EXPECT_TRUE(copy.GetC3DObjectAliasName().empty());
    RGBColor color;
    EXPECT_TRUE(copy.GetRootColor(color));
    EXPECT_EQ(color.blue, 3);
}

TEST(ObjectArchive, VersionsDecideWhatIsRead) {
    struct Case {
        UInt32 version;
        bool read;
    };
    // One version above the current one, the current one, and one just below 0x00010000.
    for (const Case& c : {Case{0x00010002, false}, Case{0x00010001, true}, Case{0x0000FFFF, true}}) {
        C3DObject node(nullptr);
        // The 9s show whether the node was touched: a refused version leaves them in place.
        node.SetTranslation({9, 9, 9});
        node.UnArchive(Header(c.version, 528, {528, 528, 528, 528, 528, 528}));
        vertex v;
        node.GetTranslation(v);
        if (!c.read) {
            EXPECT_EQ(v.x, 9.0) << c.version;
            continue;
        }
        // Below the old version a node is cleared to the defaults with a zero colour.
        const bool old = c.version < 0x00010000;
        EXPECT_EQ(v.x, old ? 0.0 : 0.5) << c.version;
        EXPECT_EQ(node.GetDiffuseColor(0), old ? 0.0 : 0.1) << c.version;
    }
}

TEST(ObjectArchive, TheOlderHeaderIsConverted) {
    // This layout has no spare word after the version, no scale and one offset fewer. It takes 12
    // + 88 + 20 = 120 bytes, padded to the same 528.
    std::string old = "3DOj" + Be32(528) + Be32(0x00010000);
    for (double v : {1.0, 2.0, 3.0, 0.0, 0.0, 1.0, 30.0, 0.25, 0.5, 0.75, 1.0})
        old += BeDouble(v);
    for (int i = 0; i < 5; ++i)
        old += Be32(528);
    old += Zeros(528 - old.size());
    C3DObject node(nullptr);
    node.UnArchive(old);
    vertex v;
    node.GetTranslation(v);
    EXPECT_EQ(v.z, 3.0);
    node.GetRotation(v);
    EXPECT_EQ(v.z, 1.0);
    node.GetScale(v);
    // With no scale in the old header, the converted node gets 1.
    EXPECT_EQ(v.x, 1.0);
    EXPECT_EQ(node.GetRotationAngle(), 30.0);
    EXPECT_EQ(node.GetDiffuseColor(2), 0.75);
    EXPECT_EQ(node.GetRootTextureBlendColor(), 0u);
    C3DObject shortOld(nullptr);
    shortOld.SetTranslation({7, 7, 7});
    // One byte short of a full header: the node is left untouched and keeps its 7s.
    shortOld.UnArchive(old.substr(0, 527));
    shortOld.GetTranslation(v);
    EXPECT_EQ(v.x, 7.0);
}

TEST(ObjectArchive, RecordsThatLieOrRunPastTheirSectionEndTheWalk) {
    PrimitiveParam box;
    CPrimitive::GetDefaultPrimitiveParam(CPrimitive::kBox, box);
    CPrimitive primitive(box);
    std::string prmv;
    primitive.Archive(prmv);
    // Two good primitives, then one whose length says 139, then a good one.
    std::string bad = prmv;
    // Bytes 4 to 7 of a record hold its length; only this word is changed.
    bad.replace(4, 4, Be32(139));
    const std::string section = prmv + prmv + bad + prmv;
    const UInt32 end = 528 + UInt32(section.size());
    // A section runs from its own offset to the next one, so the primitives lie between 528 and
    // end, and the other sections are empty.
    std::string bytes = Header(0x00010001, end, {528, 528, end, end, end, end}) + section;
    C3DObject node(nullptr);
    node.UnArchive(bytes);
    // The walk stops at the false length, so the good fourth record is not read either.
    EXPECT_EQ(node.GetPrimitives().size(), 2u);

    // A section offset past the bytes is cut to what is there.
    bytes = Header(0x00010001, 99999, {528, 528, 99999, 99999, 99999, 99999}) + prmv;
    C3DObject cut(nullptr);
    cut.UnArchive(bytes);
    EXPECT_EQ(cut.GetPrimitives().size(), 1u);
}

TEST(ObjectArchive, DeepNestingIsCutAtTheDepthBound) {
    // The innermost node, without children; each pass of the loop wraps the archive so far in one
    // more parent.
    std::string archive = Header(0x00010001, 528, {528, 528, 528, 528, 528, 528});
    for (int depth = 0; depth < 200; ++depth) {
        const UInt32 total = 528 + UInt32(archive.size());
        // Only the first section, the children, has a length: it runs from 528 to the total and
        // holds the previous archive.
        archive = Header(0x00010001, total, {528, total, total, total, total, total}) + archive;
    }
    C3DObject node(nullptr);
    node.UnArchive(archive);
    int levels = 0;
    for (const C3DObject* n = &node; !n->GetChildren().empty(); n = n->GetChildren().begin()->second)
        ++levels;
    // A full read would give 200 levels. The limits only ask that nesting works and is cut
    // somewhere, without fixing the depth.
    EXPECT_GT(levels, 10);
    EXPECT_LT(levels, 200);
}

} // namespace
