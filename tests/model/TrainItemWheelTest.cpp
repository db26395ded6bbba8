// Wheel sets: turning speed and steps, wheel counts, the measurements from the built-in
// wheel items, and where wheels, hubs and coupling rods stand.
#include "model/CTrainItemWheel.h"

#include "platform/bundle/AppBundle.h"
#include "platform/time/ManualClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Info = CTrainItemWheel::WheelDrawInfo;
using Placement = CTrainItemWheel::WheelPlacement;

// Checks the arithmetic behind wheel sets without drawing: the turning state, the wheel counts per
// arrangement code, the measured sizes and the positions derived from them. Measure puts a wheel
// record on the shared vehicle and turns it into an Info, and GetWheelPlacement takes such an Info
// to fill a Placement. With a size of 40 and a location of 0.1, the placed wheels and rods are
// shifted by 4 along x.
constexpr double kSize = 40.0;
constexpr double kAcross = 6.0;
constexpr double kB = 2.0;
constexpr double kLocationX = 0.1;
constexpr double kNear = 1e-9;

class TrainItemWheelTest : public ::testing::Test {
protected:
    void SetUp() override { AppBundle::SetApplicationFolder(VANTOREL_APP_FOLDER); }
    void TearDown() override {
        C3DItemObject::DisposeAllC3DItemObject();
        AppBundle::SetApplicationFolder({});
    }

    // The measurements of a vehicle on built-in wheel type 1 with the arrangement code.
    Info Measure(SInt32 type, SInt32 code, SInt32 rod = 1) {
        C3DItemObject::WheelObjectInfo record;
        record.wheelType = type;
        record.wheelCount = code;
        record.wheelLocationX = kLocationX;
        record.wheelRod = rod;
        // A fresh record is set on each call, so one test can measure several codes in turn on the
        // same vehicle.
        vehicle.SetWheelObjectInfo(record);
        Info info;
        wheels.GetTrainWheelDrawInfo(&vehicle, kSize, kAcross, kB, info);
        return info;
    }

    C3DItemObject& vehicle = *new C3DItemObject; // disposed of with every item
    CTrainItemWheel wheels;
};

TEST_F(TrainItemWheelTest, SpeedKeepsTheDirectionAndStepsTurnByTheClock) {
    ManualClock clock;
    CTrainItemWheel turning;
    EXPECT_EQ(turning.GetAddAngle(), -1.0);
    turning.SetSpeed(160.0);
    // The amount is speed * 15 / 160 and the sign is taken from the value before: starting at
    // -1.0, a speed of 160 gives -15.0.
    EXPECT_EQ(turning.GetAddAngle(), -15.0);
    turning.SetSpeed(0.0);
    EXPECT_EQ(turning.GetAddAngle(), 0.0);
    EXPECT_TRUE(std::signbit(turning.GetAddAngle())) << "-0.0 turns the next speed positive";
    // Negative zero does not compare as less than zero, so the old direction is lost after a speed
    // of 0: 80 gives +7.5, not -7.5.
    turning.SetSpeed(80.0);
    EXPECT_EQ(turning.GetAddAngle(), 7.5);

    turning.SetAddAngle(1.0);
    clock.Advance(50000); // ten intervals of 5 ms
    turning.Step(false);
    EXPECT_NEAR(turning.GetAngle(), 10.0, kNear);
    clock.Advance(50000);
    // The flag turns the wheels the other way: ten intervals at 1.0 take the angle from 10 back to
    // 0.
    turning.Step(true);
    EXPECT_NEAR(turning.GetAngle(), 0.0, kNear);
    turning.Stop();
    clock.Advance(50000);
    turning.Step(false);
    EXPECT_NEAR(turning.GetAngle(), 0.0, kNear) << "a halted vehicle's wheels stand";
}

