// The scene tree: building, clearing, tree-wide settings, names, boxes and counts.
#include "items3d/C3DObject.h"
#include "items3d/CIndexedFaceSet.h"
#include "items3d/CPixelTexture.h"
#include "items3d/CPrimitive.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Gives tests a parameter set that AddCPrimitive accepts; a PrimitiveParam{} passed as it stands
// is refused, as PrimitivesOfTypeZeroAreRefused checks.
PrimitiveParam Default(CPrimitive::ePrimitiveType type) {
    PrimitiveParam param;
    CPrimitive::GetDefaultPrimitiveParam(type, param);
    return param;
}

TEST(SceneTree, ANodeMadeWithADeadParentIsARoot) {
    // The parent ends in storage that stays reserved, so no other node can take its address.
    std::optional<C3DObject> parent(std::in_place, nullptr);
    // The address is taken while the parent is alive, since an optional must not be dereferenced
    // once it has been reset.
    C3DObject* dead = &*parent;
    parent.reset();
    C3DObject node(dead);
    EXPECT_TRUE(node.IsRoot());
    // The check hands back the pointer it was given for a live node and null for one that has
    // ended, so a stored pointer can be tested before it is followed.
    EXPECT_EQ(C3DObject::IsValidC3DObject(dead), nullptr);
    EXPECT_EQ(C3DObject::IsValidC3DObject(&node), &node);
}

TEST(SceneTree, ChildrenAreAddedOnceAndKeepCreationOrder) {
    C3DObject root(nullptr);
    C3DObject* a = root.CreateChilde();
    C3DObject* b = root.CreateChilde();
    // CreateChilde has already put the child into the tree, so adding it again is refused just as
    // null is, and the count below stays at 2.
    EXPECT_FALSE(root.AddChilde(a));
    EXPECT_FALSE(root.AddChilde(nullptr));
    ASSERT_EQ(root.GetChildren().size(), 2u);
    EXPECT_EQ(root.GetChildren().begin()->second, a);
    EXPECT_EQ(std::next(root.GetChildren().begin())->second, b);
    // The level counts steps from the root: b is one step down, so its own child is at 2.
    EXPECT_EQ(b->CreateChilde()->GetHierarchyLebel(), 2);
    EXPECT_EQ(b->GetRoot(), &root);
}

TEST(SceneTree, PrimitivesOfTypeZeroAreRefused) {
    C3DObject root(nullptr);
    // A value-initialised parameter has type zero. The call returns null and stores nothing, so
    // the list is still empty afterwards.
    EXPECT_EQ(root.AddCPrimitive(PrimitiveParam{}), nullptr);
    EXPECT_TRUE(root.GetPrimitives().empty());
    ASSERT_NE(root.AddCPrimitive(Default(CPrimitive::kSphere)), nullptr);
    ASSERT_NE(root.AddCPrimitive(Default(CPrimitive::kBox)), nullptr);
    // The sphere went in first, yet the box is found at begin(): the container orders its entries
    // by primitive type, not by time of insertion.
    EXPECT_EQ(root.GetPrimitives().begin()->first, CPrimitive::kBox); // boxes first
}

TEST(SceneTree, DiffuseColourIgnoresIndicesOutsideTheFour) {
    C3DObject node(nullptr);
    // Valid indices are 0 to 3, so 4 and -1 lie one step outside at either end. Both writes must
    // be dropped without touching a neighbour, which is why 0, 1 and 3 still read 1.0 below.
    node.SetDiffuseColor(4, 0.2);
    node.SetDiffuseColor(-1, 0.2);
    node.SetDiffuseColor(2, 0.3);
    for (int i : {0, 1, 3})
        EXPECT_EQ(node.GetDiffuseColor(i), 1.0);
    EXPECT_EQ(node.GetDiffuseColor(2), 0.3);
}

TEST(SceneTree, ABlackRootColourIsNoColour) {
    C3DObject root(nullptr);
    C3DObject* child = root.CreateChilde();
    RGBColor color{1, 2, 3};
    // With no colour set, the two overloads differ in what they leave behind: this one keeps the
    // caller's value, so red is still 1, while the float one writes white, 1 + 1 + 1 = 3.
    EXPECT_FALSE(child->GetRootColor(color));
    EXPECT_EQ(color.red, 1);
    float r = 0, g = 0, b = 0;
    EXPECT_FALSE(child->GetRootColor(r, g, b));
    EXPECT_EQ(r + g + b, 3.0f);
    // A colour set through a child is stored on the root. Channels are 16 bits wide, so 65535
    // reads back as 1.0 in the float overload.
    child->SetRootColor({65535, 0, 0});
    EXPECT_TRUE(root.GetRootColor(r, g, b));
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(g, 0.0f);
}

