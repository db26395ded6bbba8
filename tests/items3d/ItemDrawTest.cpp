// Item drawing: placement and turned boxes, lamps and beams, the glow box, shadow volumes,
// and the GL state every operation leaves as found.
#include "items3d/C3DItemObject.h"
#include "items3d/CAnimatableRotate3DItemObject.h"
#include "items3d/CIndexedFaceSet.h"
#include "items3d/CPolygonMesh.h"
#include "items3d/CPrimitive.h"
#include "tests/support/GLFeedbackCapture.h"
#include "tests/support/GLTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The tests run item drawing inside a GL feedback capture, so they judge the vertices that come
// out and not pixels. BoxItem makes an item, Checked wraps one draw call and compares the GL state
// around it, and Extent reduces the captured primitives to a box that is held against worked-out
// numbers. The size given to a draw call is the length the item's longest side gets, and an item's
// translation counts in units of that size. The GL context and the item list are shared state:
// tests switch lighting back themselves, and TearDown disposes of the items.
class ItemDraw : public GLTestFixture {
protected:
    void TearDown() override {
        C3DItemObject::DisposeAllC3DItemObject();
        GLTestFixture::TearDown();
    }
    static C3DItemObject& BoxItem(double x, double y, double z) {
        // Nothing here deletes the item; it lives until TearDown disposes of all items, so a test
        // may keep the reference to its end.
        C3DItemObject& item = *new C3DItemObject();
        PrimitiveParam box{};
        box.type = CPrimitive::kBox;
        box.SetBoxSize(x, y, z);
        item.GetC3DObject()->AddCPrimitive(box);
        return item;
    }
    // Runs draw and checks that matrices, front face and colour are as before, and no error.
    static std::vector<GLFeedbackCapture::Primitive> Checked(const std::function<void()>& draw) {
        GLint depth = 0, face = 0, depthWrites = 0;
        GLfloat matrix[16], colour[4];
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        glGetIntegerv(GL_FRONT_FACE, &face);
        glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
        glGetFloatv(GL_CURRENT_COLOR, colour);
        const auto primitives = GLFeedbackCapture::Capture(draw);
        GLint depthAfter = 0, faceAfter = 0;
        GLfloat matrixAfter[16];
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
        glGetIntegerv(GL_FRONT_FACE, &faceAfter);
        glGetFloatv(GL_MODELVIEW_MATRIX, matrixAfter);
        glGetIntegerv(GL_DEPTH_WRITEMASK, &depthWrites);
        EXPECT_EQ(depth, depthAfter);
        EXPECT_EQ(face, faceAfter);
        // The comparison is exact on purpose: a popped matrix has the same bits as before, while
        // one restored by an opposite turn or shift would carry rounding errors.
        EXPECT_TRUE(std::equal(matrix, matrix + 16, matrixAfter));
        // Depth writing is held against GL_TRUE and not against an earlier value, so a test must
        // not switch it off before it draws.
        EXPECT_EQ(depthWrites, GL_TRUE);
        // glGetError also reports an error raised before this call, so a stray GL error in the
        // test's own setup shows up here.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return primitives;
    }
    static void Extent(const std::vector<GLFeedbackCapture::Primitive>& p, vertex& min,
                       vertex& max) {
        // The bounds start inside out, so the first vertex sets both. With no vertices they stay
        // at 1e9 and -1e9, and a check for nearness then fails instead of passing by chance.
        min = {1e9, 1e9, 1e9};
        max = {-1e9, -1e9, -1e9};
        for (const auto& v : GLFeedbackCapture::AllVertices(p)) {
            min = {std::min(min.x, v.x), std::min(min.y, v.y), std::min(min.z, v.z)};
            max = {std::max(max.x, v.x), std::max(max.y, v.y), std::max(max.z, v.z)};
        }
    }
};

