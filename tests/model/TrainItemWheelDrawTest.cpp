// Wheel set drawing: wheels and hubs at full detail, coupling rods at every detail, nothing
// in the shadow pass, and the GL state left as found.
#include "model/CTrainItemWheel.h"

#include "platform/bundle/AppBundle.h"
#include "platform/time/ManualClock.h"
#include "tests/support/GLFeedbackCapture.h"
#include "tests/support/GLTestFixture.h"

#include <gtest/gtest.h>

namespace {

// Draws one vehicle's wheel set into a GL feedback capture and judges the primitives that come
// back, by number and by position. Set-up measures the wheels once into info, after setting the
// application folder in which the built-in wheel items are found. Draw passes that same record
// each time, so results differ only by pass, detail and the turning angle held in wheels.
class TrainItemWheelDraw : public GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        AppBundle::SetApplicationFolder(VANTOREL_APP_FOLDER);
        C3DItemObject::WheelObjectInfo record;
        record.wheelType = 1;
        record.wheelCount = 2;
        record.wheelRod = 1;
        vehicle.SetWheelObjectInfo(record);
        wheels.GetTrainWheelDrawInfo(&vehicle, kSize, 6.0, 2.0, info);
    }
    void TearDown() override {
        C3DItemObject::DisposeAllC3DItemObject();
        AppBundle::SetApplicationFolder({});
        GLTestFixture::TearDown();
    }
    std::vector<GLFeedbackCapture::Primitive> Draw(bool shadow, eDetail detail) {
        glPushMatrix();
        glScaled(0.5, 0.5, 0.5); // within the capture's extent
        GLint depth = 0, after = 0;
        // The depth is read after the push and again before the pop, so a push or pop that drawGL
        // leaves unbalanced shows up as a difference.
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        auto p = GLFeedbackCapture::Capture([&] { wheels.drawGL(info, kSize, shadow, 1.0F, detail); });
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
        EXPECT_EQ(depth, after);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        glPopMatrix();
        return p;
    }

    static constexpr double kSize = 40.0;
    C3DItemObject& vehicle = *new C3DItemObject;
    CTrainItemWheel wheels;
    CTrainItemWheel::WheelDrawInfo info;
};

TEST_F(TrainItemWheelDraw, WheelsAtFullDetailRodsAlwaysNothingInTheShadowPass) {
    ASSERT_GT(info.largeRadius, 0.0) << "the built-in wheel items are found";
    EXPECT_TRUE(Draw(true, kDetailFull).empty());
    const auto far = Draw(false, eDetail(3));
    const auto near = Draw(false, kDetailFull);
    EXPECT_FALSE(far.empty()) << "coupling rods";
    // The near count includes the rods as well, so wheels and hubs must add more than three times
    // the far count.
    EXPECT_GT(near.size(), far.size() * 4) << "wheels and hubs";
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0F);
}

TEST_F(TrainItemWheelDraw, TurningMovesTheRods) {
    ManualClock clock;
    // Detail 3 yields the rods alone, so a vertex that moves can only belong to a rod.
    const auto before = GLFeedbackCapture::AllVertices(Draw(false, eDetail(3)));
    wheels.SetAddAngle(1.0);
    wheels.Step(false); // meets the manual clock
    clock.Advance(450000); // 90 intervals of 5 ms: a quarter turn
    wheels.Step(false);
    const auto after = GLFeedbackCapture::AllVertices(Draw(false, eDetail(3)));
    // The vertices are compared pairwise by index, which needs two captures of the same length.
    ASSERT_EQ(before.size(), after.size());
    double moved = 0.0;
    for (std::size_t i = 0; i < before.size(); ++i)
        moved = std::max(moved, std::abs(before[i].y - after[i].y));
    EXPECT_GT(moved, 0.1);
}

} // namespace
