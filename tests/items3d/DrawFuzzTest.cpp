// Damaged scene trees drawn: mutants of a tree with every part kind, every texture format,
// aliases (one a cycle), odd polygons and an embedded COLLADA model draw without harm,
// leaving matrices, the matrix stack, the front face and the error flag as they were.
#include "items3d/C3DObject.h"
#include "items3d/C3DObjectUtil.h"
#include "items3d/CIndexedFaceSet.h"
#include "items3d/CPixelTexture.h"
#include "items3d/CPrimitive.h"
#include "items3d/import/GLModel.h"
#include "items3d/import/GLModelData.h"
#include "tests/items3d/ImportTestSupport.h"
#include "tests/items3d/ItemTestSupport.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/GLTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// Round 0 draws the undamaged archive, so 119 of these rounds draw mutants.
constexpr int kRounds = 120;
// A constant seed, so the test itself adds no variation between runs and the round number printed
// by a failed assertion stays meaningful.
constexpr unsigned kSeed = 20261215;

// A texture of one image format, 5 x 3 (an odd row length), owned by node.
CPixelTexture* Texture(C3DObject* node, FourCharCode kind) {
    auto* texture = new CPixelTexture(node);
    texture->SetCol(5);
    texture->SetRow(3);
    texture->SetPixelColorNum(kind == 0 ? 4 : 3);
    unsigned char pixels[5 * 3 * 3];
    // The bytes climb in steps of 17 and wrap at 256: index 15 gives 255, index 16 gives 272,
    // stored as 16.
    for (std::size_t i = 0; i < sizeof pixels; ++i) pixels[i] = static_cast<unsigned char>(i * 17);
    if (kind == 0) { // PNG: written from the pixels
        for (int i = 0; i < 15; ++i) {
            // Pixel i takes bytes 3i to 3i + 2, so pixel 14 ends at byte 44, the last of the 45.
            // The alpha is fixed at 255, as the buffer holds three channels only.
            const UInt8 colour[4] = {pixels[i * 3], pixels[i * 3 + 1], pixels[i * 3 + 2], 255};
            texture->SetPixelColor(i, colour);
        }
    } else {
        std::string bytes;
        C3DObjectUtil::createPixels2ImageData(kind, pixels, 5, 3, 3, bytes);
        *(kind == C3DObjectUtil::kJpegKind ? texture->GetPixelsJPEGData()
                                           : texture->GetPixelsPICTData()) = bytes;
    }
    return texture;
}

// Builds the tree, writes it to bytes and drops it; the test then restores a fresh tree from those
// bytes, or from a mutant of them, in each round.
std::string RichDrawableArchive() {
    std::unique_ptr<C3DObject> root(itemtest::MakeRichTree());
    C3DObject* textured = root->CreateChilde();
    textured->SetCPixelTexture(1, Texture(textured, 0));
    auto* faces = new CIndexedFaceSet(textured);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Five points: the unit square as points 0 to 3, then one with a NaN, a huge and an ordinary
    // coordinate. Only the run of five vertices refers to that last point.
    for (double v : {0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 1.0, 0.0, nan, 1e300, 2.0})
        faces->AddCoordinatePoint(v);
    // Runs of 1, 2, 3, 4 and 5 vertices, an index out of range, and no final -1.
    for (SInt32 i : {0, -1, 0, 1, -1, 0, 1, 2, -1, 0, 1, 2, 3, -1, 0, 1, 2, 3, 4, -1, 0, 9, 2, -1, 1, 2})
        faces->AddCoordIndex(i);
    textured->SetCIndexedFaceSet(faces);
    for (const FourCharCode kind : {C3DObjectUtil::kJpegKind, C3DObjectUtil::kPictKind}) {
        C3DObject* node = textured->CreateChilde();
        node->SetCPixelTexture(1, Texture(node, kind));
        auto* copy = new CIndexedFaceSet(node);
        // Takes over the points alone; the indices added next make one plain quad, so each encoded
        // texture gets a well-formed polygon to land on.
        copy->CopyCoordinatePoint(faces);
        for (SInt32 i : {0, 1, 2, 3, -1}) copy->AddCoordIndex(i);
        node->SetCIndexedFaceSet(copy);
    }
    // An imported model embedded in the item.
    C3DObject* imported = root->CreateChilde();
    std::string model;
    GLModelData::Archive(GLModelData::FileType_collada,
                         (importtest::kColladaModels + "/cube_triangulate.dae").c_str(), model);
    imported->SetModelRecord(model);
    C3DObject* named = root->CreateChilde();
    // The node carries the same name as definition and as alias, so following its alias leads back
    // to itself. The next node enters that loop from outside.
    named->SetC3DObjectDefineName("fuzz-loop");
    named->SetC3DObjectAliasName("fuzz-loop");
    C3DObject* alias = root->CreateChilde();
    alias->SetC3DObjectAliasName("fuzz-loop");
    std::string archive;
    root->Archive(archive);
    return archive;
}

using DrawFuzz = GLTestFixture;

TEST_F(DrawFuzz, MutatedTreesDrawWithoutHarm) {
    const std::string seed = RichDrawableArchive();
    ByteMutator mutator(kSeed);
    glMatrixMode(GL_MODELVIEW);
    // A modelview other than the identity, so that drawing code which leaves an identity matrix
    // behind fails the comparison below.
    glScaled(0.01, 0.01, 0.01);
    GLfloat matrix[16];
    GLint depth = 0, face = 0;
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    glGetIntegerv(GL_FRONT_FACE, &face);
    for (int round = 0; round < kRounds; ++round) {
        // Each mutant is made from the intact seed, so damage does not pile up from round to
        // round.
        const std::string bytes = round == 0 ? seed : mutator.Mutate(seed, 4);
        C3DObject root(nullptr);
        // The result is not looked at: whatever tree a damaged archive leaves behind is what gets
        // drawn.
        root.UnArchive(bytes);
        // Only the intact archive must yield the model, since a mutation may destroy its record.
        if (round == 0) {
            const auto& children = root.GetChildren();
            EXPECT_TRUE(std::any_of(children.begin(), children.end(), [](const auto& child) {
                return child.second->GetGLModel() != nullptr;
            })) << "the model is restored and drawn";
        }
        root.SetRootTextureBlend(round % 2 == 0);
        root.MergeRootTexture();
        // The second pass draws the same tree again with whatever the first one cached, because
        // the element arrays are disposed only after the loop.
        for (const bool keep : {false, true}) {
            root.DrawGL(10.0, keep, 0.75F, kDetailFull, false, false);
            root.DrawGL_ShadowVolume({0, 100, 0}, 10.0);
            root.DrawGL_BoundingBox(10.0);
        }
        root.DisposeDrawElementsArray();
        GLfloat after[16];
        GLint depthAfter = 0, faceAfter = 0;
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
        glGetIntegerv(GL_FRONT_FACE, &faceAfter);
        // Compared bit for bit: undoing a transform by multiplying with its inverse could leave
        // rounding errors and fail here.
        ASSERT_TRUE(std::equal(matrix, matrix + 16, after)) << round;
        ASSERT_EQ(depth, depthAfter) << round;
        ASSERT_EQ(face, faceAfter) << round;
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << round;
    }
    GLModelData::disposeTexture(); // while the context lives
}

} // namespace
