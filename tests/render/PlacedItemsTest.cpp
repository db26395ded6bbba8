// 3D items placed on cells: the day item by day, its night variant with a glow at night, its
// lamps lit at night, the day item in the shadow pass, mirrors, and names that resolve to
// nothing; and the cab speedometer with its hands.
#include "tests/render/TrackRenderer.h"

#include "items3d/C3DItemObject.h"
#include "items3d/CPrimitive.h"
#include "model/CTrackStructureItem.h"
#include "model/CellUnits.h"
#include "tests/render/TrainScene.h"
#include "tests/render/CaptureBounds.h"
#include "tests/support/GLFeedbackCapture.h"

#include <algorithm>
#include <cmath>

namespace {

using Capture = GLFeedbackCapture;
using cellunits::MakeRect;

constexpr const char* kLamp = "Lamp.vn3";
constexpr double kNightLift = 2.0; // the night variant stands this high: its draw is told apart
constexpr SInt16 kSpeedometerBody = 132; // the built-in item of the cab speedometer

C3DItemObject* BoxItem(const char* name, double lift) {
    auto* item = new C3DItemObject();
    PrimitiveParam param;
    CPrimitive::GetDefaultPrimitiveParam(CPrimitive::kBox, param);
    param.SetBoxSize(0.5, 0.5, 0.5);
    item->GetC3DObject()->AddCPrimitive(param);
    item->SetTransration({0.0, lift, 0.0});
    C3DItemObject::GetC3DItemObjectNameMap()[name] = item;
    return item;
}

class PlacedItemsTest : public TrackRendererTest {
protected:
    TrackRenderer* r = nullptr;
    C3DItemObject* day = nullptr;
    void SetUp() override {
        r = MakeForCapture();
        day = BoxItem(kLamp, 0.0);
    }
    void TearDown() override {
        C3DItemObject::DisposeAllC3DItemObject();
        CTrackItem::DisposeAllCTrackItem();
        TrackRendererTest::TearDown();
    }
    CTrackStructureItem* Place(const char* name, const Rect& frame) {
        CTrackItem* cell = CTrackItem::CreateCTrackItem(TrackCell{0, 0}, 0);
        auto* structure = new CTrackStructureItem(CTrackStructureItem::kStructure3DItem, cell, name);
        structure->SetFrame(frame);
        cell->SetTrackStructureItem(structure);
        return structure;
    }
    std::vector<Capture::Primitive> Draw(CTrackStructureItem* s, bool shadow) {
        return Capture::Capture([&] { r->object_3DItemObject_GL(shadow, s, 1.0f, kDetailFull); });
    }
};

} // namespace