TEST_F(TrainItemWheelTest, CountsFollowTheArrangementCode) {
    const struct {
        SInt32 code;
        SInt32 large, small;
    } cases[] = {{1, 2, 0}, {2, 2, 1}, {3, 3, 0}, {4, 4, 0}, {5, 0, 2}, {6, 0, 4},
                 {7, 2, 0}, {8, 0, 2}, {9, 0, 4}, {0, 0, 0}, {10, 0, 0}, {-1, 0, 0}};
    // Codes 0, 10 and -1 lie just outside the range 1 to 9 and must count no wheels of either
    // size. Code 2 is the only one in the table that mixes both, with two large pairs and one
    // small.
    for (const auto& c : cases) {
        const auto code = static_cast<C3DItemObject::eWheelCount>(c.code);
        EXPECT_EQ(wheels.GetWheelCount(code, true), c.large) << c.code;
        EXPECT_EQ(wheels.GetWheelCount(code, false), c.small) << c.code;
    }
    for (SInt32 type = 1; type <= CTrainItemWheel::kWheelTypes; ++type)
        EXPECT_NE(wheels.GetWheelC3DItemObject(static_cast<C3DItemObject::eWheelType>(type)), nullptr);
    EXPECT_EQ(wheels.GetWheelC3DItemObject(static_cast<C3DItemObject::eWheelType>(5)), nullptr);
}

TEST_F(TrainItemWheelTest, MeasuresFromTheWheelAndHubItems) {
    const Info info = Measure(1, 2);
    vertex min, max, hubMin, hubMax;
    ASSERT_TRUE(C3DItemObject::FindC3DItemObjectResID(135)->GetBoundingBox(kSize, min, max));
    ASSERT_TRUE(C3DItemObject::FindC3DItemObjectResID(134)->GetBoundingBox(kSize, hubMin, hubMax));
    // This is 1.5 * 2 = 3 plus the difference between the wheel box's width and height. A box as
    // wide as it is high adds nothing, and the hub height is then 3 + 3.4 = 6.4.
    const double axle = 1.5 * kB + std::fabs((max.x - min.x) - (max.y - min.y));
    // As shares of the size 40, the four values are 0.085, 0.05, 0.11 and 0.35. Code 7 below
    // lowers the large radius to 0.065, which is 2.6.
    EXPECT_NEAR(info.largeRadius, 3.4, kNear);
    EXPECT_NEAR(info.smallRadius, 2.0, kNear);
    EXPECT_NEAR(info.firstPosition, 4.4, kNear);
    EXPECT_NEAR(info.secondPosition, 14.0, kNear);
    EXPECT_NEAR(info.hubHeight, axle + 3.4, kNear);
    EXPECT_NEAR(info.smallHubHeight, axle + 2.0, kNear);
    EXPECT_NEAR(info.thickness, 0.75 * kB / (max.z - min.z), kNear);
    EXPECT_NEAR(info.setOffset, kSize * kLocationX, kNear);
    // The scale brings an item of the full size down to the wheel's diameter: 2 * 3.4 / 40 = 0.17.
    EXPECT_NEAR(info.wheelScale.x, 2 * 3.4 / kSize, kNear);
    EXPECT_NEAR(info.wheelPosition.z, 0.5 * kAcross, kNear);
    EXPECT_NEAR(info.hubScale.z, kAcross / (hubMax.z - hubMin.z), kNear);
    // The hub item need not be centred on its origin, so the offset moves the middle of its box
    // there. A box from 0.1 to 0.3 would give -40 * 0.4 * 0.5 = -8.
    EXPECT_NEAR(info.hubOffset.x, -kSize * (hubMin.x + hubMax.x) * 0.5, kNear);
    EXPECT_EQ(info.rodFlag, 1);
    EXPECT_NEAR(Measure(1, 7).largeRadius, kSize * 0.065, kNear) << "code 7: smaller wheels";
    EXPECT_NEAR(Measure(1, 3).firstPosition, kSize * 0.16, kNear);
}

TEST_F(TrainItemWheelTest, MissingItemsOrWheelsLeaveTheMeasurementsZero) {
    // The type and the offset come from the record, so they are filled in even when there is no
    // item to measure.
    Info info = Measure(5, 2); // no built-in item for type 5
    EXPECT_EQ(info.wheelType, 5);
    EXPECT_NEAR(info.setOffset, kSize * kLocationX, kNear);
    EXPECT_EQ(info.largeRadius, 0.0);
    EXPECT_EQ(info.hubHeight, 0.0);
    EXPECT_EQ(info.hubScale.x, 0.0);

    // The info still holds the values for type 5, so the wheel type of 0 shows that a null vehicle
    // overwrites what an earlier call left.
    wheels.GetTrainWheelDrawInfo(nullptr, kSize, kAcross, kB, info);
    EXPECT_EQ(info.wheelType, 0);
    EXPECT_EQ(info.size, kSize);
    EXPECT_EQ(info.b2, kB);
    Placement placement;
    EXPECT_FALSE(wheels.GetWheelPlacement(info, kSize, placement));
    EXPECT_EQ(placement.largeCount + placement.smallCount + placement.rodCount, 0);
}

