// The RIB reader: the format test, attribute blocks as child nodes, colours and polygons
// in their lists, requests that do not end, and the lists' drawing with counts and indices
// that run past their lists.
#include "items3d/C3DObject.h"
#include "items3d/CRIB_Attribute.h"
#include "items3d/import/CRIB.h"
#include "tests/items3d/TextImportSupport.h"
#include "tests/support/GLTestFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using textimport::TextStream;

// Returns the reader's raw result code. The tests expect 0 when something follows the closing
// WorldEnd, -1 for a null file or blocks nested too deep, -2 when the file ends first and -3 when
// the format test fails.
SInt32 Read(const std::string& text, C3DObject& node) {
    auto file = TextStream(text);
    return CRIB::RIBReadFile(file.get(), &node);
}

// Gives null for no child and for several, so an unexpected extra node shows up as null instead of
// being passed over.
C3DObject* OnlyChild(const C3DObject& node) {
    return node.GetChildren().size() == 1 ? node.GetChildren().begin()->second : nullptr;
}

// The Color comes before the polygon, so the block's list has two entries, the colour at 0 and the
// polygon at 1. The corners run counterclockwise and fill the half of the view below the diagonal
// from bottom left to top right, which is where Middle() samples.
const std::string kRedTriangle =
    "AttributeBegin\n"
    "  Color [1 0 0]\n"
    "  PointsPolygons [3] [0 1 2] \"P\" [-1 -1 0  1 -1 0  1 1 0] \"N\" [0 0 1 0 0 1 0 0 1]\n"
    "AttributeEnd\n";

// Requests before WorldBegin, such as Display, are passed over. A WorldBegin inside a comment does
// not count, and a WorldEnd met first settles the answer as -3.
TEST(RIBReaderTest, FormatTestWantsWorldBeginFirst) {
    const struct {
        const char* text;
        SInt32 result;
    } cases[] = {{"Display \"x\" \"file\" \"rgb\"\nWorldBegin\nWorldEnd\n", 0},
                 {"# WorldBegin in a comment\nWorldEnd WorldBegin\n", -3},
                 {"Projection \"perspective\"\n", -3},
                 {"", -3}};
    for (const auto& c : cases) {
        auto file = TextStream(c.text);
        EXPECT_EQ(CRIB::RIBCheck(file.get()), c.result) << c.text;
    }
    C3DObject node;
    EXPECT_EQ(Read("WorldEnd\n", node), -3);
    EXPECT_EQ(CRIB::RIBReadFile(nullptr, &node), -1);
    // A WorldEnd at the very end of the file is the last token: the file's end ends the read.
    EXPECT_EQ(Read("WorldBegin\n" + kRedTriangle + "WorldEnd\n", node), -2);
    EXPECT_EQ(Read("WorldBegin\n" + kRedTriangle + "WorldEnd\n# end\nx\n", node), 0);
}

