// The VRML reader: the format test, grouping nodes as child nodes, Transform fields,
// primitives, face sets with DEF and USE, pixel textures, materials, and files with
// unbalanced brackets, braces in strings and grouping deeper than an archive keeps.
#include "items3d/C3DObject.h"
#include "items3d/CIndexedFaceSet.h"
#include "items3d/CPixelTexture.h"
#include "items3d/CPrimitive.h"
#include "items3d/import/CVRML.h"
#include "tests/items3d/TextImportSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using textimport::TextStream;

const std::string kHeader = "#VRML V2.0 utf8\n";

// Puts the header before the body and returns the reader's code. In these tests -2 is a complete
// read, -5 a partial one, -3 a wrong header and -1 a failure.
SInt32 Read(const std::string& body, C3DObject& node) {
    auto file = TextStream(kHeader + body);
    return CVRML::vrmlReadFile(file.get(), &node);
}

// Gives null for a null node and for no child or several, so calls can be chained and a tree of
// the wrong shape shows up as null.
C3DObject* OnlyChild(const C3DObject* node) {
    return node != nullptr && node->GetChildren().size() == 1 ? node->GetChildren().begin()->second
                                                               : nullptr;
}

// The node at the end of a chain of only children.
C3DObject* Descend(C3DObject* node, int levels) {
    // Stops at the first null, so a chain that is too short or that branches gives null. Zero
    // levels give the node itself.
    for (int i = 0; i < levels && node != nullptr; ++i)
        node = OnlyChild(node);
    return node;
}

// The header must match from the first character of the file: an added space after '#' or a line
// before it is enough for -3.
TEST(VRMLReaderTest, FormatTestWantsVersionTwo) {
    const struct {
        const char* text;
        SInt32 result;
    } cases[] = {{"#VRML V2.0 utf8\n", 0},
                 {"#VRML V1.0 ascii\n", -3},
                 {"# VRML V2.0 utf8\n", -3},
                 {"Transform {}\n#VRML V2.0 utf8\n", -3},
                 {"", -3}};
    for (const auto& c : cases) {
        auto file = TextStream(c.text);
        EXPECT_EQ(CVRML::vrmlCheck(file.get()), c.result) << c.text;
        C3DObject node;
        // A fresh stream, because the check above has already read from the first one.
        auto again = TextStream(c.text);
        // A file with nothing after its header still counts as a complete read, hence -2 and not
        // an error.
        EXPECT_EQ(CVRML::vrmlReadFile(again.get(), &node), c.result == 0 ? -2 : -3) << c.text;
    }
    C3DObject node;
    EXPECT_EQ(CVRML::vrmlReadFile(nullptr, &node), -1);
}

TEST(VRMLReaderTest, GroupingNodesAndTransformFields) {
    C3DObject root;
    // The commas in the scale are separators like spaces. The rotation is an axis followed by an
    // angle in radians.
    ASSERT_EQ(Read("Transform { translation 1 2 3 rotation 0 1 0 1.5707963267948966 scale 2, 2, 2\n"
                   "  children [ Shape { geometry Box { size 2 4 6 } } ] }\n",
                   root),
              -2);
    C3DObject* transform = OnlyChild(&root);
    ASSERT_NE(transform, nullptr);
    vertex v;
    transform->GetTranslation(v);
    EXPECT_EQ(v.x, 1.0);
    EXPECT_EQ(v.z, 3.0);
    transform->GetScale(v);
    EXPECT_EQ(v.y, 2.0);
    transform->GetRotation(v);
    EXPECT_EQ(v.y, 1.0);
    // The node holds degrees: 1.5707963267948966 is half of pi, so 90. The axis is read separately
    // through GetRotation.
    EXPECT_NEAR(transform->GetRotationAngle(), 90.0, 1e-9);
    // The children list has a node of its own between the Transform and the Shape, so the box is
    // two levels down.
    C3DObject* shape = Descend(transform, 2);
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->GetPrimitives().size(), 1u);
    PrimitiveParam param;
    shape->GetPrimitives().begin()->second->GetPrimitiveParam(param);
    EXPECT_EQ(param.type, CPrimitive::kBox);
    EXPECT_EQ(param.SizeX(), 2.0);
    EXPECT_EQ(param.SizeY(), 4.0);
    EXPECT_EQ(param.SizeZ(), 6.0);
}

