// CTrainItemWheel: the animator that turns the wheels, the wheel counts and the items.
#include "model/CTrainItemWheel.h"

#include "items3d/CAnimatableRotate3DItemObject.h"

#include <cmath>

namespace {

// Turns the vehicle's speed into a rotation of its wheels through one animator that each wheel set
// owns. SetSpeed sets the angle added per interval, and Step then passes on the direction and lets
// the animator advance. Separate from that motion, a table gives the wheel pairs of an arrangement
// code, and a lookup finds the built-in wheel item of a type.
constexpr double kStartAddAngle = -1.0;
constexpr double kStartIntervalSec = 0.005;
// The turn per interval at a speed: 15 degrees at speed 160.
constexpr double kDegreesPerSpeed = 15.0 / 160.0;

// The arrangement code is the index into the table, so entry 0 stands for no wheels. Code 2 gives
// two large pairs and one small pair.
struct PairCounts {
    SInt32 large;
    SInt32 small;
};
// Wheel pairs by arrangement code 1 to 9.
constexpr std::array<PairCounts, 10> kPairCounts{{
    {0, 0}, {2, 0}, {2, 1}, {3, 0}, {4, 0}, {0, 2}, {0, 4}, {2, 0}, {0, 2}, {0, 4},
}};

} // namespace

CTrainItemWheel::CTrainItemWheel() : mAnimator(new CAnimatableRotate3DItemObject) {
    mAnimator->SetAddAngle(kStartAddAngle);
    mAnimator->SetIntervalTimeSec(kStartIntervalSec);
    mAnimator->Start();
}

CTrainItemWheel::~CTrainItemWheel() {
    // The animator belongs to this object alone; copying is deleted, so it cannot be deleted
    // twice.
    delete mAnimator;
}

bool CTrainItemWheel::GetBoundingBox(double size, vertex& min, vertex& max) {
    return mAnimator != nullptr && mAnimator->GetBoundingBox(size, min, max);
}

void CTrainItemWheel::SetAddAngle(double degrees) {
    if (mAnimator != nullptr) mAnimator->SetAddAngle(degrees);
}

void CTrainItemWheel::SetIntervalTimeSec(double seconds) {
    if (mAnimator != nullptr) mAnimator->SetIntervalTimeSec(seconds);
}

void CTrainItemWheel::SetSpeed(double speed) {
    if (mAnimator == nullptr) return;
    const double sign = mAnimator->GetAddAngle() < 0.0 ? -1.0 : 1.0;
    // With a negative turn at present, speed 80 gives -1 * 15 / 160 * 80 = -7.5 degrees per
    // interval.
    const double addAngle = sign * kDegreesPerSpeed * speed;
    if (addAngle != mAnimator->GetAddAngle()) mAnimator->SetAddAngle(addAngle);
}

void CTrainItemWheel::SetWheelC3DItemObject(C3DItemObject* item) {
    if (item != nullptr && mAnimator != nullptr) mAnimator->SetC3DItemObject(item);
}

double CTrainItemWheel::GetAngle() {
    return mAnimator != nullptr ? mAnimator->GetAngle() : 0.0;
}

double CTrainItemWheel::GetAddAngle() {
    return mAnimator != nullptr ? mAnimator->GetAddAngle() : 0.0;
}

SInt32 CTrainItemWheel::GetWheelCount(C3DItemObject::eWheelCount code, bool large) {
    // Codes outside 0 to 9 have no table entry and count as no wheels.
    if (code < 0 || code >= static_cast<SInt32>(kPairCounts.size())) return 0;
    const PairCounts& counts = kPairCounts[static_cast<std::size_t>(code)];
    return large ? counts.large : counts.small;
}

void CTrainItemWheel::Start() {
    if (mAnimator != nullptr) mAnimator->Start();
}

void CTrainItemWheel::Stop() {
    if (mAnimator != nullptr) mAnimator->Stop();
}

void CTrainItemWheel::Step(bool reverse) {
    if (mAnimator == nullptr) return;
    // The direction is set before the update so that it already applies to this turn.
    mAnimator->SetReverse(reverse);
    mAnimator->updateAnimate();
}

C3DItemObject* CTrainItemWheel::GetWheelC3DItemObject(C3DItemObject::eWheelType type) {
    if (type < 1 || type > kWheelTypes) return nullptr;
    // Types 1 to 4 map to the items 135 to 138.
    return C3DItemObject::FindC3DItemObjectResID(static_cast<SInt16>(kFirstWheelItemID + type - 1));
}
