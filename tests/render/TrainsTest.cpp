// Vehicles in 3D and the smoke of steam locomotives: each locomotive draws and ages only
// its own puffs, once a frame, and the puffs of a vehicle that has gone go with it.
#include "tests/render/TrackRenderer.h"

#include "platform/time/ManualClock.h"
#include "tests/render/TrainScene.h"
#include "tests/support/GLFeedbackCapture.h"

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
