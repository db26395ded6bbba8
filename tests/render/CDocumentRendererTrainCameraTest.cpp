// The train views and the chase view: which vehicle they ride on, where they look, how they
// follow a running train, the chase eye kept above the ground, and a camera vehicle
// without its item.
#include "geometry/CVector.h"
#include "items3d/C3DItemObject.h"
#include "tests/render/TestRenderer.h"
#include "tests/render/TrainScene.h"

#include <cmath>

namespace {

constexpr double kTolerance = 1e-6;
constexpr double kEyeHeight = 0.5; // an item's eye without an offset of its own, per cell

class TrainCameraTest : public RendererTest {
protected:
    void SetUp() override { trainscene::Start(); }
    void TearDown() override {
        trainscene::Stop();
        RendererTest::TearDown();
    }
    // A 20 x 10 layout with a straight rail along row 5 and a vehicle on its middle.
    TestRenderer* Layout() {
        TestRenderer* r = Make(20, 10);
        for (SInt16 column = 0; column < 20; ++column)
            trainscene::Rail(column, 5);
        vehicle = trainscene::Vehicle(CTrackItem::FindTrackCell(0, Cell(10, 5)));
        return r;
    }
    static TrackCell Cell(SInt16 column, SInt16 row) {
        TrackCell cell;
        cell.column = column;
        cell.row = row;
        return cell;
    }
    // The vehicle's place and the next point ahead of it.
    void Place(vertex& a, vertex& b) const {
        const vertex scale{1.0, 1.2, 1.0};
        ASSERT_TRUE(vehicle->GetPoint(scale, a));
        ASSERT_TRUE(vehicle->GetNextPoint(scale, b));
    }
    // The unit horizontal direction from the stored eye to the stored target.
    static vertex LookDirection(TestRenderer* r) {
        const auto& c = *r->GetCameraInfo();
        vertex d{c.at.x - c.eye.x, 0.0, c.at.z - c.eye.z};
        CVector::normalize(d);
        return d;
    }