TEST_F(PlacedItemsTest, DayItemByDayNightVariantAtNight) {
    CTrackStructureItem* s = Place(kLamp, MakeRect(0, 0, 40, 39));
    const Bounds byDay = Of(Draw(s, false));
    EXPECT_NEAR((byDay.x0 + byDay.x1) / 2, 0.5, 1e-6); // the item stands on the cell's centre
    EXPECT_LT(byDay.y0, 0.5);
    // Without a night variant the day item stays at night.
    r->SetLight0Brightness(0.5);
    EXPECT_NEAR(Of(Draw(s, false)).y0, byDay.y0, 1e-9);
    BoxItem(C3DItemObject::GetNightC3DObjectName(kLamp), kNightLift);
    for (double brightness : {0.5, 1.5}) {
        r->SetLight0Brightness(brightness);
        const Bounds atNight = Of(Draw(s, false));
        EXPECT_NEAR(atNight.y0, byDay.y0 + kNightLift, 1e-5) << brightness; // no day item
        // The shadow pass keeps the day item.
        EXPECT_NEAR(Of(Draw(s, true)).y0, byDay.y0, 1e-9);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The day item's lamps shine at night only, never in the shadow pass.
TEST_F(PlacedItemsTest, LampsLitAtNightOnly) {
    day->SetLightFlg(1);
    day->SetLight(0, vertex{0.5, 0.25, 0.0});
    CTrackStructureItem* s = Place(kLamp, MakeRect(0, 0, 40, 39));
    r->SetLight0Brightness(1.0);
    const int byDay = Capture::Count(Draw(s, false), GL_POLYGON_TOKEN);
    const int shadowByDay = Capture::Count(Draw(s, true), GL_POLYGON_TOKEN);
    r->SetLight0Brightness(0.25);
    EXPECT_GT(Capture::Count(Draw(s, false), GL_POLYGON_TOKEN), byDay);
    EXPECT_EQ(Capture::Count(Draw(s, true), GL_POLYGON_TOKEN), shadowByDay);
}

// A mirrored frame mirrors the item about the cell's centre and restores the winding; a
// name that resolves to nothing draws nothing and changes no state.
TEST_F(PlacedItemsTest, MirrorAndMissingName) {
    day->SetTransration({0.25, 0.0, 0.0}); // off the centre, towards +x
    CTrackStructureItem* plain = Place(kLamp, MakeRect(0, 0, 40, 39));
    const Bounds unmirrored = Of(Draw(plain, false));
    CTrackItem::DisposeAllCTrackItem();
    CTrackStructureItem* mirrored = Place(kLamp, MakeRect(5, 0, 40, 39));
    glFrontFace(GL_CCW);
    const Bounds b = Of(Draw(mirrored, false));
    EXPECT_NEAR(b.x0, 1.0 - unmirrored.x1, 1e-6);
    EXPECT_NEAR(b.x1, 1.0 - unmirrored.x0, 1e-6);
    GLint face = 0;
    glGetIntegerv(GL_FRONT_FACE, &face);
    EXPECT_EQ(face, GL_CCW);

    CTrackItem::DisposeAllCTrackItem();
    CTrackStructureItem* missing = Place("Nothing here.vn3", MakeRect(0, 0, 40, 39));
    GLint depth = 0, after = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_TRUE(Draw(missing, false).empty());
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    EXPECT_EQ(after, depth);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

class SpeedometerTest : public TrackRendererTest {
protected:
    void SetUp() override { trainscene::Start(); }
    // A stand-in put in the built-in map is forgotten before it is freed, so that later tests
    // load the real item.
    void TearDown() override {
        C3DItemObject::GetC3DItemObjectBuildinMap().erase(kSpeedometerBody);
        trainscene::Stop();
        TrackRendererTest::TearDown();
    }
};

// At speed 0 the hands rest at 213 degrees; at any speed the second turns back by 1.6875
// degrees per unit and the third stands at 123.
TEST_F(SpeedometerTest, HandsFollowTheSpeed) {
    MakeForCapture();
    vertex centres[3] = {{0, 0, -4.5}, {0, 0, -2}, {0, 0, 0.5}};
    struct Case {
        double deflection;
        double angles[3];
    };
    for (const Case& c : {Case{0.0, {213, 213, 213}}, Case{1.6875 * 40, {213, 213 - 67.5, 123}},
                          Case{-5.0, {213, 213, 213}}}) {
        const auto lines = Capture::AllVertices(Capture::Capture(
            [&] { CDocumentRenderer::object_train_speedometer_hand(7.0, 1.0, centres, c.deflection); }));
        ASSERT_EQ(lines.size(), 6u);
        for (int k = 0; k < 3; ++k) {
            // Turned -90 degrees about y: the dial's x runs along the scene's z.
            const auto& tip = lines[std::size_t(2 * k)];
            const double a = std::atan2(tip.y, tip.z - centres[k].z) * 180.0 / M_PI;
            const double want = std::remainder(c.angles[k], 360.0);
            EXPECT_NEAR(std::remainder(a - want, 360.0), 0.0, 1e-3) << c.deflection << " " << k;
            EXPECT_NEAR(std::hypot(tip.y, tip.z - centres[k].z), 0.75, 1e-5);
        }
    }
}

// The cab speedometer is drawn in full view only; its hands only when riding the vehicle in
// a train view.
TEST_F(SpeedometerTest, CabSpeedometerOnlyAtFullAlphaHandsOnlyInTrainViews) {
    TrackRenderer* r = MakeForCapture();
    CTrainItem* train = trainscene::Vehicle(trainscene::Rail(3, 2), CTrainItem::kLocomotive);
    C3DItemObject* item = trainscene::Item();
    item->SetSpeedometerType(1);
    item->SetSpeedometer({0.3, 0.4, 0.0});
    // The speedometer's body: a plain box in place of the built-in item.
    auto* body = new C3DItemObject();
    PrimitiveParam param;
    CPrimitive::GetDefaultPrimitiveParam(CPrimitive::kBox, param);
    body->GetC3DObject()->AddCPrimitive(param);
    C3DItemObject::GetC3DItemObjectBuildinMap()[kSpeedometerBody] = body;
    auto lines = [&](float alpha) {
        TrackRenderer::ItemData data;
        data.alpha = alpha;
        data.trainItem = train;
        const auto drawn = Capture::Capture([&] { r->drawRendererTrainGL(data, false, 0); });
        int wide = 0;
        for (const auto& p : drawn)
            if (p.kind == GL_LINE_TOKEN || p.kind == GL_LINE_RESET_TOKEN) ++wide;
        return wide;
    };
    const int dials = lines(1.0f);
    EXPECT_GT(dials, 0);
    EXPECT_EQ(lines(0.5f), 0);
    r->Set3DViewType(CDocumentRenderer::kTrainViewAhead);
    train->SetSpeed(10.0);
    // Riding another vehicle: still no hands; riding this one, three.
    CTrainItem::SetCameraTrain(trainscene::Vehicle(trainscene::Rail(3, 5)));
    EXPECT_EQ(lines(1.0f), dials);
    CTrainItem::SetCameraTrain(train);
    EXPECT_EQ(lines(1.0f), dials + 3);
    r->Set3DViewType(CDocumentRenderer::kWalkthroughView);
    EXPECT_EQ(lines(1.0f), dials);
    CTrainItem::SetCameraTrain(nullptr);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
