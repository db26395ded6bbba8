// The DXF reader: the format test, faces read as groups of code and value (layer 0, layer
// names with spaces, handles that look like codes), colours, results, and the faces'
// drawing, box mesh and archive.
#include "geometry/vertex.h"
#include "items3d/C3DObject.h"
#include "items3d/CDXF_3DFACE.h"
#include "items3d/CPolygonMesh.h"
#include "items3d/import/CDXF.h"
#include "items3d/import/ImportProgress.h"
#include "tests/items3d/TextImportSupport.h"
#include "tests/support/GLTestFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using textimport::TextStream;

// A 3DFACE entity as DXF writers lay it out (codes right-aligned in three columns).
std::string Face(const std::vector<vertex>& corners, int color = -1, const std::string& layer = "0",
                 const std::string& handle = "30") {
    std::ostringstream out;
    out << "  0\n3DFACE\n  5\n" << handle << "\n  8\n" << layer << "\n";
    // A negative colour leaves group 62 out, so the reader has to fall back on its default colour.
    if (color >= 0) out << " 62\n" << color << "\n";
    // Corner i gets codes 10 + i, 20 + i and 30 + i for x, y and z: corner 3 is written as 13, 23
    // and 33. The index is appended as text, so this works for up to ten corners.
    for (std::size_t i = 0; i < corners.size(); ++i)
        out << " 1" << i << "\n" << corners[i].x << "\n 2" << i << "\n" << corners[i].y << "\n 3" << i
            << "\n" << corners[i].z << "\n";
    return out.str();
}

// Passing an empty end gives a file that stops without its EOF group.
std::string Document(const std::string& entities, const std::string& end = "  0\nEOF\n") {
    return "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n" + end;
}

// Returns the reader's result, as the tests below use it: 0 for a file read up to its EOF group,
// -1 for a null argument or a read already running, -2 for a file that ends early, -3 for one that
// fails the format test.
SInt32 Read(const std::string& text, C3DObject& node) {
    auto file = TextStream(text);
    return CDXF::DXFReadFile(file.get(), &node);
}

const std::vector<vertex> kTriangle = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

TEST(DXFReaderTest, FormatTestTakesTheFirstGroupAfterComments) {
    // Code and value may share a line, lines may end in CR LF, and comments under code 999 are
    // skipped in front of the first group. That group then has to be code 0 with SECTION: the
    // right value under code 2 is refused.
    const struct {
        const char* text;
        SInt32 result;
    } cases[] = {
        {"  0\nSECTION\n", 0},
        {"0 SECTION\n", 0},
        {"999\nmade by hand\n999\nand checked\n  0\r\nSECTION\r\n", 0},
        {"  0\nHEADER\n", -3},
        {"SECTION\n", -3},
        {"  2\nSECTION\n", -3},
        {"", -3},
        {"AutoCAD Binary DXF\r\n\x1a", -3},
    };
    for (const auto& c : cases) {
        auto file = TextStream(c.text);
        EXPECT_EQ(CDXF::DXFCheck(file.get()), c.result) << c.text;
        C3DObject node;
        // The accepted texts stop after SECTION, so the full read gets past the format test and
        // then ends early with -2.
        EXPECT_EQ(Read(c.text, node), c.result == 0 ? -2 : -3) << c.text;
    }
    C3DObject node;
    EXPECT_EQ(CDXF::DXFReadFile(nullptr, &node), -1);
    auto file = TextStream(Document(""));
    EXPECT_EQ(CDXF::DXFReadFile(file.get(), nullptr), -1);
}

