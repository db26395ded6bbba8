// Hostile input for the text model readers (DXF, RIB, VRML) under the sanitizers: mutated
// and cut files, hostile numbers, deep and wide nesting, unbalanced brackets, NUL bytes,
// endless tokens and self-naming nodes. Every read ends with a result code, the tree it
// leaves draws safely, a failed import leaves the node empty, and a read after a bad one
// equals a fresh one.
#include "items3d/C3DObject.h"
#include "items3d/CDXF_3DFACE.h"
#include "items3d/CRIB_Attribute.h"
#include "tests/items3d/TextImportSupport.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/GLTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using textimport::TextStream;
using Import = bool (C3DObject::*)(std::FILE*);

// Rounds for each format: the even ones mutate bytes and the odd ones replace a token, so each way
// gets 75.
constexpr int kRounds = 150;
// Besides the limits of 32-bit integers and values too large for a double, such as 1e400, the list
// holds an empty text that deletes the token, brackets that upset the nesting, and a quote that
// opens a string without closing it.
const char* const kHostileNumbers[] = {"0",     "-1",   "2147483647", "-2147483648", "4294967296",
                                       "1e400", "-1e400", "nan",      "inf",         "0x7fffffff",
                                       "99999999999999999999999", "", "[", "}", "\"", "#"};

// DXF is a run of line pairs, a group code and then its value. The seed has one face with a colour
// (code 62), one without, and a LINE that is not a face.
const std::string kDXF =
    "999\ncomment\n  0\nSECTION\n  2\nENTITIES\n"
    "  0\n3DFACE\n  5\n30\n  8\n0\n 62\n     1\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n0.0\n 31\n0.0\n"
    " 12\n1.0\n 22\n1.0\n 32\n0.0\n 13\n1.0\n 23\n1.0\n 33\n0.0\n"
    "  0\n3DFACE\n  8\nA layer\n 10\n-1\n 20\n-1\n 30\n0\n 11\n1\n 21\n-1\n 31\n0\n 12\n1\n 22\n1\n 32\n0\n"
    " 13\n-1\n 23\n1\n 33\n0\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n  0\nENDSEC\n  0\nEOF\n";
// The counts [3 4] split the index list into 0 1 2 and 0 1 2 3, a triangle and a quad over the
// same four points. The inner attribute block sets a colour of its own.
const std::string kRIB =
    "##RenderMan RIB\nDisplay \"a.tif\" \"file\" \"rgb\"\nWorldBegin\nAttributeBegin\n"
    "  Color [1 0 0]\n"
    "  PointsPolygons [3 4] [0 1 2 0 1 2 3] \"P\" [-1 -1 0 1 -1 0 1 1 0 -1 1 0] \"N\" [0 0 1 0 0 1 0 0 1 0 0 1]\n"
    "  AttributeBegin Color [0 0 1] GeneralPolygon [3] \"P\" [0 0 0 1 0 0 0 1 0] AttributeEnd\n"
    "AttributeEnd\nWorldEnd\n";
// The seed covers sharing as well as shapes: the second face set reuses the coordinates named C,
// and the last Transform contains an alias that names itself.
const std::string kVRML =
    "#VRML V2.0 utf8\n"
    "DEF T Transform { translation 1 2 3 rotation 0 1 0 1.5 scale 2 2 2 children [\n"
    "  Shape { appearance Appearance { material Material { diffuseColor 1 0 0 }\n"
    "    texture PixelTexture { image 2 1 3 0xFF0000 0x00FF00 } }\n"
    "    geometry IndexedFaceSet { coord DEF C Coordinate { point [ 0 0 0, 1 0 0, 1 1 0 ] }\n"
    "      coordIndex [ 0 1 2 -1 ] texCoord TextureCoordinate { point [ 0 0 1 0 1 1 ] }\n"
    "      texCoordIndex [ 0 1 2 -1 ] solid FALSE creaseAngle 0.5 } }\n"
    "  Shape { geometry IndexedFaceSet { coord USE C coordIndex [ 2 1 0 -1 ] } }\n"
    "  Shape { geometry Box { size 1 2 3 } } Shape { geometry Sphere { radius 2 } }\n"
    "  Shape { geometry Cylinder { radius 1 height 2 } }\n"
    "  Transform { DEF Self USE Self } ] }\n";

