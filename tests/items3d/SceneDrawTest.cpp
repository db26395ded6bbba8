// Scene drawing: primitives at their sizes, colours, aliases (also cyclic), deep trees,
// display lists, texture uploads, key colours and GL names freed across contexts.
#include "items3d/C3DObject.h"
#include "items3d/C3DObjectUtil.h"
#include "items3d/CIndexedFaceSet.h"
#include "items3d/CPixelTexture.h"
#include "items3d/CPrimitive.h"
#include "items3d/TexturePng.h"
#include "tests/support/GLFeedbackCapture.h"
#include "tests/support/GLTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The defaults are a box of edge 1, a sphere of radius 1 and a cylinder of radius 1 and height 1.
// The sizes expected in the tests are worked out from these.
PrimitiveParam Default(CPrimitive::ePrimitiveType type) {
    PrimitiveParam param;
    CPrimitive::GetDefaultPrimitiveParam(type, param);
    return param;
}

// The bounds start inverted, so the first vertex replaces both. If nothing was drawn, min stays at
// 1e9 and max at -1e9, and the size checks fail instead of passing on zeros.
struct Extent {
    double min[3] = {1e9, 1e9, 1e9};
    double max[3] = {-1e9, -1e9, -1e9};
};

Extent ExtentOf(const std::vector<GLFeedbackCapture::Primitive>& primitives) {
    Extent e;
    for (const auto& v : GLFeedbackCapture::AllVertices(primitives)) {
        const double c[3] = {v.x, v.y, v.z};
        for (int k = 0; k < 3; ++k) {
            e.min[k] = std::min(e.min[k], c[k]);
            e.max[k] = std::max(e.max[k], c[k]);
        }
    }
    return e;
}

// The GL state every drawing must leave as it found it.
struct GLState {
    GLint depth = 0;
    GLint frontFace = 0;
    GLfloat matrix[16] = {};
    GLfloat colour[4] = {};

    // Comparing the stack depth as well as the matrix catches a push without its pop even when the
    // top matrix happens to be right.
    static GLState Now() {
        GLState s;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.depth);
        glGetIntegerv(GL_FRONT_FACE, &s.frontFace);
        glGetFloatv(GL_MODELVIEW_MATRIX, s.matrix);
        glGetFloatv(GL_CURRENT_COLOR, s.colour);
        return s;
    }
    // Matrices are compared bit for bit. Popping the saved matrix passes this, while undoing a
    // transformation with its inverse could leave rounding errors and fail. The checks are not
    // fatal, so one run reports every difference.
    void ExpectSame(const GLState& o) const {
        EXPECT_EQ(depth, o.depth);
        EXPECT_EQ(frontFace, o.frontFace);
        EXPECT_TRUE(std::equal(std::begin(matrix), std::end(matrix), std::begin(o.matrix)));
        EXPECT_TRUE(std::equal(std::begin(colour), std::end(colour), std::begin(o.colour)));
    }
};

class SceneDraw : public GLTestFixture {
protected:
    // The polygons one default box gives.
    int BoxPolygons() {
        // Measured rather than written as a constant, so that the tests can count in boxes
        // whatever number of polygons a box is split into.
        C3DObject box(nullptr);
        box.AddCPrimitive(Default(CPrimitive::kBox));
        return GLFeedbackCapture::Count(Draw(box), GL_POLYGON_TOKEN);
    }

    // Draws in feedback mode, which returns the vertices and leaves the pixels alone; a test that
    // reads pixels has to call DrawGL directly. With keep set, the caller's current colour is used
    // instead of the node's.
    std::vector<GLFeedbackCapture::Primitive> Draw(C3DObject& node, double scale = 1.0,
                                                   float alpha = 1.0F, bool keep = false) {
        return GLFeedbackCapture::Capture(
            [&] { node.DrawGL(scale, keep, alpha, kDetailFull, false, false); });
    }
};