TEST(RIBReaderTest, BlocksBecomeNodesWithColoursAndPolygons) {
    C3DObject node;
    const std::string text = "WorldBegin\n"
                             "Color [0 1 0]\n" // outside any block: not read
                             + kRedTriangle +
                             "AttributeBegin\n"
                             "  Color [0.5 0.25 0.125 9 9]\n"
                             "  GeneralPolygon [4] \"P\" [0 0 0 1 0 0 1 1 0 0 1 0]\n"
                             "  AttributeBegin Surface \"plastic\" \"Ka\" [0.5] AttributeEnd\n"
                             "AttributeEnd\n"
                             "WorldEnd\nFrameEnd\n";
    ASSERT_EQ(Read(text, node), 0);
    ASSERT_EQ(node.GetChildren().size(), 2u);
    // The root stays without a list because the one request that could have given it one, the
    // Color directly under WorldBegin, lies outside a block.
    EXPECT_EQ(node.GetCRIB_Attribute(), nullptr);
    auto child = node.GetChildren().begin();
    const CRIB_Attribute* first = child->second->GetCRIB_Attribute();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->GetAttributes().size(), 2u);
    EXPECT_EQ(first->GetAttributes()[0].type, CRIB_Attribute::kColor);
    // Green 0 shows that the block took its own Color [1 0 0] and inherited nothing from the Color
    // [0 1 0] before it.
    EXPECT_EQ(first->GetAttributes()[0].green, 0.0f);
    const auto& polygon = first->GetAttributes()[1];
    EXPECT_EQ(polygon.type, CRIB_Attribute::kPointsPolygons);
    EXPECT_EQ(polygon.counts, std::vector<SInt32>{3});
    EXPECT_EQ(polygon.indices, (std::vector<SInt32>{0, 1, 2}));
    EXPECT_EQ(polygon.points.size(), 9u);
    EXPECT_EQ(polygon.normals.size(), 9u);

    // Stepping the iterator relies on children being ordered as their blocks stand in the file.
    const C3DObject* second = (++child)->second;
    const CRIB_Attribute* list = second->GetCRIB_Attribute();
    ASSERT_EQ(list->GetAttributes().size(), 2u);
    // Five numbers are given and the first three are used. Halves, quarters and eighths are exact
    // in a float, so plain equality is enough here.
    EXPECT_EQ(list->GetAttributes()[0].red, 0.5f);
    EXPECT_EQ(list->GetAttributes()[0].blue, 0.125f);
    EXPECT_EQ(list->GetAttributes()[1].type, CRIB_Attribute::kGeneralPolygon);
    // The nested block becomes a child of the block around it. Its Surface request adds no entry,
    // yet the node still gets a list, an empty one rather than null.
    ASSERT_NE(OnlyChild(*second), nullptr);
    EXPECT_TRUE(OnlyChild(*second)->GetCRIB_Attribute()->GetAttributes().empty());

    // Starting at -1 proves that Get3DInfo writes both values. Polygons in RIB lists do not add to
    // these counts, although they do count for the bounds below.
    SInt32 vertices = -1, faces = -1;
    node.Get3DInfo(vertices, faces);
    EXPECT_EQ(vertices, 0);
    EXPECT_EQ(faces, 0);
    vertex min, max;
    node.GetMinMaxVertex(min, max);
    EXPECT_EQ(min.x, -1.0);
    EXPECT_EQ(max.y, 1.0);

    // The lists are not archived.
    std::string archive;
    // The two nodes come back from the archive, but their attribute lists are gone.
    node.Archive(archive);
    C3DObject back;
    back.UnArchive(archive);
    ASSERT_EQ(back.GetChildren().size(), 2u);
    EXPECT_EQ(back.GetChildren().begin()->second->GetCRIB_Attribute(), nullptr);
}

TEST(RIBReaderTest, RequestsThatDoNotEnd) {
    C3DObject node;
    // A points polygon without normals is not appended; AttributeEnd closes its block, and
    // the WorldEnd then ends the loop of that block, not the read.
    ASSERT_EQ(Read("WorldBegin AttributeBegin PointsPolygons [3] [0 1 2] \"P\" [0 0 0 1 0 0 0 1 0] "
                   "AttributeEnd AttributeBegin Color [1 1 0] AttributeEnd WorldEnd x",
                   node),
              -2);
    ASSERT_EQ(node.GetChildren().size(), 2u);
    EXPECT_TRUE(node.GetChildren().begin()->second->GetCRIB_Attribute()->GetAttributes().empty());
    // Blocks nested deeper than a tree is archived fail, and the import leaves the node empty.
    std::string deep = "WorldBegin\n";
    // The loop uses <=, so it opens kMaxArchiveDepth + 1 blocks, one more than the limit.
    for (int i = 0; i <= C3DObject::kMaxArchiveDepth; ++i)
        deep += "AttributeBegin\n";
    deep += "Sphere 1 -1 1 360\n";
    EXPECT_EQ(Read(deep, node), -1);
    auto file = TextStream(deep);
    // The node still held the children of the first read, so a failed import drops earlier content
    // too, not just what it added itself.
    EXPECT_FALSE(node.import_RIB(file.get()));
    EXPECT_TRUE(node.GetChildren().empty());
    // This text has no WorldEnd. Running into the end of the file is no failure for import_RIB, in
    // contrast to nesting too deep.
    auto good = TextStream("WorldBegin\n" + kRedTriangle);
    EXPECT_TRUE(node.import_RIB(good.get()));
    EXPECT_EQ(node.GetChildren().size(), 1u);
}