TEST_F(TrainItemWheelTest, PlacesWheelPairsByArrangement) {
    const double offset = kSize * kLocationX;
    Placement placement;
    ASSERT_TRUE(wheels.GetWheelPlacement(Measure(1, 2), kSize, placement));
    ASSERT_EQ(placement.largeCount, 2);
    // The large pairs stand 4.4 to either side of the centre and are then shifted by 4, to 8.4 and
    // -0.4. The small pair ends at -19.6 + 4 = -15.6.
    EXPECT_NEAR(placement.largeWheels[0].position.x, 4.4 + offset, kNear);
    EXPECT_NEAR(placement.largeWheels[1].position.x, -4.4 + offset, kNear);
    ASSERT_EQ(placement.smallCount, 1);
    EXPECT_NEAR(placement.smallWheels[0].position.x, -19.6 + offset, kNear);
    EXPECT_NEAR(placement.smallWheels[0].hubOffset.y, Measure(1, 2).smallHubHeight, kNear);

    ASSERT_TRUE(wheels.GetWheelPlacement(Measure(1, 3), kSize, placement));
    ASSERT_EQ(placement.largeCount, 3);
    EXPECT_NEAR(placement.largeWheels[2].position.x, offset, kNear) << "the middle pair";

    const Info four = Measure(1, 4);
    ASSERT_TRUE(wheels.GetWheelPlacement(four, kSize, placement));
    ASSERT_EQ(placement.largeCount, 4);
    // The outer pairs stand halfway between the two measured positions. The other two are set 2.2
    // radii from them, which leaves 0.2 of a radius between neighbouring rims.
    const double x = four.firstPosition + (four.secondPosition - four.firstPosition) * 0.5;
    const double gap = 2.2 * four.largeRadius;
    const double expected[] = {x, -x, x - gap, gap - x};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(placement.largeWheels[i].position.x, expected[i] + offset, kNear) << i;

    const Info six = Measure(1, 6);
    ASSERT_TRUE(wheels.GetWheelPlacement(six, kSize, placement));
    EXPECT_EQ(placement.largeCount, 0);
    EXPECT_EQ(placement.rodCount, 0) << "no rods without large wheels";
    ASSERT_EQ(placement.smallCount, 4);
    EXPECT_NEAR(placement.smallWheels[3].position.x, 2.5 * six.smallRadius - six.secondPosition + offset,
                kNear);
}

TEST_F(TrainItemWheelTest, RodsFollowTheCrankOnBothSides) {
    const Info info = Measure(1, 1);
    Placement placement;
    ASSERT_TRUE(wheels.GetWheelPlacement(info, kSize, placement));
    ASSERT_EQ(placement.rodCount, 2);
    const double px = info.firstPosition;
    // Index 1 is the side with positive z. With the wheels not yet turned the crank points
    // straight up, so the rod's end is directly above the axle, one crank radius higher.
    const vertex& c = placement.rodFrom[1];
    EXPECT_NEAR(c.x, px + info.setOffset, kNear);
    EXPECT_NEAR(c.y, info.crankRadius + info.wheelPosition.y + info.largeRadius, kNear);
    EXPECT_NEAR(c.z, info.rodSize + info.wheelPosition.z, kNear);
    // The rod joins the pair at px to the pair at -px, so it spans 2 * px.
    EXPECT_NEAR(placement.rodTo[1].x, c.x - 2 * px, kNear);
    EXPECT_NEAR(placement.rodFrom[0].z, -c.z, kNear) << "the other side";

    ASSERT_TRUE(wheels.GetWheelPlacement(Measure(1, 1, 0), kSize, placement));
    EXPECT_EQ(placement.rodCount, 0);
}

} // namespace
