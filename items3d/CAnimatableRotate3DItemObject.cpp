// CAnimatableRotate3DItemObject: the turning step.
#include "items3d/CAnimatableRotate3DItemObject.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFullTurn = 360.0;

} // namespace

void CAnimatableRotate3DItemObject::SetReverse(bool reverse) {
    if ((reverse && mAddAngle > 0.0) || (!reverse && mAddAngle < 0.0)) mAddAngle = -mAddAngle;
}

double CAnimatableRotate3DItemObject::updateAnimate() {
    // Stopped, the base is not asked, so the first step after Start sees the whole pause
    // (bounded by the clamp below).
    if (!IsRunning()) return 0.0;
    const double elapsed = CAnimatable3DItemObject::updateAnimate();
    if (elapsed <= 0.0) return elapsed;
    double step = 0.0;
    if (mAddAngle != 0.0) {
        step = mAddAngle * elapsed / GetIntervalTimeSec();
        if (step == 0.0) step = mAddAngle > 0.0 ? 1.0 : -1.0;
    }
    step = std::clamp(step, -kMaxStepDegrees, kMaxStepDegrees);
    mAngle += step;
    if (mAngle <= -kFullTurn || mAngle >= kFullTurn) mAngle = std::fmod(std::trunc(mAngle), kFullTurn);
    return elapsed;
}
