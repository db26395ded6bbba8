// Item animations over the hand-driven clock: frame stepping, turning, clamping, reversal.
#include "items3d/C3DItemObject.h"
#include "items3d/CAnimatable3DItemObject.h"
#include "items3d/CAnimatableRotate3DItemObject.h"
#include "platform/time/ManualClock.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr UInt64 kMicrosecondsPerSecond = 1000000;

UInt64 Seconds(double seconds) {
    return static_cast<UInt64>(seconds * kMicrosecondsPerSecond + 0.5);
}

TEST(Animation, FramesAdvanceByWholeIntervalsAndWrap) {
    ManualClock clock(Seconds(10.0));
    C3DItemObject a, b, c;
    std::vector<C3DItemObject*> frames{&a, &b, &c};
    CAnimatable3DItemObject animation;
    animation.SetC3DItemObjectList(frames);
    animation.SetIntervalTimeSec(0.1);
    clock.Advance(Seconds(0.35));
    EXPECT_EQ(animation.updateAnimate(), 0.0) << "stopped: nothing moves, the time is dropped";
    EXPECT_EQ(animation.GetCurrentFrame(), 0u);

    animation.Start();
    clock.Advance(Seconds(0.35));
    EXPECT_NEAR(animation.updateAnimate(), 0.35, 1e-9);
    EXPECT_EQ(animation.GetCurrentFrame(), 0u) << "three intervals from frame 0 of three";
    clock.Advance(Seconds(0.05));
    EXPECT_EQ(animation.updateAnimate(), 0.0) << "less than an interval keeps the time";
    clock.Advance(Seconds(0.06));
    animation.updateAnimate();
    EXPECT_EQ(animation.GetCurrentFrame(), 1u);

    animation.SetIntervalTimeSec(0.0);
    for (UInt32 expected : {2u, 0u, 1u}) {
        clock.Advance(Seconds(5.0));
        animation.updateAnimate();
        EXPECT_EQ(animation.GetCurrentFrame(), expected) << "interval 0: one frame per update";
    }

    clock.Set(Seconds(1.0)); // the clock went back: no frame and no negative time
    EXPECT_EQ(animation.updateAnimate(), 0.0);
    EXPECT_EQ(animation.GetCurrentFrame(), 1u);
}

TEST(Animation, FramePastTheListShowsTheFirstAndBoxesNeedALiveItem) {
    ManualClock clock;
    C3DItemObject a, b, c;
    std::vector<C3DItemObject*> frames{&a, &b, &c};
    CAnimatable3DItemObject animation;
    animation.SetC3DItemObjectList(frames);
    animation.SetIntervalTimeSec(0.0);
    animation.Start();
    clock.Advance(1);
    animation.updateAnimate();
    clock.Advance(1);
    animation.updateAnimate();
    ASSERT_EQ(animation.GetCurrentFrame(), 2u);
    animation.SetC3DItemObject(&b);
    EXPECT_EQ(animation.CurrentFrameItem(), &b) << "a frame past the list goes back to 0";
    vertex min, max;
    EXPECT_TRUE(animation.GetBoundingBox(1.0, min, max)) << "the live item's box";
    {
        auto* gone = new C3DItemObject;
        animation.SetC3DItemObject(gone);
        delete gone;
    }
    EXPECT_EQ(animation.CurrentFrameItem(), nullptr);
    EXPECT_FALSE(animation.GetBoundingBox(1.0, min, max));
}

TEST(Animation, AFrameWhoseItemWasDeletedIgnoresALaterItemAtItsAddress) {
    // The storage stays, so the later item takes the deleted one's address for certain.
    std::optional<C3DItemObject> storage(std::in_place);
    CAnimatable3DItemObject animation;
    animation.SetC3DItemObject(&*storage);
    ASSERT_EQ(animation.CurrentFrameItem(), &*storage);
    storage.reset();
    storage.emplace();
    EXPECT_EQ(C3DItemObject::IsValidC3DItemObject(&*storage), &*storage);
    EXPECT_EQ(animation.CurrentFrameItem(), nullptr);
    vertex min, max;
    EXPECT_FALSE(animation.GetBoundingBox(1.0, min, max));

    // Another item put in through the list is taken as it stands.
    C3DItemObject other;
    animation.GetC3DItemObjectList()[0] = &other;
    EXPECT_EQ(animation.CurrentFrameItem(), &other);
}

TEST(Animation, TurnsByTheAddAnglePerIntervalClampedAndWrapped) {
    const struct {
        double addAngle;
        double seconds;
        double angle;
    } cases[] = {
        {2.0, 0.1, 72.0},
        {2.0, 0.2, 120.0},   // 144 clamped
        {-2.0, 0.2, -120.0}, // both ways
        {0.0, 0.2, 0.0},
    };
    for (const auto& c : cases) {
        ManualClock clock(Seconds(3.0));
        CAnimatableRotate3DItemObject turn;
        turn.SetAddAngle(c.addAngle);
        turn.Start();
        clock.Advance(Seconds(c.seconds));
        EXPECT_NEAR(turn.updateAnimate(), c.seconds, 1e-9);
        EXPECT_NEAR(turn.GetAngle(), c.angle, 1e-6) << c.addAngle << " " << c.seconds;
    }
}

TEST(Animation, AFullTurnWrapsToItsWholeDegreesAndStoppedTurnsWait) {
    ManualClock clock;
    CAnimatableRotate3DItemObject turn;
    turn.SetIntervalTimeSec(1.0);
    turn.SetAddAngle(119.5);
    turn.Start();
    for (int i = 0; i < 3; ++i) {
        clock.Advance(Seconds(1.0) + 1);
        turn.updateAnimate();
    }
    // 358.5 (each step a hair over 119.5), then one more degree passes 360.
    turn.SetAddAngle(1.0);
    clock.Advance(Seconds(1.5));
    turn.updateAnimate();
    EXPECT_GE(turn.GetAngle(), 0.0);
    EXPECT_LT(turn.GetAngle(), 1.0) << "360.x becomes 0: whole degrees modulo 360";

    turn.Stop();
    const double angle = turn.GetAngle();
    clock.Advance(Seconds(10.0));
    EXPECT_EQ(turn.updateAnimate(), 0.0);
    EXPECT_EQ(turn.GetAngle(), angle);
    turn.SetAddAngle(50.0);
    turn.Start();
    turn.updateAnimate();
    EXPECT_NEAR(turn.GetAngle(), angle + 120.0, 1e-9) << "the pause counts, clamped";
}

TEST(Animation, ReverseSetsTheSignOfTheTurn) {
    CAnimatableRotate3DItemObject turn;
    turn.SetAddAngle(-1.0);
    turn.SetReverse(true);
    EXPECT_EQ(turn.GetAddAngle(), -1.0);
    turn.SetAddAngle(1.0);
    turn.SetReverse(true);
    EXPECT_EQ(turn.GetAddAngle(), -1.0);
    turn.SetReverse(false);
    EXPECT_EQ(turn.GetAddAngle(), 1.0);
}

} // namespace