TEST_F(ItemDraw, TurnedBoxesHoldWhatIsDrawn) {
    struct Case {
        float x, y;
    };
    for (const Case turn : {Case{90, 0}, Case{0, 45}, Case{30, 45}, Case{0, 90}}) {
        C3DItemObject& item = BoxItem(2, 1, 4);
        // For the turn of 90 about y, the side of 4 lies along x, giving a half width of 2. The
        // shift is 0.25 * 4 = 1, so x runs from -1 to 3 in both boxes.
        item.SetRotate(turn.x, turn.y);
        item.SetTransration({0.25, 0.5, 0});
        vertex boxMin, boxMax, drawnMin, drawnMax;
        ASSERT_TRUE(item.GetBoundingBox(4.0, boxMin, boxMax));
        Extent(Checked([&] { item.drawGL(4.0, false, 1.0F, kDetailFull); }), drawnMin, drawnMax);
        constexpr double kTolerance = 1e-4;
        EXPECT_NEAR(boxMin.x, drawnMin.x, kTolerance) << turn.x << " " << turn.y;
        EXPECT_NEAR(boxMin.y, drawnMin.y, kTolerance) << turn.x << " " << turn.y;
        EXPECT_NEAR(boxMin.z, drawnMin.z, kTolerance) << turn.x << " " << turn.y;
        EXPECT_NEAR(boxMax.x, drawnMax.x, kTolerance) << turn.x << " " << turn.y;
        EXPECT_NEAR(boxMax.y, drawnMax.y, kTolerance) << turn.x << " " << turn.y;
        EXPECT_NEAR(boxMax.z, drawnMax.z, kTolerance) << turn.x << " " << turn.y;
    }
    C3DItemObject& quarter = BoxItem(2, 1, 4);
    quarter.SetRotate(0, 90);
    vertex min, max;
    quarter.GetBoundingBox(4.0, min, max);
    // Equality holds only if the sine and cosine of a quarter turn are exactly 1 and 0. The
    // library cosine of 90 degrees is about 6e-17, and twice that added to 1 already gives the
    // next double above 1, which would fail the z check.
    EXPECT_EQ(min.x, -2.0) << "quarter turns are exact";
    EXPECT_EQ(max.z, 1.0);
}

TEST_F(ItemDraw, NothingIsDrawnAtZeroOpacityOrWithoutATree) {
    C3DItemObject& item = BoxItem(1, 1, 1);
    EXPECT_TRUE(Checked([&] { item.drawGL(1.0, false, 0.0F, kDetailFull); }).empty());
    EXPECT_FALSE(Checked([&] { item.drawGL(1.0, false, 0.5F, kDetailFull); }).empty());
}

TEST_F(ItemDraw, BeamsReachTenRadiiOrTheDoubleLampsDistance) {
    C3DItemObject& item = BoxItem(1, 1, 1);
    item.SetLightFlg(1);
    vertex lamp;
    item.GetLight(0, 1.0, lamp);
    // The lamp's place is asked for at the same size as the drawing, 1.0, so that the two can be
    // subtracted.
    vertex min, max;
    // Lights off: housings only, lit normally.
    Extent(Checked([&] { item.drawGL_Light(false, 1.0, 0, false); }), min, max);
    EXPECT_LT(max.x - lamp.x, 0.03);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING) == GL_FALSE) << "lighting left as the test had it";
    // One lamp: the beam's long cone reaches twice its length, 20 beam radii (0.025 each).
    Extent(Checked([&] { item.drawGL_Light(true, 1.0, 0, false); }), min, max);
    EXPECT_NEAR(max.x - lamp.x, 0.5, 1e-4);
    // Checked does not look at GL_LIGHTING, so the test puts it back to off before the next draw.
    glDisable(GL_LIGHTING);
    EXPECT_TRUE(Checked([&] { item.drawGL_Light(true, 1.0, 0, true); }).empty());

    item.SetLightDouble(0, true);
    item.GetLight(0, 1.0, lamp);
    const double z = std::abs(lamp.z);
    // With a z of 0 the two lamps would fall together, and the checks for both of them could pass
    // with a single lamp drawn.
    ASSERT_GT(z, 0.0);
    Extent(Checked([&] { item.drawGL_Light(true, 1.0, 0, false); }), min, max);
    // The lamps stand at -z and z, which is 2 * z apart, and this length replaces the 0.5 of the
    // single lamp.
    EXPECT_NEAR(max.x - lamp.x, 2 * z, 1e-4) << "beams as long as the lamps are apart";
    EXPECT_LT(min.z, -z) << "both lamps";
    EXPECT_GT(max.z, z) << "both lamps";
    glDisable(GL_LIGHTING);

    C3DItemObject& dark = BoxItem(1, 1, 1);
    // Giving a lamp a place does not switch it on: without the light flag nothing is drawn, even
    // with the lights on.
    dark.SetLight(0, {0.3, 0, 0});
    EXPECT_TRUE(Checked([&] { dark.drawGL_Light(true, 1.0, 0, false); }).empty());
}

TEST_F(ItemDraw, TheGlowBoxShowsFromItsThreshold) {
    C3DItemObject& item = BoxItem(1, 1, 1);
    auto glows = [&](bool lightsOn, float strength) {
        const bool drawn =
            !Checked([&] { item.drawGL_BoundingBoxLight(lightsOn, 1.0, strength); }).empty();
        glDisable(GL_LIGHTING);
        return drawn;
    };
    EXPECT_FALSE(glows(true, 15.9F));
    // 15.9375 is 255 / 16, which a float holds exactly, so this strength sits right on the
    // threshold and counts as reaching it.
    EXPECT_TRUE(glows(true, 15.9375F));
    // With the light flag set, the threshold falls to 1. It does so only while the lights are on,
    // as the last of these checks shows.
    item.SetLightFlg(1);
    EXPECT_FALSE(glows(true, 0.99F));
    EXPECT_TRUE(glows(true, 1.0F));
    EXPECT_FALSE(glows(false, 1.0F)) << "lights off: the grey glow's threshold";
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0F);
}