TEST(VRMLReaderTest, PrimitivesAndMaterials) {
    C3DObject root;
    ASSERT_EQ(Read("Box { size 5 5 5 }\n" // outside any grouping node: nothing
                   "Shape { appearance Appearance { material Material { diffuseColor 1 0.5 0 "
                   "transparency 0.5 } }\n"
                   "  geometry Cylinder { radius 2 height 5 } }\n"
                   "Shape { geometry Cylinder { } }\n"
                   "Shape { geometry Sphere { radius 3 7 } }\n",
                   root),
              -2);
    // Three Shapes give three children; the Box outside them adds neither a child nor a primitive
    // to the root.
    ASSERT_EQ(root.GetChildren().size(), 3u);
    EXPECT_TRUE(root.GetPrimitives().empty());
    auto child = root.GetChildren().begin();
    const C3DObject* first = child->second;
    EXPECT_EQ(first->GetDiffuseColor(0), 1.0);
    EXPECT_EQ(first->GetDiffuseColor(1), 0.5);
    EXPECT_EQ(first->GetDiffuseColor(2), 0.0);
    // The material's transparency of 0.5 does not change the fourth diffuse component, which stays
    // 1.
    EXPECT_EQ(first->GetDiffuseColor(3), 1.0);
    PrimitiveParam defaults;
    CPrimitive::GetDefaultPrimitiveParam(CPrimitive::kCylinder, defaults);
    const struct {
        double radius, height;
    } expected[] = {{2, 5}, {1, 1}, {3, 0}};
    for (const auto& e : expected) {
        const C3DObject* node = child++->second;
        ASSERT_EQ(node->GetPrimitives().size(), 1u);
        PrimitiveParam param;
        node->GetPrimitives().begin()->second->GetPrimitiveParam(param);
        EXPECT_EQ(param.Radius(), e.radius);
        if (param.type == CPrimitive::kCylinder) {
            EXPECT_EQ(param.Height(), e.height);
        }
        EXPECT_EQ(param.Slices(), defaults.Slices());
    }
}

TEST(VRMLReaderTest, FaceSetsShareCoordinatesByName) {
    C3DObject root;
    // The second Shape uses a name defined inside the first, so names must outlast the node in
    // which they were defined.
    ASSERT_EQ(Read("Shape { geometry IndexedFaceSet {\n"
                   "  coord DEF C1 Coordinate { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] }\n"
                   "  coordIndex [ 0, 1, 2, -1, 0, 2, 3, -1 ]\n"
                   "  solid FALSE creaseAngle 0.25 ccw FALSE } }\n"
                   "Shape { geometry IndexedFaceSet { coord USE C1 coordIndex [ 2 1 0 -1 ] } }\n",
                   root),
              -2);
    ASSERT_EQ(root.GetChildren().size(), 2u);
    const CIndexedFaceSet* first = root.GetChildren().begin()->second->GetCIndexedFaceSet();
    const CIndexedFaceSet* second = root.GetChildren().rbegin()->second->GetCIndexedFaceSet();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Coordinates are a flat list: four points of three values make 12. The index list keeps its
    // -1 face ends.
    EXPECT_EQ(first->GetCoordinates().size(), 12u);
    EXPECT_EQ(first->GetCoordIndex(), (std::vector<SInt32>{0, 1, 2, -1, 0, 2, 3, -1}));
    EXPECT_FALSE(first->GetSolid());
    EXPECT_FALSE(first->GetCcw());
    EXPECT_EQ(first->GetCreaseAngle(), 0.25);
    // USE gives the second face set the same points, while its index list remains its own.
    EXPECT_EQ(second->GetCoordinates(), first->GetCoordinates());
    EXPECT_EQ(second->GetCoordIndex(), (std::vector<SInt32>{2, 1, 0, -1}));
}