TEST(DXFReaderTest, FacesAreReadAsGroupsOfCodeAndValue) {
    C3DObject node;
    // Layer 0, a handle that reads like a z code, a layer named with spaces and with "0",
    // a value "3DFACE" and a face right after a face.
    const std::string entities = Face(kTriangle, 1, "0", "30") + Face(kTriangle, -1, "My Layer 62", "62") +
                                 "  0\nTEXT\n  8\n0\n  1\n3DFACE\n" +
                                 Face({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 5}}, 300, "0", "10");
    EXPECT_EQ(Read(Document(entities), node), 0);
    const CDXF_3DFACE* faces = node.GetCDXF_3DFACE();
    ASSERT_NE(faces, nullptr);
    // Three, not four: the "3DFACE" in the TEXT entity is the value of a code 1 group and starts
    // no face.
    ASSERT_EQ(faces->GetFaces().size(), 3u);
    EXPECT_EQ(faces->GetFaces()[0].color, 1);
    // This face has no colour group. The 62 in its layer name and in its handle are values and
    // must not be taken for one.
    EXPECT_EQ(faces->GetFaces()[1].color, CDXF_3DFACE::kDefaultColor);
    // The reader stores an index outside the table as it is; it is turned into a colour only when
    // drawn.
    EXPECT_EQ(faces->GetFaces()[2].color, 300);
    // Both faces were written from the same corners, so any difference would come from a layer or
    // handle mistaken for a coordinate.
    for (int i = 0; i < 2; ++i) {
        const auto corners = faces->GetFaces()[i].corners;
        ASSERT_EQ(corners.size(), 3u);
        EXPECT_DOUBLE_EQ(corners[1].x, 1.0);
        EXPECT_DOUBLE_EQ(corners[2].y, 1.0);
    }
    EXPECT_EQ(faces->GetFaces()[2].corners.size(), 4u);
    EXPECT_DOUBLE_EQ(faces->GetFaces()[2].corners[3].z, 5.0);
    SInt32 vertices = 0, count = 0;
    faces->Get3DInfo(vertices, count);
    // Corners are added up per face without merging shared ones: 3 + 3 + 4.
    EXPECT_EQ(vertices, 10);
    EXPECT_EQ(count, 3);
    vertex min, max;
    node.GetMinMaxVertex(min, max);
    EXPECT_DOUBLE_EQ(max.x, 2.0);
    EXPECT_DOUBLE_EQ(max.z, 5.0);
}

TEST(DXFReaderTest, ResultsAndImports) {
    C3DObject node;
    // The end of the file without EOF group, and a face cut short, both end with -2.
    EXPECT_EQ(Read(Document(Face(kTriangle), ""), node), -2);
    // The face completed before the file broke off is kept, although the result is -2.
    EXPECT_EQ(node.GetCDXF_3DFACE()->GetFaces().size(), 1u);
    EXPECT_EQ(Read("  0\nSECTION\n  0\n3DFACE\n 10\n1\n", node), -2);
    // The unfinished face is dropped, and so is the face of the read before: a new read replaces
    // what the node held.
    EXPECT_TRUE(node.GetCDXF_3DFACE()->GetFaces().empty());
    // Numbers are read in the C locale; what is no finite number reads 0.
    EXPECT_EQ(Read(Document("  0\n3DFACE\n 10\n1e400\n 20\n0\n 30\n0\n  0\n3DFACE\n 10\nnan\n 20\n+2.5e1\n 30\n1,5\n"), node), 0);
    const auto& faces = node.GetCDXF_3DFACE()->GetFaces();
    ASSERT_EQ(faces.size(), 2u);
    // The x was "nan" and the z "1,5", both read as 0: a comma is no decimal point, and the token
    // is not cut to 1. A leading plus and an exponent are fine, so "+2.5e1" is 25.
    EXPECT_EQ(faces[1].corners[0].x, 0.0);
    EXPECT_EQ(faces[1].corners[0].y, 25.0);
    EXPECT_EQ(faces[1].corners[0].z, 0.0);

    auto good = TextStream(Document(Face(kTriangle)));
    EXPECT_TRUE(node.import_DXF(good.get()));
    EXPECT_EQ(node.GetCDXF_3DFACE()->GetFaces().size(), 1u);
    auto bad = TextStream("not a dxf\n");
    EXPECT_FALSE(node.import_DXF(bad.get()));
    // A failed import leaves the node without a face object, not with the faces of the import
    // before.
    EXPECT_EQ(node.GetCDXF_3DFACE(), nullptr);
}

// What the progress callback saw, and what a read started from inside it gave.
struct ProgressLog {
    // The callback is a plain function pointer without user data, so the log has to be static.
    // nested starts at 0, the result of a successful read, so that only a refusal can turn it into
    // -1.
    SInt32 calls = 0, last = -1, total = -1, nested = 0;
    static ProgressLog sLog;
    static void Proc(SInt32 done, SInt32 total) {
        ++sLog.calls;
        sLog.last = done;
        sLog.total = total;
        // The text read here is a complete, valid document: a refusal can only come from the read
        // that is still running. As the inner read is refused, it does not call back into this
        // function without end.
        auto file = TextStream(Document(Face(kTriangle)));
        C3DObject other;
        sLog.nested = CDXF::DXFReadFile(file.get(), &other);
    }
};
// Defined outside because the type is still incomplete inside its own body.
ProgressLog ProgressLog::sLog;