class RIBDrawTest : public GLTestFixture {
protected:
    // Four pixels right of and below the centre. In a view 64 pixels wide that is (36, 28), clear
    // of the diagonal edge of the triangle, which passes through the centre itself.
    Pixel Middle() const { return ReadPixel(kWidth / 2 + 4, kHeight / 2 - 4); }
    // The ASSERT leaves just this helper when it fails; the calling test goes on to its own
    // checks.
    void Draw(const CRIB_Attribute& list, bool clockwise = false, bool twoSided = false) {
        ResetView();
        list.DrawGL(1.0, false, kDetailFull, clockwise, twoSided);
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    static constexpr Pixel kRed{255, 0, 0, 255};
    static constexpr Pixel kBlue{0, 0, 255, 255};
};

TEST_F(RIBDrawTest, PolygonsDrawInTheColourBeforeThem) {
    C3DObject node;
    ASSERT_EQ(Read("WorldBegin\n" + kRedTriangle + "WorldEnd\n\n", node), -2);
    const CRIB_Attribute* list = OnlyChild(node)->GetCRIB_Attribute();
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // Under lighting, glColor has no effect on the material unless GL_COLOR_MATERIAL is on, so the
    // list's red would not show without it.
    glEnable(GL_COLOR_MATERIAL);
    Draw(*list);
    glDisable(GL_LIGHTING);
    // Shading changes the strength of the red, hence a lower bound. The unlit drawing after it can
    // be compared exactly.
    EXPECT_GT(Middle().r, 100);
    EXPECT_EQ(Middle().g, 0);
    Draw(*list);
    EXPECT_EQ(Middle(), kRed);

    // A colour applies to the entries after it. The first polygon is added without its Color, then
    // blue, then the same triangle as a general polygon, so the pixel ends up blue.
    CRIB_Attribute two(nullptr);
    CRIB_Attribute::RIBAttribute blue;
    blue.type = CRIB_Attribute::kColor;
    // The blue component keeps its default, and the expected kBlue depends on that default being
    // full blue.
    blue.red = blue.green = 0.0f;
    two.AddRIBAttribute(list->GetAttributes()[1]);
    two.AddRIBAttribute(blue);
    CRIB_Attribute::RIBAttribute general;
    general.type = CRIB_Attribute::kGeneralPolygon;
    general.counts = {3};
    general.points = {-1, -1, 0, 1, -1, 0, 1, 1, 0};
    two.AddRIBAttribute(general);
    Draw(two);
    EXPECT_EQ(Middle(), kBlue);
}

TEST_F(RIBDrawTest, CountsAndIndicesBeyondTheListsTakeOnlyWhatExists) {
    CRIB_Attribute list(nullptr);
    CRIB_Attribute::RIBAttribute entry;
    entry.type = CRIB_Attribute::kPointsPolygons;
    // Indices past the points and at the limits, counts past the indices and negative.
    entry.counts = {4, -5, 2147483647, 3};
    // The first count takes 0, 1, 7 and 2. Index 7 names no point, and the other three still make
    // the triangle. The count 2147483647 then meets just three remaining indices, none of which
    // names a point. The lowest value is written as a subtraction because 2147483648 does not fit
    // an int.
    entry.indices = {0, 1, 7, 2, 2147483647, -2147483647 - 1, 5};
    entry.points = {-1, -1, 0, 1, -1, 0, 1, 1, 0};
    entry.normals = {0, 0, 1};
    list.AddRIBAttribute(entry);
    entry.type = CRIB_Attribute::kGeneralPolygon;
    // Adding the first two counts would overflow an SInt32, while the list holds three points.
    entry.counts = {2147483647, 2147483647, 3};
    list.AddRIBAttribute(entry);
    Draw(list);
    EXPECT_EQ(Middle(), (Pixel{255, 255, 255, 255}));
    // With two-sided set, clockwise changes no winding.
    glEnable(GL_CULL_FACE);
    CRIB_Attribute reversed(nullptr);
    // These corners run clockwise, so with culling on and the default front face the triangle is
    // invisible. The clockwise flag alone turns it into a front face; together with twoSided it
    // stays culled and the pixel keeps the background.
    entry.points = {1, 1, 0, 1, -1, 0, -1, -1, 0};
    entry.counts = {3};
    reversed.AddRIBAttribute(entry);
    Draw(reversed, true, true);
    EXPECT_EQ(Middle(), (Pixel{0, 0, 0, 0}));
    Draw(reversed, true, false);
    EXPECT_EQ(Middle(), (Pixel{255, 255, 255, 255}));
    glDisable(GL_CULL_FACE);
}

} // namespace