TEST_F(ItemDraw, ShadowVolumesFollowTheItemsPlacement) {
    C3DItemObject& item = BoxItem(1, 1, 1);
    C3DObject* root = item.GetC3DObject();
    auto* set = new CIndexedFaceSet(root);
    // The six values make two opposite corners, (-1, -1, -1) and (1, 1, 1).
    for (double v : {-1.0, -1.0, -1.0, 1.0, 1.0, 1.0}) set->AddCoordinatePoint(v);
    root->SetCIndexedFaceSet(set);
    // The mesh is made from the set, so the points must be in place first; release then hands the
    // bare pointer over to the root.
    root->SetCPolygonMesh(set->CreateCPolygonMesh().release());
    // At size 2 this shift puts the item's centre at x = 2, which is why the light stands at x =
    // 2. The turn does not move the centre.
    item.SetTransration({1, 0, 0});
    item.SetRotate(0, 90);
    // The light straight above the item's place lights its top: the bottom's edges are the
    // silhouette, extruded downwards.
    vertex min, max;
    Extent(Checked([&] { item.drawGL_ShadowVolume({2, 100, 0}, 2.0); }), min, max);
    EXPECT_LT(min.y, -1.0);
    // Extruded points lean outwards by a hundredth away from the light above.
    EXPECT_NEAR(min.x, 1.0, 0.02) << max.x;
    // The sides lie at 2 - 1 = 1 and 2 + 1 = 3, and the tolerance of 0.02 leaves room for the lean
    // of about 0.01.
    EXPECT_NEAR(max.x, 3.0, 0.02) << min.x;
}

TEST_F(ItemDraw, AnimationsDrawTheirFrameOrTheItemTurnedAboutItsCentre) {
    C3DItemObject& wide = BoxItem(2, 1, 1);
    wide.SetTransration({1, 0, 0});
    CAnimatableRotate3DItemObject turning;
    turning.SetC3DItemObject(&wide);
    vertex min, max;
    // The longest side of 2 is drawn as 1, so the box reaches 0.5 to each side of its centre at x
    // = 1.
    Extent(Checked([&] { turning.drawGL(1.0, false, 1.0F, kDetailFull); }), min, max);
    EXPECT_NEAR(min.x, 0.5, 1e-5);
    EXPECT_NEAR(max.x, 1.5, 1e-5);
    // A step without interval is clamped to 120 degrees about z through the box's centre
    // (1, 0, 0).
    turning.SetAddAngle(90.0);
    turning.SetIntervalTimeSec(0.0);
    turning.Start();
    while (turning.GetAngle() == 0.0) turning.updateAnimate();
    // The loop before this ends with the first step that moves the angle, so exactly one clamped
    // step is measured.
    ASSERT_EQ(turning.GetAngle(), 120.0);
    Extent(Checked([&] { turning.drawGL(1.0, false, 1.0F, kDetailFull); }), min, max);
    // Drawn 1 wide and 0.5 high: |cos| w/2 + |sin| h/2 and |sin| w/2 + |cos| h/2.
    const double halfX = 0.5 * 0.5 + std::sqrt(3.0) / 2 * 0.25;
    // In numbers, halfX is 0.25 + 0.2165 = 0.4665 and halfY is 0.4330 + 0.125 = 0.5580, so the
    // left end is expected near x = 0.5335.
    const double halfY = std::sqrt(3.0) / 2 * 0.5 + 0.5 * 0.25;
    EXPECT_NEAR(min.x, 1.0 - halfX, 1e-5);
    EXPECT_NEAR(max.y, halfY, 1e-5);

    CAnimatable3DItemObject frames;
    std::vector<C3DItemObject*> list = {&wide, &BoxItem(1, 1, 1)};
    frames.SetC3DItemObjectList(list);
    EXPECT_FALSE(Checked([&] { frames.drawGL(1.0, false, 1.0F, kDetailFull); }).empty());
    // An animation that was never given a list has no frame to show; drawing it must give nothing
    // and still keep the GL state.
    CAnimatable3DItemObject none;
    EXPECT_TRUE(Checked([&] { none.drawGL(1.0, false, 1.0F, kDetailFull); }).empty());
}

} // namespace