TEST(DXFReaderTest, ProgressIsReportedAndAReadInsideItIsRefused) {
    const std::string text = Document(Face(kTriangle) + Face(kTriangle, 3));
    import_progress::SetProgressProc(&ProgressLog::Proc);
    C3DObject node;
    EXPECT_EQ(Read(text, node), 0);
    // Taken out again before the checks, so reads in later tests do not call it.
    import_progress::SetProgressProc(nullptr);
    EXPECT_GT(ProgressLog::sLog.calls, 10);
    EXPECT_EQ(ProgressLog::sLog.total, SInt32(text.size()));
    // The last call has to report the whole length, so that a progress bar reaches its end.
    EXPECT_EQ(ProgressLog::sLog.last, SInt32(text.size()));
    EXPECT_EQ(ProgressLog::sLog.nested, -1);
    // The refused inner read must not have disturbed the faces of the outer one.
    EXPECT_EQ(node.GetCDXF_3DFACE()->GetFaces().size(), 2u);
}

TEST(DXFReaderTest, ColourIndexTable) {
    // Indices from 0 to 255 are in the table; 300 and -1 lie outside it and give white.
    const struct {
        SInt32 index;
        UInt8 red, green, blue;
    } cases[] = {{0, 0, 0, 0},         {1, 255, 0, 0},       {2, 255, 255, 0},     {5, 0, 0, 255},
                 {7, 255, 255, 255},   {8, 65, 65, 65},      {9, 128, 128, 128},   {10, 255, 0, 0},
                 {11, 255, 170, 170},  {250, 51, 51, 51},    {252, 105, 105, 105}, {254, 190, 190, 190},
                 {255, 255, 255, 255}, {300, 255, 255, 255}, {-1, 255, 255, 255}};
    for (const auto& c : cases) {
        RGBColor color;
        CDXF::DXFColorNumber(c.index, color);
        // An eight-bit value becomes the high byte of a 16-bit channel with the low byte full: 65
        // gives 65 * 256 + 255 = 16895 and 255 gives 65535. A value of 0 therefore gives 255, not
        // 0.
        EXPECT_EQ(color.red, c.red * 256 + 255) << c.index;
        EXPECT_EQ(color.green, c.green * 256 + 255) << c.index;
        EXPECT_EQ(color.blue, c.blue * 256 + 255) << c.index;
    }
}

TEST(DXFReaderTest, ArchiveKeepsFacesInSinglePrecision) {
    C3DObject node;
    ASSERT_EQ(Read(Document(Face({{0.1, 0.2, 0.3}, {1, 0, 0}, {0, 1, 0}}, 3) + Face(kTriangle, 1)), node), 0);
    std::string archive;
    node.Archive(archive);
    C3DObject back;
    back.UnArchive(archive);
    ASSERT_NE(back.GetCDXF_3DFACE(), nullptr);
    const auto& faces = back.GetCDXF_3DFACE()->GetFaces();
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].color, 3);
    // 0.1 has no exact binary form, so the float widened to double differs from the double 0.1
    // that was read. Comparing with 0.1 itself would fail.
    EXPECT_EQ(faces[0].corners[0].x, double(0.1f));
    EXPECT_EQ(faces[1].corners.size(), 3u);
}

TEST(DXFReaderTest, ShadowMeshIsTheBoxOfTheFaces) {
    CDXF_3DFACE faces(nullptr);
    // One triangle, whose extent is a box of 2 by 3 by 4. The mesh has the box's 6 sides and 8
    // corners, not the triangle's shape.
    faces.AddC3DFACE({1, {{0, 0, 0}, {2, 0, 0}, {2, 3, 4}}});
    const auto mesh = faces.CreateCPolygonMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetPolygons().size(), 6u);
    ASSERT_EQ(mesh->GetVertices().size(), 8u);
    EXPECT_NE(mesh->FindVertex({2, 3, 4}, nullptr), 0u);
    // (0, 3, 0) is a corner of the box but not of the triangle, so finding it proves that the box
    // was built. FindVertex gives 0 for a vertex it does not find.
    EXPECT_NE(mesh->FindVertex({0, 3, 0}, nullptr), 0u);
}

class DXFDrawTest : public GLTestFixture {
protected:
    static constexpr Pixel kRed{255, 0, 0, 255};
    static constexpr Pixel kWhite{255, 255, 255, 255};
    static constexpr Pixel kGreen{0, 255, 0, 255};
    static constexpr Pixel kBackground{0, 0, 0, 0};

    // Draws one face of the given corners and colour over the middle of the view.
    void DrawFace(const std::vector<vertex>& corners, SInt32 color, bool keepColor = false,
                  bool clockwise = false, bool twoSided = false) {
        ResetView();
        CDXF_3DFACE faces(nullptr);
        faces.AddC3DFACE({color, corners});
        // Green is none of the colours the faces use, so a green pixel means that the current
        // colour was kept and the face's own was not set.
        glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
        faces.DrawGL(1.0, keepColor, kDetailFull, clockwise, twoSided);
        // A failed ASSERT leaves only this helper; the test that called it carries on.
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    Pixel Middle() const { return ReadPixel(kWidth / 2 - 4, kHeight / 2 - 4); }
    // Colour index channels of 0 come out as 255 / 65535 of full.
    static bool Near(const Pixel& a, const Pixel& b) {
        // A channel of 255 / 65535 is about 0.99 in eight bits, hence the tolerance of one step.
        // Alpha has to match exactly.
        auto close = [](int x, int y) { return std::abs(x - y) <= 1; };
        return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && a.a == b.a;
    }
};

// Counter-clockwise when seen from positive z, which makes it front-facing under OpenGL's default
// winding. The culling test reverses it.
const std::vector<vertex> kCover = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}};