TEST(VRMLReaderTest, PixelTexturesInHexadecimalAndDecimal) {
    // The same two pixels in both notations: 0xFF0000 is 16711680 and 0x00ff00 is 65280. Each
    // number is one pixel and is split into three bytes, red first.
    for (const char* pixels : {"0xFF0000 0x00ff00", "16711680 65280"}) {
        C3DObject root;
        ASSERT_EQ(Read(std::string("Shape { appearance Appearance { texture PixelTexture { image 2 1 3 ") +
                           pixels + " } } }\n",
                       root),
                  -2);
        const CPixelTexture* texture = OnlyChild(&root)->GetCPixelTexture(0);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetCol(), 2);
        EXPECT_EQ(texture->GetRow(), 1);
        ASSERT_NE(texture->GetPixels(), nullptr);
        const UInt8* p = texture->GetPixels();
        EXPECT_EQ(std::vector<int>(p, p + 6), (std::vector<int>{255, 0, 0, 0, 255, 0})) << pixels;
    }
    // Sizes a texture cannot hold give no pixels; sizes its record cannot hold (incomplete,
    // not positive, too many bytes) give no texture, and the read is partial.
    const struct {
        const char* image;
        bool kept;
    } sizes[] = {{"2 2 1 1 2 3 4", true}, {"4097 1 3 1 2 3 4", true}, {"", true},
                 {"100000 100000 4 1 2 3 4", false}, {"-1 2 3 1 2 3 4", false},
                 {"2", false}, {"2 1", false}};
    for (const auto& size : sizes) {
        C3DObject root;
        ASSERT_EQ(Read(std::string("Shape { texture PixelTexture { image ") + size.image + " } }\n", root),
                  size.kept ? -2 : -5)
            << size.image;
        const CPixelTexture* texture = OnlyChild(&root)->GetCPixelTexture(0);
        EXPECT_EQ(texture != nullptr, size.kept) << size.image;
        if (texture != nullptr) {
            EXPECT_EQ(texture->GetPixels(), nullptr) << size.image;
        }
        // What was read saves as it reads back.
        std::string saved, again;
        // Whether the texture was kept or dropped, the tree must save to an archive that loads in
        // full and saves to the same bytes.
        root.Archive(saved);
        C3DObject loaded;
        EXPECT_TRUE(loaded.UnArchive(saved)) << size.image;
        loaded.Archive(again);
        EXPECT_EQ(again, saved) << size.image;
    }
    // The import keeps what a partial read could read.
    auto file = TextStream(kHeader + "Shape { texture PixelTexture { image 2 } geometry Box { } }\n");
    C3DObject root;
    EXPECT_TRUE(root.import_VRML(file.get()));
    EXPECT_EQ(OnlyChild(&root)->GetPrimitives().size(), 1u);
}

TEST(VRMLReaderTest, NamesStringsAndUnbalancedBrackets) {
    C3DObject root;
    // A Transform naming itself; braces and '#' inside strings; closing brackets too many.
    ASSERT_EQ(Read("Transform { DEF Self USE Self children [ Shape {\n"
                   "  geometry Text { string [ \"} ] { # not a comment\" ] } } ] }\n"
                   "] } } ]\n"
                   "Transform { translation 4 5 6 }\n",
                   root),
              -2);
    ASSERT_EQ(root.GetChildren().size(), 2u);
    const C3DObject* self = root.GetChildren().begin()->second;
    EXPECT_EQ(self->GetC3DObjectDefineName(), "Self");
    // The reference to itself is kept as a name next to the defined one, and the children after it
    // are still read.
    EXPECT_EQ(self->GetC3DObjectAliasName(), "Self");
    EXPECT_EQ(Descend(const_cast<C3DObject*>(self), 2) != nullptr, true);
    vertex t;
    // The translation shows that the last child is the Transform written after the surplus
    // brackets, attached to the root as usual.
    root.GetChildren().rbegin()->second->GetTranslation(t);
    EXPECT_EQ(t.y, 5.0);
}

TEST(VRMLReaderTest, GroupingDeeperThanAnArchiveKeepsFails) {
    // Builds a chain of the given depth with matching closers; a depth of 2 gives "Transform {
    // Transform { } } ".
    const auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "Transform { ";
        for (int i = 0; i < depth; ++i)
            text += "} ";
        return text;
    };
    C3DObject root;
    EXPECT_EQ(Read(nested(C3DObject::kMaxArchiveDepth), root), -2);
    C3DObject* deepest = Descend(&root, C3DObject::kMaxArchiveDepth);
    ASSERT_NE(deepest, nullptr);
    // Each Transform adds one level and the root counts as 0, so the deepest permitted node has
    // exactly the limit as its level.
    EXPECT_EQ(deepest->GetHierarchyLebel(), C3DObject::kMaxArchiveDepth);
    // Such a tree saves and reads back whole.
    std::string archive;
    root.Archive(archive);
    C3DObject back;
    back.UnArchive(archive);
    EXPECT_NE(Descend(&back, C3DObject::kMaxArchiveDepth), nullptr);

    // One level more fails the whole read with -1; it is not cut short and reported as partial.
    EXPECT_EQ(Read(nested(C3DObject::kMaxArchiveDepth + 1), root), -1);
    auto file = TextStream(kHeader + nested(C3DObject::kMaxArchiveDepth + 1));
    EXPECT_FALSE(root.import_VRML(file.get()));
    // The root still held the chains from the reads above, so a failed import leaves the node
    // without children, old ones included.
    EXPECT_TRUE(root.GetChildren().empty());
}

} // namespace