TEST(SceneTree, BlendSettingsLiveOnTheRootAndRebuildThePoolOnlyOnChange) {
    C3DObject root(nullptr);
    C3DObject* child = root.CreateChilde();
    // The test never deletes this texture, because SetCPixelTexture hands it over to the node.
    auto* texture = new CPixelTexture(child);
    texture->SetCol(1);
    texture->SetRow(1);
    texture->SetPixelColorNum(3);
    *texture->GetPixelsJPEGData() = "jpeg";
    child->SetCPixelTexture(0, texture);
    // Turning the blend on through the child sets the flag on the root and also builds the pool:
    // the child gets a pool texture here without a call to MergeRootTexture.
    child->SetRootTextureBlend(true);
    EXPECT_TRUE(root.GetRootTextureBlend());
    ASSERT_NE(child->GetRootCPixelTexture(), nullptr);
    // The address is kept because a rebuild would make new pool textures; an equal pointer after
    // the repeated call shows that none took place.
    CPixelTexture* pooled = child->GetRootCPixelTexture();
    child->SetRootTextureBlend(true); // no change: the pool stays
    EXPECT_EQ(child->GetRootCPixelTexture(), pooled);
    EXPECT_EQ(root.GetTextures().size(), 1u);
    // A changed colour rebuilds the pool in place of the old one, so the root still has one
    // texture and not two.
    child->SetRootTextureBlendColor(0xFF000000);
    EXPECT_EQ(root.GetRootTextureBlendColor(), 0xFF000000u);
    EXPECT_EQ(root.GetTextures().size(), 1u);
}

TEST(SceneTree, EqualImagesShareOnePoolTexture) {
    C3DObject root(nullptr);
    // Each child owns a separate texture object, but size, colour count and JPEG bytes agree, so
    // merging has two equal images to fold into one.
    for (int i = 0; i < 2; ++i) {
        C3DObject* child = root.CreateChilde();
        auto* texture = new CPixelTexture(child);
        texture->SetCol(2);
        texture->SetRow(2);
        texture->SetPixelColorNum(3);
        *texture->GetPixelsJPEGData() = "same jpeg";
        child->SetCPixelTexture(5, texture);
    }
    root.MergeRootTexture();
    ASSERT_EQ(root.GetTextures().size(), 1u);
    const auto& children = root.GetChildren();
    EXPECT_EQ(children.begin()->second->GetRootCPixelTexture(),
              std::next(children.begin())->second->GetRootCPixelTexture());
    // Clearing empties the root's pool and also resets the children's pointers into it, which
    // would otherwise point at textures that are gone.
    root.ClearRootCPixelTexture();
    EXPECT_TRUE(root.GetTextures().empty());
    EXPECT_EQ(children.begin()->second->GetRootCPixelTexture(), nullptr);
    EXPECT_EQ(children.begin()->second->GetTextures().size(), 1u); // own textures stay
}

TEST(SceneTree, TheNodeNamedLastWinsAndRemovingANameErasesTheEntry) {
    C3DObject a(nullptr), b(nullptr);
    a.SetC3DObjectDefineName("wheel");
    b.SetC3DObjectDefineName("wheel");
    // The registry holds one node for each name, so b's later registration has taken the place of
    // a's.
    EXPECT_EQ(C3DObject::FindC3DObjectDefineName("wheel"), &b);
    // Removal goes by name and does not ask which node the entry points to. Here a erases the
    // entry that belongs to b, so the lookup finds nothing although b still carries the name
    // itself.
    a.RemoveC3DObjectDefineName();
    EXPECT_EQ(C3DObject::FindC3DObjectDefineName("wheel"), nullptr);
    EXPECT_TRUE(a.GetC3DObjectDefineName().empty());
    EXPECT_EQ(b.GetC3DObjectDefineName(), "wheel");
}