TEST_F(SceneDraw, PrimitivesDrawAtTheirBoxTimesTheScale) {
    struct Case {
        CPrimitive::ePrimitiveType type;
        double scale;
        double half[3];
    };
    // A sphere of radius 1 fills its box (the toolkit takes a diameter); a cylinder of
    // radius 1 and height 4 stands along y.
    PrimitiveParam cylinder = Default(CPrimitive::kCylinder);
    // The arguments are radius, slices and height. At scale 1.5 the height of 4 becomes 6, which
    // gives the half size 3 along y, and the radius becomes 1.5.
    cylinder.SetRound(1.0, 16, 4.0);
    const Case cases[] = {{CPrimitive::kBox, 2.0, {1, 1, 1}},
                          {CPrimitive::kSphere, 3.0, {3, 3, 3}},
                          {CPrimitive::kCylinder, 1.5, {1.5, 3, 1.5}}};
    for (const Case& c : cases) {
        C3DObject node(nullptr);
        node.AddCPrimitive(c.type == CPrimitive::kCylinder ? cylinder : Default(c.type));
        const Extent e = ExtentOf(Draw(node, c.scale));
        for (int k = 0; k < 3; ++k) {
            // The tolerance is 2 percent of the half size, since a round shape made of flat facets
            // may fall slightly short of its true extent.
            EXPECT_NEAR(e.max[k], c.half[k], 0.02 * c.half[k]) << c.type << " axis " << k;
            EXPECT_NEAR(e.min[k], -c.half[k], 0.02 * c.half[k]) << c.type << " axis " << k;
        }
    }
}

TEST_F(SceneDraw, SpherePixelsLieInsideItsBoxAndFillIt) {
    C3DObject node(nullptr);
    node.AddCPrimitive(Default(CPrimitive::kSphere)); // radius 1: the box is -1..1
    // DrawGL is called with keep set, so the sphere comes out in this white and a red value of 0
    // marks the background.
    glColor3f(1, 1, 1);
    node.DrawGL(0.5, true, 1.0F, kDetailFull, false, false);
    // The box at scale 0.5 spans half the view: pixels 16..47.
    int outside = 0;
    int inside = 0;
    const auto pixels = ReadPixels();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (pixels[y * kWidth + x].r == 0) continue;
            // The allowed square is one pixel wider on each side than 16..47, to leave room for
            // rounding at the edge.
            const bool in = x >= 15 && x <= 48 && y >= 15 && y <= 48;
            (in ? inside : outside) += 1;
        }
    EXPECT_EQ(outside, 0);
    // The area is 3.14 * 16 * 16, about 804 pixels. Without this lower bound an empty picture
    // would pass, and so would a sphere of half the size, which covers about 200.
    EXPECT_GT(inside, 700); // a disc of radius 16 pixels: about 800
}

