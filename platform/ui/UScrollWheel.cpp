// Mouse-wheel steps and their handler.
#include "platform/ui/UScrollWheel.h"

#include <limits>

namespace {

UScrollWheel::Handler& CurrentHandler() {
    static UScrollWheel::Handler sHandler;
    return sHandler;
}

// The angle units not yet a whole step, per axis.
SInt32 sRemainderAcross = 0;
SInt32 sRemainderUp = 0;

// Adds the angle to the remainder and takes the whole steps out of it.
SInt32 TakeSteps(SInt32& remainder, SInt32 angle) {
    const SInt64 sum = SInt64(remainder) + angle;
    const SInt64 steps = sum / UScrollWheel::kAnglePerStep;
    remainder = SInt32(sum - steps * UScrollWheel::kAnglePerStep);
    constexpr SInt64 kMax = std::numeric_limits<SInt32>::max() / UScrollWheel::kAnglePerStep;
    return SInt32(steps > kMax ? kMax : steps < -kMax ? -kMax : steps);
}

} // namespace

void UScrollWheel::SetHandler(Handler handler) {
    CurrentHandler() = std::move(handler);
    ResetRemainders();
}

void UScrollWheel::ResetRemainders() {
    sRemainderAcross = 0;
    sRemainderUp = 0;
}

Boolean UScrollWheel::Deliver(LWindow* window, Point where, SInt32 angleAcross, SInt32 angleUp, UInt16 modifiers) {
    const Handler& handler = CurrentHandler();
    if (!handler || window == nullptr) return false;
    const SInt32 up = TakeSteps(sRemainderUp, angleUp);
    const SInt32 left = TakeSteps(sRemainderAcross, angleAcross);
    Boolean used = false;
    if (up != 0) used = handler(SWheelEvent{window, where, true, up, modifiers}) || used;
    if (left != 0) used = handler(SWheelEvent{window, where, false, left, modifiers}) || used;
    return used;
}