TEST_F(DXFDrawTest, FacesDrawInTheirColours) {
    DrawFace(kCover, 1);
    EXPECT_TRUE(Near(Middle(), kRed));
    DrawFace(kCover, CDXF_3DFACE::kDefaultColor);
    EXPECT_TRUE(Near(Middle(), kWhite));
    // 300 is outside the colour table and is drawn white, like a face with the default colour.
    DrawFace(kCover, 300);
    EXPECT_TRUE(Near(Middle(), kWhite));
    DrawFace(kCover, 1, true);
    EXPECT_TRUE(Near(Middle(), kGreen));
    // After drawing with keepColor, the green set by DrawFace is still OpenGL's current colour.
    GLfloat color[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_EQ(color[1], 1.0f);
}

TEST_F(DXFDrawTest, ImportedFacesDrawInTheScene) {
    // Takes the whole way from the text through import_DXF to the node's own DrawGL, where the
    // tests around it draw a face object directly.
    C3DObject node;
    auto file = TextStream(Document(Face(kCover, 1)));
    ASSERT_TRUE(node.import_DXF(file.get()));
    ResetView();
    node.DrawGL(1.0, false, 1.0f, kDetailFull, false, false);
    EXPECT_TRUE(Near(Middle(), kRed));
    ResetView();
    glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
    node.DrawGL(1.0, true, 1.0f, kDetailFull, false, false);
    EXPECT_TRUE(Near(Middle(), kGreen));
}

TEST_F(DXFDrawTest, DistinctCornersDecideWhatIsDrawn) {
    // A triangle with its third corner repeated is a triangle; four distinct corners a quad.
    DrawFace({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {1, 1, 0}}, 1);
    EXPECT_TRUE(Near(Middle(), kRed));
    DrawFace({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, 1);
    // The four corners span the full view, so a quad lights every pixel; a single triangle would
    // leave about half of them dark.
    EXPECT_EQ(CountLitPixels(), kWidth * kHeight);
    DrawFace({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {0, 2, 0}}, 1);
    // Five distinct corners are neither triangle nor quad, and nothing is drawn.
    EXPECT_EQ(CountLitPixels(), 0);
    DrawFace({{-1, -1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, -1, 0}}, 1);
    // Four corners but only two distinct points, which span no area.
    EXPECT_EQ(CountLitPixels(), 0);
    // Many corners, few of them distinct: still a triangle.
    std::vector<vertex> many(40000, vertex{1, 1, 0});
    // Makes 40002 corners, more than a signed 16-bit count can hold, with three distinct points
    // among them.
    many.insert(many.begin(), {{-1, -1, 0}, {1, -1, 0}});
    DrawFace(many, 1);
    EXPECT_TRUE(Near(Middle(), kRed));
}

TEST_F(DXFDrawTest, TwoSidedFacesDrawBothWaysAndKeepTheWinding) {
    // Culling has to be on, or the wrong winding would be drawn all the same and the test would
    // show nothing.
    glEnable(GL_CULL_FACE);
    const std::vector<vertex> clockwise = {kCover[2], kCover[1], kCover[0]};
    DrawFace(clockwise, 1);
    // With neither flag set, a face whose corners run clockwise counts as a back face and is
    // culled.
    EXPECT_TRUE(Near(Middle(), kBackground));
    DrawFace(clockwise, 1, false, true);
    EXPECT_TRUE(Near(Middle(), kRed));
    DrawFace(clockwise, 1, false, false, true);
    EXPECT_TRUE(Near(Middle(), kRed));
    // A counter-clockwise face drawn as clockwise would be culled by itself; twoSided has to win
    // over that.
    DrawFace(kCover, 1, false, true, true);
    EXPECT_TRUE(Near(Middle(), kRed));
    GLint front = 0;
    glGetIntegerv(GL_FRONT_FACE, &front);
    // Drawing with the clockwise flag must leave the front-face setting at its default, or
    // whatever is drawn next would be culled the wrong way round.
    EXPECT_EQ(front, GL_CCW);
    glDisable(GL_CULL_FACE);
}

} // namespace