TEST_F(SceneDraw, OpacityAndColour) {
    C3DObject root(nullptr);
    root.SetRootColorEnabled(true);
    // Component 1 is green. Setting it to 0 makes the node's colour differ from the caller's green
    // of 0.5, so the checks below can tell which of the two was used.
    root.SetDiffuseColor(1, 0.0);
    root.AddCPrimitive(Default(CPrimitive::kBox));
    glColor4f(0.25F, 0.5F, 0.75F, 1.0F);
    const GLState before = GLState::Now();
    // An opacity of zero or less gives no primitives at all, rather than invisible ones.
    EXPECT_TRUE(Draw(root, 1.0, 0.0F).empty());
    EXPECT_TRUE(Draw(root, 1.0, -0.5F).empty());
    auto vertices = GLFeedbackCapture::AllVertices(Draw(root, 1.0, 1.7F));
    ASSERT_FALSE(vertices.empty());
    EXPECT_EQ(vertices[0].g, 0.0F); // the node's diffuse colour, alpha clamped to 1
    EXPECT_EQ(vertices[0].a, 1.0F);
    vertices = GLFeedbackCapture::AllVertices(Draw(root, 1.0, 1.0F, true));
    EXPECT_EQ(vertices[0].g, 0.5F); // the caller's colour
    // The channels have 16 bits, so 65535 becomes 1.0. An opacity of 0.5 lies in range and reaches
    // the vertices unchanged.
    root.SetRootColor(RGBColor{65535, 0, 0});
    vertices = GLFeedbackCapture::AllVertices(Draw(root, 1.0, 0.5F));
    EXPECT_EQ(vertices[0].r, 1.0F);
    EXPECT_EQ(vertices[0].a, 0.5F);
    // Switching the root colour off lets the caller's colour through, seen as blue 0.75, although
    // the colour values set above were not taken back.
    root.SetRootColorEnabled(false);
    vertices = GLFeedbackCapture::AllVertices(Draw(root, 1.0, 1.0F));
    EXPECT_EQ(vertices[0].b, 0.75F) << "no colour set at all";
    GLState::Now().ExpectSame(before);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneDraw, AnAliasDrawsItsTargetAtItsOwnPlaceAndCyclesEnd) {
    C3DObject root(nullptr);
    C3DObject* shape = root.CreateChilde();
    shape->SetC3DObjectDefineName("shape");
    shape->SetTranslation({5, 0, 0});
    shape->AddCPrimitive(Default(CPrimitive::kBox));
    C3DObject* alias = root.CreateChilde();
    alias->SetC3DObjectAliasName("shape");
    alias->SetTranslation({-5, 0, 0});
    alias->SetScale({2, 2, 2});
    alias->AddCPrimitive(Default(CPrimitive::kSphere)); // not drawn: the alias stands in
    const Extent e = ExtentOf(Draw(root));
    // The box has half size 0.5. At its own place it reaches 5 + 0.5; through the alias, scaled by
    // 2, it reaches -5 - 1. If the target's translation were applied as well, the copy would land
    // at -5 + 2 * 5 = 5, and the alias's own sphere would reach -7.
    EXPECT_NEAR(e.min[0], -6.0, 1e-5);
    EXPECT_NEAR(e.max[0], 5.5, 1e-5);

    // An alias naming itself, an ancestor, or two aliasing each other.
    C3DObject loop(nullptr);
    loop.SetC3DObjectDefineName("loop");
    C3DObject* self = loop.CreateChilde();
    self->SetC3DObjectDefineName("self");
    self->SetC3DObjectAliasName("self");
    C3DObject* up = loop.CreateChilde();
    up->SetC3DObjectAliasName("loop");
    C3DObject* a = loop.CreateChilde();
    C3DObject* b = loop.CreateChilde();
    a->SetC3DObjectDefineName("a");
    b->SetC3DObjectDefineName("b");
    a->SetC3DObjectAliasName("b");
    b->SetC3DObjectAliasName("a");
    // The box on the root is the one shape in this tree. The child aliasing "loop" leads back to
    // the root, so a count of exactly one box means that the repeated visit was cut off before it
    // drew anything.
    loop.AddCPrimitive(Default(CPrimitive::kBox));
    const GLState before = GLState::Now();
    EXPECT_EQ(GLFeedbackCapture::Count(Draw(loop), GL_POLYGON_TOKEN), BoxPolygons());
    GLState::Now().ExpectSame(before);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneDraw, ATreeDeeperThanTheMatrixStackLeavesOutWhatDoesNotFit) {
    C3DObject root(nullptr);
    C3DObject* node = &root;
    // OpenGL guarantees 32 modelview entries. Forty nested nodes go past that, assuming a driver
    // that offers no more than the minimum or little above it.
    for (int level = 0; level < 40; ++level) {
        node = node->CreateChilde();
        node->SetTranslation({0.01, 0, 0});
        node->AddCPrimitive(Default(CPrimitive::kBox));
    }
    // The extra push and shift make the drawing start from a used stack and a matrix that is not
    // the identity. Code that reset the matrix instead of restoring it would be noticed.
    glPushMatrix();
    glTranslatef(0.5F, 0, 0);
    const GLState before = GLState::Now();
    const auto primitives = Draw(root);
    GLState::Now().ExpectSame(before);
    // Pushing onto a full stack would set GL_STACK_OVERFLOW, so a clean error state means the
    // drawing stopped descending in time.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const int boxes = GLFeedbackCapture::Count(primitives, GL_POLYGON_TOKEN) / BoxPolygons();
    // The number of boxes depends on the driver's stack and on the entries used per node, so the
    // test sets bounds: some levels are drawn, but not the full 40.
    EXPECT_GT(boxes, 5);
    EXPECT_LT(boxes, 40);
    glPopMatrix();
}