TEST(SceneTree, ClearKeepsTheScaleAndDropsParts) {
    C3DObject node(nullptr);
    node.SetScale({2, 2, 2});
    node.SetTranslation({1, 2, 3});
    node.AddCPrimitive(Default(CPrimitive::kBox));
    node.CreateChilde();
    node.SetCIndexedFaceSet(new CIndexedFaceSet(&node));
    // Clear is not a full reset: the scale of 2 survives, while the translation returns to 0 and
    // primitives, children and face set are dropped.
    node.Clear();
    vertex scale, translation;
    node.GetScale(scale);
    node.GetTranslation(translation);
    EXPECT_EQ(scale.x, 2.0);
    EXPECT_EQ(translation.z, 0.0);
    EXPECT_TRUE(node.GetPrimitives().empty());
    EXPECT_TRUE(node.GetChildren().empty());
    EXPECT_EQ(node.GetCIndexedFaceSet(), nullptr);
}

TEST(SceneTree, ASetterGivenWhatItHoldsKeepsIt) {
    C3DObject node(nullptr);
    auto* faces = new CIndexedFaceSet(&node);
    // One stored number marks the set, so its size of 1 at the end shows that the same object is
    // still alive.
    faces->AddCoordinatePoint(1.0);
    node.SetCIndexedFaceSet(faces);
    // The setter gets the pointer it already holds. Deleting the old set before storing the new
    // one would leave the node with a dangling pointer here.
    node.SetCIndexedFaceSet(faces);
    auto* texture = new CPixelTexture(&node);
    node.SetCPixelTexture(1, texture);
    node.SetCPixelTexture(1, texture);
    EXPECT_EQ(node.GetCIndexedFaceSet()->GetCoordinates().size(), 1u); // not freed
    EXPECT_EQ(node.GetCPixelTexture(1)->GetCol(), 0);
}

TEST(SceneTree, BoxesFollowTranslationAndScale) {
    C3DObject node(nullptr);
    vertex min, max;
    node.SetTranslation({1, 0, 0});
    // Without parts the box shrinks to the node's own position, so min and max are both 1 in x.
    node.GetMinMaxVertex(min, max);
    EXPECT_EQ(min.x, 1.0);
    EXPECT_EQ(max.x, 1.0);
    C3DObject::MinMaxVertexMap boxes;
    node.GetBoundingMinMaxVertexMap(1.0, {}, boxes);
    EXPECT_TRUE(boxes.empty()); // a point is no box
    node.SetScale({2, 2, 2});
    // The default box has edges of 1 around its centre. Scaled by 2 and moved by 1 in x, it runs
    // from 0 to 2 in x and from -1 to 1 in y and z.
    node.AddCPrimitive(Default(CPrimitive::kBox));
    node.GetMinMaxVertex(min, max);
    EXPECT_EQ(min.x, 0.0);
    EXPECT_EQ(min.y, -1.0);
    EXPECT_EQ(max.x, 2.0);
    EXPECT_EQ(max.z, 1.0);
    // The offset is added after the scale: the top at y = 1 becomes 1 * 2 + 10 = 12. The other
    // order would give (1 + 10) * 2 = 22.
    node.GetBoundingBox(2.0, {0, 10, 0}, min, max);
    EXPECT_EQ(max.y, 12.0);
    node.GetBoundingMinMaxVertexMap(1.0, {}, boxes);
    EXPECT_EQ(boxes.count(0), 1u);
}

TEST(SceneTree, CountsSumPartsAndChildrenAndAreCached) {
    C3DObject root(nullptr);
    root.AddCPrimitive(Default(CPrimitive::kSphere));
    root.CreateChilde()->AddCPrimitive(Default(CPrimitive::kCylinder));
    SInt32 vertices = 0, faces = 0;
    // The root's sphere and the child's cylinder are added up, giving 1024 + 144 = 1168 vertices
    // and 256 + 48 = 304 faces.
    root.Get3DInfo(vertices, faces);
    EXPECT_EQ(vertices, 1024 + 144);
    EXPECT_EQ(faces, 256 + 48);
    root.AddCPrimitive(Default(CPrimitive::kBox));
    root.Get3DInfo(vertices, faces);
    EXPECT_EQ(faces, 256 + 48); // cached
    // Adding a primitive does not refresh the stored counts. Code that changes parts must call
    // ResetCount before the 6 faces of the box show up, 304 + 6 = 310.
    root.ResetCount();
    root.Get3DInfo(vertices, faces);
    EXPECT_EQ(faces, 256 + 48 + 6);
}

} // namespace