    CTrainItem* vehicle = nullptr;
};

double Dot(const vertex& a, const vertex& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A train of a locomotive and a car, coupled.
TEST_F(TrainCameraTest, AheadAndChaseRideTheCameraVehicleTheOthersTheTail) {
    TestRenderer* r = Layout();
    CTrainItem* car = trainscene::Vehicle(CTrackItem::FindTrackCell(0, Cell(10, 5)),
                                          CTrainItem::kCar);
    vehicle->AdjustTrain(car, true);
    vehicle->SetJoinEndTrain(car);
    car->SetJoinBeginTrain(vehicle);
    CTrainItem::SetCameraTrain(vehicle);
    const struct {
        CDocumentRenderer::e3DViewType view;
        CTrainItem* rides;
    } cases[] = {
        {CDocumentRenderer::kTrainViewAhead, vehicle},   {CDocumentRenderer::kTrainViewSide, car},
        {CDocumentRenderer::kTrainViewOtherSide, car},   {CDocumentRenderer::kTrainViewBehind, car},
        {CDocumentRenderer::kChaseView, vehicle},
    };
    for (const auto& c : cases) {
        r->initCamera(c.view, false);
        EXPECT_EQ(r->Get3DViewType(), c.view);
        EXPECT_EQ(r->GetCameraTrain(), c.rides) << c.view;
    }
}

// The eye stands on the vehicle at its item's eye; the target lies ahead, to either side
// or behind, lifted by half the item's height.
TEST_F(TrainCameraTest, TrainViewsLookAheadAsideAndBehind) {
    TestRenderer* r = Layout();
    vertex a;
    vertex b;
    Place(a, b);
    vertex heading{b.x - a.x, 0.0, b.z - a.z};
    CVector::normalize(heading);
    const struct {
        CDocumentRenderer::e3DViewType view;
        double along;
    } cases[] = {
        {CDocumentRenderer::kTrainViewAhead, 1.0},
        {CDocumentRenderer::kTrainViewBehind, -1.0},
        {CDocumentRenderer::kTrainViewSide, 0.0},
        {CDocumentRenderer::kTrainViewOtherSide, 0.0},
    };
    vertex sides[2];
    int side = 0;
    for (const auto& c : cases) {
        r->initCamera(c.view, false);
        const auto& camera = *r->GetCameraInfo();
        EXPECT_NEAR(camera.eye.x, a.x, kTolerance) << c.view;
        EXPECT_NEAR(camera.eye.y, a.y + kEyeHeight, kTolerance) << c.view;
        EXPECT_NEAR(camera.eye.z, a.z, kTolerance) << c.view;
        EXPECT_NEAR(camera.at.y, camera.eye.y + trainscene::kHeight / 2, kTolerance) << c.view;
        const vertex look = LookDirection(r);
        EXPECT_NEAR(Dot(look, heading), c.along, kTolerance) << c.view;
        if (c.along == 0.0) sides[side++] = look;
    }
    EXPECT_NEAR(Dot(sides[0], sides[1]), -1.0, kTolerance);

    // A horizontal turn of the ahead view turns the target about the eye, here to a side.
    r->SetCameraRotateH(90.0);
    r->initCamera(CDocumentRenderer::kTrainViewAhead, true);
    EXPECT_NEAR(std::abs(Dot(LookDirection(r), sides[0])), 1.0, kTolerance);
}

// Every frame puts the camera on the vehicle where it now stands.
TEST_F(TrainCameraTest, TrainViewsFollowARunningTrain) {
    TestRenderer* r = Layout();
    r->initCamera(CDocumentRenderer::kTrainViewAhead, false);
    const vertex before = r->GetCameraInfo()->eye;
    vertex a0;
    vertex b0;
    Place(a0, b0);
    constexpr double kStepPixels = 30.0;
    vehicle->Step(false, kStepPixels, 0.0, 0.0);
    vertex a1;
    vertex b1;
    Place(a1, b1);
    ASSERT_GT(CVector::distance(a0, a1), 0.3);
    r->drawRenderer();
    const vertex after = r->GetCameraInfo()->eye;
    EXPECT_NEAR(after.x - before.x, a1.x - a0.x, kTolerance);
    EXPECT_NEAR(after.z - before.z, a1.z - a0.z, kTolerance);
    vertex eye;
    vertex at;
    EXPECT_EQ(r->calcCamera_eyeAt(eye, at), 1);
    EXPECT_TRUE(CVector::equal(eye, after));
}

// The chase eye (straight over the vehicle, as its item names no chase eye) under a ground
// 2 high rises to 2.25; from a higher eye in the previous frame it comes down at most half
// the way; it never rises above the layout's larger side.
TEST_F(TrainCameraTest, TheChaseEyeStaysAboveTheGround) {
    TestRenderer* r = Layout();
    vertex a;
    vertex b;
    Place(a, b);
    const double eyeY = a.y + kEyeHeight;
    const struct {
        double ground;
        double previous;
        double expected;
    } cases[] = {
        {0.0, eyeY, eyeY},
        {2.0, eyeY, 2.25},
        {2.0, 10.0, 10.0 - (10.0 - eyeY) / 2},
        {19.9, eyeY, 20.0},
    };
    r->initCamera(CDocumentRenderer::kChaseView, false);
    for (const auto& c : cases) {
        r->landscapeVertexGrid.assign(41, std::vector<vertex>(81, vertex{0.0, c.ground, 0.0}));
        r->SetCameraEye(vertex{0.0, c.previous, 0.0}, vertex{});
        r->setupCamera(CDocumentRenderer::kChaseView);
        EXPECT_NEAR(r->GetCameraInfo()->eye.y, c.expected, kTolerance) << c.ground << " " << c.previous;
    }
}

// A camera vehicle whose item is missing keeps the camera where it was; a train view's zoom
// moves its near plane close to the eye.
TEST_F(TrainCameraTest, WithoutItsItemTheCameraStays) {
    TestRenderer* r = Layout();
    r->initCamera(CDocumentRenderer::kTrainViewAhead, false);
    r->SetZoom(30.0);
    EXPECT_DOUBLE_EQ(r->GetCameraInfo()->zNear, 0.001);
    const vertex eye{1.0, 2.0, 3.0};
    const vertex at{4.0, 2.0, 3.0};
    r->SetCameraEye(eye, at);
    vehicle->Set3DItemObjectName("Missing.vn3");
    r->drawRenderer();
    EXPECT_TRUE(CVector::equal(r->GetCameraInfo()->eye, eye));
    EXPECT_TRUE(CVector::equal(r->GetCameraInfo()->at, at));
}

} // namespace