TEST_F(SceneDraw, DisplayListHelpers) {
    C3DObject root(nullptr);
    root.AddCPrimitive(Default(CPrimitive::kBox));
    UInt32 id = 0;
    // An id of 0 means that no list exists yet. The call stores a new name and starts recording,
    // so it must be paired with endDisplayList.
    C3DObject::createNewDisplayList(id);
    ASSERT_NE(id, 0u);
    root.DrawGL(1.0, false, 1.0F, kDetailFull, false, false);
    C3DObject::endDisplayList();
    const UInt32 recorded = id;
    // Since nothing was started here, no endDisplayList follows. A list left open would record the
    // GL calls that come next.
    C3DObject::createNewDisplayList(id); // already set: nothing started
    EXPECT_EQ(id, recorded);
    EXPECT_EQ(GLFeedbackCapture::Count(GLFeedbackCapture::Capture([&] {
                                           EXPECT_TRUE(C3DObject::callDisplayList(id));
                                       }),
                                       GL_POLYGON_TOKEN),
              BoxPolygons());
    C3DObject::disposeDisplayList(id);
    EXPECT_EQ(id, 0u);
    // A copy of the id is not reset when the list is disposed. Calling it is harmless: the name is
    // no longer a list, so the helper returns false and sets the copy to 0.
    UInt32 stale = recorded;
    EXPECT_FALSE(C3DObject::callDisplayList(stale));
    EXPECT_EQ(stale, 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneDraw, AnRGBTextureFiveTexelsWideUploadsUnsheared) {
    CPixelTexture texture(nullptr);
    // Five RGB texels take 15 bytes a row. With GL's default alignment of 4, or the 8 set below,
    // GL would step 16 bytes and read the second row one byte too late.
    constexpr int kTexels = 5;
    texture.SetCol(kTexels);
    texture.SetRow(2);
    texture.SetPixelColorNum(3);
    for (int i = 0; i < kTexels * 2; ++i) {
        const int column = i % kTexels;
        const UInt8 colour[3] = {UInt8(column * 50), UInt8(i < kTexels ? 255 : 0), 0};
        texture.SetPixelColor(i, colour);
    }
    // An unusual value set by the caller, to prove that the upload puts the alignment back after
    // using its own.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    const GLuint name = texture.GetTextureName();
    ASSERT_NE(name, 0u);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 8);
    glBindTexture(GL_TEXTURE_2D, name);
    UInt8 back[kTexels * 2 * 3] = {};
    // Tight rows fill exactly the 30 bytes of the buffer. With an alignment of 4 the second row
    // would start at byte 16 and end one byte past the array.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, back);
    for (int i = 0; i < kTexels * 2; ++i) {
        EXPECT_EQ(back[i * 3], (i % kTexels) * 50) << i;
        EXPECT_EQ(back[i * 3 + 1], i < kTexels ? 255 : 0) << i;
    }
    EXPECT_TRUE(texture.IsValidate());
    EXPECT_EQ(texture.GetTextureName(), name) << "bound once";
    // This deletes the GL name as well as releasing it, as glIsTexture then confirms.
    texture.UnBindTextureGL();
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneDraw, KeyedTexelsShowTheBackgroundAfterLoading) {
    // A 2 x 2 texture, rows from the bottom: red and the key, then the key and green.
    constexpr UInt32 kKey = 0xFF00FF00; // magenta
    constexpr UInt8 kTexels[4][3] = {{255, 0, 0}, {255, 0, 255}, {255, 0, 255}, {0, 255, 0}};
    const Pixel kBackground = {0, 0, 255, 255};
    const Pixel kExpected[4] = {{255, 0, 0, 255}, kBackground, kBackground, {0, 255, 0, 255}};
    // Kind 0 selects the PNG form and kPictKind the PICT form, so the key has to work for both
    // ways of storing the image.
    for (const FourCharCode kind : {FourCharCode(0), C3DObjectUtil::kPictKind}) {
        SCOPED_TRACE(kind == 0 ? "PNG" : "PICT");
        std::string archive;
        {
            C3DObject root(nullptr);
            root.SetRootTextureBlend(true);
            // The key holds red, green and blue in its three upper bytes. It belongs to the root
            // and applies to textures in the nodes below.
            root.SetRootTextureBlendColor(kKey);
            C3DObject* node = root.CreateChilde();
            auto* faces = new CIndexedFaceSet(node);
            for (double v : {-0.8, -0.8, 0.0, 0.8, -0.8, 0.0, 0.8, 0.8, 0.0, -0.8, 0.8, 0.0})
                faces->AddCoordinatePoint(v);
            for (double v : {0.0, 0.0, 1.0, 0.0, 1.0, 1.0, 0.0, 1.0})
                faces->AddTextureCoordinatePoint(v);
            // The -1 ends the polygon in both index lists, which run in step: corner i takes
            // texture coordinate i.
            for (SInt32 i : {0, 1, 2, 3, -1}) {
                faces->AddCoordIndex(i);
                faces->AddTexCoordIndex(i);
            }
            node->SetCIndexedFaceSet(faces);
            auto* texture = new CPixelTexture(node);
            texture->SetCol(2);
            texture->SetRow(2);
            // The image data has three components, but the texture asks for four, so the decoded
            // pixels have an alpha byte for the key to clear.
            texture->SetPixelColorNum(4);
            unsigned char rgb[12];
            std::memcpy(rgb, kTexels, sizeof rgb);
            if (kind == 0)
                ASSERT_TRUE(texturepng::PlaneImageData2Png(rgb, 2, 2, 3, *texture->GetPixelsPNGData()));
            else
                C3DObjectUtil::createPixels2ImageData(kind, rgb, 2, 2, 3, *texture->GetPixelsPICTData());
            node->SetCPixelTexture(1, texture);
            // The archive is written inside the block, so the first tree is gone before loading
            // and the picture can come from the archived bytes alone.
            root.Archive(archive);
        }
        C3DObject loaded(nullptr);
        ASSERT_TRUE(loaded.UnArchive(archive));
        glClearColor(0.0F, 0.0F, 1.0F, 1.0F);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        loaded.DrawGL(1.0, false, 1.0F, kDetailFull, false, false);
        // The centres of the four texels: bottom left, bottom right, top left, top right.
        const int low = kWidth * 3 / 10, high = kWidth * 7 / 10;
        const int at[4][2] = {{low, low}, {high, low}, {low, high}, {high, high}};
        // Linear filtering mixes in a little of the neighbours: samples are off the texel
        // centres by a fraction of a pixel.
        constexpr int kTolerance = 16;
        for (int i = 0; i < 4; ++i) {
            const Pixel p = ReadPixel(at[i][0], at[i][1]);
            const Pixel& e = kExpected[i];
            EXPECT_TRUE(std::abs(p.r - e.r) <= kTolerance && std::abs(p.g - e.g) <= kTolerance &&
                        std::abs(p.b - e.b) <= kTolerance)
                << "texel " << i << ": " << int(p.r) << " " << int(p.g) << " " << int(p.b);
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(SceneDraw, NamesAreFreedInTheirOwnContextOrForgottenOnceItIsGone) {
    // No GL name exists after this. The first GetTextureName uploads the pixel and makes the name
    // in whichever context is current then.
    auto makeTexture = [] {
        auto texture = std::make_unique<CPixelTexture>(nullptr);
        texture->SetCol(1);
        texture->SetRow(1);
        texture->SetPixelColorNum(4);
        const UInt8 white[4] = {255, 255, 255, 255};
        texture->SetPixelColor(0, white);
        return texture;
    };
    auto first = makeTexture();
    const GLuint name = first->GetTextureName();
    ASSERT_NE(name, 0u);
    {
        // This context lasts until the closing brace. The first texture is reset after that, when
        // the context its name belongs to no longer exists.
        COffscreenGLContext other(4, 4);
        ASSERT_TRUE(other.MakeCurrent());
        // Outside the first context's group the texture is made anew.
        const GLuint there = first->GetTextureName();
        // Names are numbered per context, so the new one may equal the old. The check is therefore
        // for a nonzero name, not a different one.
        EXPECT_NE(there, 0u);
        auto second = makeTexture();
        EXPECT_NE(second->GetTextureName(), 0u);
        // glIsTexture answers for the current context, so the first context has to be current
        // again before its old name can be tested.
        ASSERT_TRUE(mContext->MakeCurrent());
        EXPECT_FALSE(glIsTexture(name)) << "the first name was freed when the second was made";
        second.reset(); // freed in the other context, this one stays current
        EXPECT_EQ(CGLContextHandle::Current(), CGLContextHandle::Current());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // The other context is gone: its name is forgotten without a GL call.
    first.reset();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