// The seed is held by reference, so the text constants must be defined above the table that binds
// to them. The reader is a pointer to member, which lets one test body serve all formats.
struct Format {
    const char* name;
    const std::string& seed;
    Import import;
    // Bytes a mutation keeps: the signature the format test needs.
    std::size_t signature;
};
// Tests pick formats by position, 0 for DXF, 1 for RIB and 2 for VRML, so the order must stay. The
// 16 is the length of the line "#VRML V2.0 utf8" with its line break.
const Format kFormats[] = {{"DXF", kDXF, &C3DObject::import_DXF, 0},
                           {"RIB", kRIB, &C3DObject::import_RIB, 0},
                           {"VRML", kVRML, &C3DObject::import_VRML, 16}};

// A copy of the text with one number or word replaced by a hostile one.
std::string ReplaceToken(const std::string& text, std::mt19937& random) {
    std::string out = text;
    // The random position may fall inside a word, in which case only its tail is replaced. The
    // text must not be empty, as the remainder would then divide by zero.
    std::size_t at = random() % out.size();
    // The cast is needed because std::isspace is undefined for negative char values. If only
    // blanks follow, the position ends at the end of the text and the replacement is appended.
    while (at < out.size() && std::isspace(static_cast<unsigned char>(out[at])))
        ++at;
    std::size_t end = at;
    while (end < out.size() && !std::isspace(static_cast<unsigned char>(out[end])))
        ++end;
    out.replace(at, end - at, kHostileNumbers[random() % std::size(kHostileNumbers)]);
    return out;
}

// Compares the node's archive with that of a newly made node. The RIB list is checked on its own,
// so the answer does not depend on the archive covering it.
bool IsEmpty(C3DObject& node) {
    std::string archive, fresh;
    node.Archive(archive);
    C3DObject empty;
    empty.Archive(fresh);
    return archive == fresh && node.GetCRIB_Attribute() == nullptr;
}

