// Vehicles in 3D and the smoke of steam locomotives: each locomotive draws and ages only
// its own puffs, once a frame, and the puffs of a vehicle that has gone go with it; and a
// steam locomotive seen from the train view, its wheels turning, against golden images.
#include "tests/render/TrackRenderer.h"

#include "items3d/C3DItemObject.h"
#include "model/CTrainItemWheel.h"
#include "platform/bundle/AppBundle.h"
#include "platform/time/ManualClock.h"
#include "tests/render/GoldenImage.h"
#include "tests/render/TrainScene.h"
#include "tests/support/GLFeedbackCapture.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>

namespace {

class TrainsTest : public TrackRendererTest {
protected:
    void SetUp() override { trainscene::Start(); }
    void TearDown() override {
        trainscene::Stop();
        TrackRendererTest::TearDown();
    }
    ManualClock mClock{10'000'000};
};

} // namespace

TEST_F(TrainsTest, EachLocomotiveWalksItsOwnPuffs) {
    TrackRenderer* r = MakeTrack(12, 6);
    CTrainItem* first = trainscene::Vehicle(trainscene::Rail(2, 2), CTrainItem::kSteamLocomotive);
    CTrainItem* second = trainscene::Vehicle(trainscene::Rail(8, 3), CTrainItem::kSteamLocomotive);
    CTrainItem* gone = trainscene::Vehicle(trainscene::Rail(5, 5), CTrainItem::kSteamLocomotive);
    using Puff = TrackRenderer::CSmokeObj;
    r->smokePuffs = {Puff{first->GetId(), {2.5, 1, 2.5}, 0.5, 0.1, 0, 9.0},
                     Puff{second->GetId(), {8.5, 1, 3.5}, 0.5, 0.1, 0, 9.0},
                     Puff{second->GetId(), {8.5, 1, 3.5}, 0.98, 0.5, 0, 9.0},
                     Puff{gone->GetId(), {5.5, 1, 5.5}, 0.5, 0.1, 0, 9.0}};
    delete gone;
    glDisable(GL_CULL_FACE);
    const auto drawn = GLFeedbackCapture::Capture([&] { r->drawRendererTrainSmoke(); });
    // Two quads of two triangles: every remaining live puff drawn once, the grown one
    // gone after this step.
    EXPECT_EQ(GLFeedbackCapture::Count(drawn, GL_POLYGON_TOKEN), 3 * 2);
    ASSERT_EQ(r->smokePuffs.size(), 2u);
    for (const Puff& puff : r->smokePuffs) {
        EXPECT_DOUBLE_EQ(puff.size, 0.55); // aged once, not once per locomotive
        EXPECT_DOUBLE_EQ(puff.threshold, 0.15);
        EXPECT_DOUBLE_EQ(puff.time, 10.0);
    }
    EXPECT_EQ(r->smokePuffs[0].owner, first->GetId());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A vehicle stands at its place; after a collision it lies on its side, higher; a vehicle
// of a kind the renderer does not draw draws nothing.
TEST_F(TrainsTest, VehicleAtItsPlaceAndOnItsSide) {
    TrackRenderer* r = MakeForCapture();
    CTrainItem* train = trainscene::Vehicle(trainscene::Rail(3, 2));
    vertex position;
    double heading = 0, slope = 0;
    ASSERT_TRUE(train->GetGLPosition({1.0, 1.2, 1.0}, position, heading, slope));
    TrackRenderer::ItemData item;
    item.alpha = 1.0f;
    item.trainItem = train;
    auto centreY = [&] {
        const auto v = GLFeedbackCapture::AllVertices(
            GLFeedbackCapture::Capture([&] { r->drawRendererTrainGL(item, false, 0); }));
        double low = 1e9, high = -1e9;
        for (const auto& p : v) low = std::min(low, p.y), high = std::max(high, p.y);
        return v.empty() ? -1e9 : (low + high) / 2.0;
    };
    EXPECT_NEAR(centreY(), position.y + trainscene::kHeight / 2.0, 1e-3);
    train->SetClash(true);
    EXPECT_NEAR(centreY(), position.y + 0.284375, 1e-3);

    CTrainItem* other = trainscene::Vehicle(trainscene::Rail(5, 2), CTrainItem::eTrainType(1));
    item.trainItem = other;
    EXPECT_EQ(centreY(), -1e9);
}

// A vehicle is drawn only when the current camera sees it: turning the eye away hides it,
// and so does narrowing the field of view while the eye stays put.
TEST_F(TrainsTest, VehiclesFollowTheCameraAndTheFieldOfView) {
    TrackRenderer* r = MakeForCapture();
    TrackRenderer::ItemData item;
    item.alpha = 1.0f;
    item.trainItem = trainscene::Vehicle(trainscene::Rail(4, 2));
    r->Set3DViewType(CDocumentRenderer::kWalkthroughView);
    const vertex eye{0.5, 0.5, 2.5};
    const auto drawn = [&](const vertex& at, double fov) {
        r->SetZoom(fov);
        r->SetCameraEye(eye, at);
        const auto primitives = GLFeedbackCapture::Capture([&] { r->drawRendererTrain(item, false, 0); });
        return GLFeedbackCapture::Count(primitives, GL_POLYGON_TOKEN) > 0;
    };
    const vertex ahead{4.5, 0.3, 2.5}, behind{-3.5, 0.3, 2.5}, aside{4.5, 0.3, 5.0};
    const double wide = CDocumentRenderer::sCameraViewAngle;
    const double narrow = CDocumentRenderer::sCameraZoomMinAngle;
    const struct {
        vertex at;
        double fov;
        bool visible;
    } steps[] = {{ahead, wide, true},  {behind, wide, false}, {ahead, wide, true},
                 {aside, wide, true},  {aside, narrow, false}, {aside, wide, true}};
    for (std::size_t k = 0; k < std::size(steps); ++k)
        EXPECT_EQ(drawn(steps[k].at, steps[k].fov), steps[k].visible) << "step " << k;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

namespace {

constexpr const char* kSteamItem = "SteamLocomotive01.vn3";
constexpr double kClockSeconds = 10.0;
constexpr double kWheelTurnDegrees = 40.0;
// Large enough that the locomotive stands clear of the overlay's masked text.
constexpr int kViewWidth = 320;
constexpr int kViewHeight = 240;

} // namespace

// The starter library's steam locomotive at speed, seen from the side train view of a
// vehicle on the next track: its wheel sets and rods, its cab speedometer, and three puffs of
// its smoke (the clock held still, so they neither age nor multiply). A wheel step turns the
// wheels and rods. The overlay's text, whose OpenGL strings vary, is masked.
TEST_F(TrainsTest, SteamLocomotiveInTheTrainViewWithTurningWheels) {
    // The wheel sets are built-in items of the program's folder.
    AppBundle::SetApplicationFolder(VANTOREL_APP_FOLDER);
    TrackRenderer* r = MakeTrack(16, 7, kViewWidth, kViewHeight);
    const std::string path =
        std::string(VANTOREL_APP_FOLDER) + "/data/Train/Locomotive/" + kSteamItem;
    ASSERT_NE(C3DItemObject::CreateC3DItemObjectFromPath(path.c_str()), nullptr) << path;
    std::vector<CTrackItem*> rail;
    std::vector<CTrackItem*> next;
    for (SInt16 column = 0; column < 16; ++column) {
        rail.push_back(trainscene::Rail(column, 3));
        next.push_back(trainscene::Rail(column, 1));
    }
    auto* locomotive = new CTrainItem(rail[8], CTrainItem::kSteamLocomotive, kSteamItem);
    locomotive->SetSpeed(20.0);
    CTrainItem::SetCameraTrain(trainscene::Vehicle(next[8]));
    r->Set3DViewType(CDocumentRenderer::kTrainViewOtherSide);
    using Puff = TrackRenderer::CSmokeObj;
    for (int k = 0; k < 3; ++k)
        r->smokePuffs.push_back(Puff{locomotive->GetId(), {8.1 + 0.15 * k, 0.45 + 0.15 * k, 3.5},
                                     0.5 + 0.1 * k, 0.1, 30.0 * k, kClockSeconds});
    const std::vector<MaskRect> overlay = {{0, 0, kViewWidth, 24},
                                           {0, kViewHeight - 38, kViewWidth, kViewHeight}};
    r->drawRenderer();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(CompareWithGolden(*mFrame, "train_view", overlay), "");
    const auto before = mFrame->Pixels();

    CTrainItemWheel* wheels = locomotive->GetCTrainItemWheel();
    ASSERT_NE(wheels, nullptr);
    // One second of turning, two steps of half the turn, the puffs kept from ageing.
    wheels->SetIntervalTimeSec(0.5);
    wheels->SetAddAngle(kWheelTurnDegrees / 2.0);
    wheels->Start();
    mClock.Advance(1'000'000);
    wheels->Step(false);
    EXPECT_DOUBLE_EQ(wheels->GetAngle(), kWheelTurnDegrees);
    for (Puff& puff : r->smokePuffs) puff.time = kClockSeconds + 1.0;
    r->drawRenderer();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Only the wheels and rods below the body moved; the overlay's rows are left out.
    const auto after = mFrame->Pixels();
    const std::size_t rows = std::size_t(kViewWidth) * 38;
    EXPECT_FALSE(std::equal(before.begin() + std::ptrdiff_t(rows), before.end() - std::ptrdiff_t(rows),
                            after.begin() + std::ptrdiff_t(rows)))
        << "the wheels did not turn";
    EXPECT_EQ(CompareWithGolden(*mFrame, "train_view_turned", overlay), "");
    CTrainItem::SetCameraTrain(nullptr);
    AppBundle::SetApplicationFolder("");
}