class TextImportFuzzTest : public GLTestFixture {
protected:
    // Imports the text; a failed import leaves the node empty. Then draws what was read.
    bool ImportAndDraw(const Format& format, const std::string& text, C3DObject& node) {
        auto file = TextStream(text);
        // The result may be either value for damaged text. The caller decides whether success is
        // required; this helper only ties failure to an empty node.
        const bool read = (node.*format.import)(file.get());
        if (!read) {
            // EXPECT lets the run go on, so a node left by a failed import is drawn and measured
            // too.
            EXPECT_TRUE(IsEmpty(node)) << format.name;
        }
        Draw(node);
        // And as the scene draws it (aliases included, one naming its own node).
        node.DrawGL(1.0, false, 1.0f, kDetailFull, false, false);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        SInt32 vertices = 0, faces = 0;
        // The counts and the box are not compared with anything. The calls make the code walk
        // whatever indices and numbers were read, so that the sanitizers can see a bad access.
        node.Get3DInfo(vertices, faces);
        vertex min, max;
        node.GetMinMaxVertex(min, max);
        return read;
    }
    // Draws the DXF and RIB lists of the tree both ways.
    void Draw(const C3DObject& node) {
        if (const CDXF_3DFACE* faces = node.GetCDXF_3DFACE()) {
            faces->DrawGL(1.0, false, kDetailFull, false, false);
            faces->DrawGL(2.0, true, kDetailFull, true, true);
        }
        if (const CRIB_Attribute* list = node.GetCRIB_Attribute()) {
            list->DrawGL(1.0, false, kDetailFull, false, false);
            list->DrawGL(0.5, false, kDetailFull, true, true);
        }
        for (const auto& child : node.GetChildren())
            Draw(*child.second);
        // Asked at every level of the recursion, so an error shows up close to the list that
        // raised it.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    // Requires the import to succeed and returns the archive, which serves as a fingerprint of the
    // tree that was read.
    std::string Archived(const Format& format, const std::string& text) {
        C3DObject node;
        EXPECT_TRUE(ImportAndDraw(format, text, node)) << format.name;
        std::string archive;
        node.Archive(archive);
        return archive;
    }
};

TEST_F(TextImportFuzzTest, MutatedAndCutFilesReadAndDrawSafely) {
    for (const Format& format : kFormats) {
        // Taken before any damaged text is read. If a reader kept state from a bad file, the same
        // seed would give a different archive after the rounds.
        const std::string fresh = Archived(format, format.seed);
        // Fixed seeds make a failing round repeatable, and creating both generators inside the
        // loop keeps each format independent of those before it.
        ByteMutator bytes(2026);
        std::mt19937 random(30);
        for (int round = 0; round < kRounds; ++round) {
            // Only the byte mutator spares the signature. A token replacement may hit the VRML
            // header, which is then a failed import that must leave the node empty.
            const std::string text = round % 2 == 0 ? bytes.Mutate(format.seed, format.signature)
                                                    : ReplaceToken(format.seed, random);
            C3DObject node;
            ImportAndDraw(format, text, node);
        }
        // A read after bad ones equals a fresh one.
        EXPECT_EQ(Archived(format, format.seed), fresh) << format.name;
    }
}

TEST_F(TextImportFuzzTest, NestingBracketsAndWidth) {
    const std::string vrml = "#VRML V2.0 utf8\n";
    const auto repeat = [](const std::string& piece, int count) {
        std::string text;
        text.reserve(piece.size() * std::size_t(count));
        for (int i = 0; i < count; ++i)
            text += piece;
        return text;
    };
    // The cases are matched nesting, nesting that is never closed, closing brackets with nothing
    // open before a valid node, and nested children fields. A reader that called itself for each
    // bracket would need up to 100000 stack frames.
    const std::string cases[] = {
        vrml + repeat("[ ", 100000) + "Shape { geometry Box { } }" + repeat("] ", 100000),
        vrml + repeat("{ ", 100000),
        vrml + repeat("] } ", 50000) + "Transform { children [ Shape { geometry Sphere { } } ] }",
        vrml + repeat("children [ ", 100000),
    };
    for (const std::string& text : cases) {
        C3DObject node;
        ImportAndDraw(kFormats[2], text, node);
    }
    C3DObject wide;
    // Width, unlike depth, must be read in full: the first child of the node is the Group, and all
    // 200000 shapes have to be below it.
    ASSERT_TRUE(ImportAndDraw(kFormats[2], vrml + "Group { children [ " +
                                                repeat("Shape { geometry Box { } } ", 200000) + "] }",
                              wide));
    EXPECT_EQ(wide.GetChildren().begin()->second->GetChildren().size(), 200000u);

    C3DObject rib;
    ImportAndDraw(kFormats[1], "WorldBegin " + repeat("AttributeBegin ", 100000) + "x", rib);
    // The second text goes into the node the first one used. Should this import fail,
    // ImportAndDraw expects the remains of the first to be gone as well.
    ImportAndDraw(kFormats[1], "WorldBegin " + repeat("AttributeEnd ", 100000) + repeat("[ ", 100000) + "x", rib);
}

TEST_F(TextImportFuzzTest, NulBytesAndEndlessTokens) {
    // One word of 8 MiB, far longer than a fixed token buffer would hold.
    const std::string endless(8 * 1024 * 1024, 'x');
    for (const Format& format : kFormats) {
        std::string withNul = format.seed;
        // Every seventh byte after the signature becomes NUL, so words, numbers and line ends are
        // all cut. A reader that treats lines as C strings sees them end early.
        for (std::size_t at = format.signature; at < withNul.size(); at += 7)
            withNul[at] = '\0';
        C3DObject node;
        ImportAndDraw(format, withNul, node);
        const std::string head = format.seed.substr(0, format.seed.size() / 2);
        // The seed is cut at its middle and the long word is glued to whatever stood there, then
        // the rest follows after a space, so the reader has to find its way back.
        ImportAndDraw(format, head + endless + " " + format.seed.substr(head.size()), node);
        ImportAndDraw(format, head + std::string(1024 * 1024, '\n'), node);
    }
}

TEST_F(TextImportFuzzTest, HostileCountsAndIndicesDraw) {
    C3DObject node;
    // The indices sit at the edge of overflow when multiplied by three: 715827882 * 3 = 2147483646
    // still fits a signed 32-bit integer, while 715827883 * 3 = 2147483649 does not.
    ASSERT_TRUE(ImportAndDraw(kFormats[1],
                              "WorldBegin AttributeBegin Color [1 1 1]\n"
                              "PointsPolygons [2147483647 -2147483648 3 99999999999] "
                              "[2147483647 -2147483648 0 1 2 715827882 715827883] "
                              "\"P\" [0 0 0 1 0 0 0 1 0] \"N\" [1e400 nan 0]\n"
                              "GeneralPolygon [2147483647 2147483647 2147483647] \"P\" [0 0 0 1 1]\n"
                              "AttributeEnd WorldEnd x",
                              node));
    ASSERT_TRUE(ImportAndDraw(kFormats[0],
                              "  0\nSECTION\n  0\n3DFACE\n 62\n-2147483648\n" +
                                  [] {
                                      std::string corners;
                                      // Gives a single face 40000 corners instead of the usual
                                      // four; i % 6 keeps x between 0 and 5.
                                      for (int i = 0; i < 40000; ++i)
                                          corners += " 10\n" + std::to_string(i % 6) + "\n 30\n0\n";
                                      return corners;
                                  }() + "  0\nEOF\n",
                              node));
    SInt32 vertices = 0, faces = 0;
    node.GetCDXF_3DFACE()->Get3DInfo(vertices, faces);
    EXPECT_EQ(faces, 1);
    // The count stops at 32767, the largest signed 16-bit value. Plain narrowing would turn 40000
    // into 40000 - 65536 = -25536.
    EXPECT_EQ(vertices, 32767);
    std::string archive;
    node.Archive(archive);
    C3DObject back;
    // The limit must also hold after a round trip through the archive, where the counts are read
    // back from stored data.
    back.UnArchive(archive);
    back.GetCDXF_3DFACE()->Get3DInfo(vertices, faces);
    EXPECT_EQ(vertices, 32767);
}

TEST_F(TextImportFuzzTest, PixelTexturesOfAnySizeSaveAsTheyRead) {
    // Every image head of up to three hostile sizes, with one pixel after it.
    const char* const values[] = {"2", "1", "0", "-1", "4097", "2147483647", "99999999999", "x"};
    // Signed because std::count returns a signed difference, which keeps the comparison below free
    // of mixed signs.
    constexpr std::ptrdiff_t kSizes = 3;
    std::vector<std::string> heads = {""};
    // The list grows while it is walked, so it is indexed and not iterated: push_back may move its
    // storage. Each size brings one space, so the spaces tell how many sizes a head has. That
    // gives 1 + 8 + 64 + 512 = 585 heads.
    for (std::size_t at = 0; at < heads.size(); ++at)
        if (std::count(heads[at].begin(), heads[at].end(), ' ') < kSizes)
            for (const char* value : values)
                heads.push_back(heads[at] + " " + value);
    for (const std::string& head : heads) {
        C3DObject node;
        ASSERT_TRUE(ImportAndDraw(kFormats[2],
                                  "#VRML V2.0 utf8\nShape { texture PixelTexture { image" + head +
                                      " 0xFF0000 } }\n",
                                  node))
            << head;
        // The first archive is compared with one made after loading it. Odd sizes may be adjusted
        // on reading, but from then on saving and loading must change nothing.
        std::string saved, again;
        node.Archive(saved);
        C3DObject loaded;
        EXPECT_TRUE(loaded.UnArchive(saved)) << head;
        loaded.Archive(again);
        EXPECT_EQ(again, saved) << head;
    }
}

} // namespace
