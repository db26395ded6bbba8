// CTrainItem: the speed model, reversing and turning a train, and placing coupled vehicles
// at their distance behind one another.
#include "model/CTrainItem.h"

#include "items3d/C3DItemObject.h"
#include "model/CTrackItem.h"
#include "model/CTrainItemWheel.h"
#include "util/CMisc.h"

#include <cmath>

namespace {

// Speed changes wait until this much step time has gathered.
constexpr double kAccelerateInterval = 0.2;
// Below this speed acceleration gains 30 % a change, above it 20 %; braking loses 20 %
// a change above it and stops below it.
constexpr double kSlowSpeed = 20.0;
constexpr double kStartSpeed = 1.0;
constexpr double kSlowGain = 1.3;
constexpr double kFastGain = 1.2;
constexpr double kBrakeFactor = 0.8;
constexpr double kAutomobileTopSpeed = 40.0;
// A vehicle's spacing: half its length plus 10 %, its item measured at scale 1 in cells.
constexpr double kSpacingShare = 0.5 * 1.1 * TrackCell::kCellPixels;
constexpr double kAccelerating = 1.0;
constexpr double kHolding = 0.0;
constexpr double kBraking = -1.0;

} // namespace

void CTrainItem::SetSpeed(double speed) {
    mSpeed = IsAutomobile() && speed > kAutomobileTopSpeed ? kAutomobileTopSpeed : speed;
    mWheel->SetSpeed(mSpeed);
}

double CTrainItem::UpdateAccelerateSpeed(double rate, double seconds) {
    const double target = mSpeedMax * rate;
    if (target <= 0.0) return 0.0;
    if (mAccelerateMode == kHolding) {
        const double pixels = seconds * mSpeed;
        if (mSpeed != target) SetSpeed(target);
        return pixels;
    }
    if (mAccelerateMode > 0.0 && target <= mSpeed) {
        mAccelerateMode = kHolding;
        SetSpeed(target);
        return seconds * mSpeed;
    }
    if (mAccelerateTimer <= kAccelerateInterval) {
        mAccelerateTimer += seconds;
        return seconds * mSpeed;
    }
    mAccelerateTimer = 0.0;
    if (mAccelerateMode > 0.0) {
        if (mSpeed == 0.0)
            SetSpeed(kStartSpeed);
        else
            SetSpeed(mSpeed * (mSpeed < kSlowSpeed ? kSlowGain : kFastGain));
    } else {
        // Braking ends in a stop: anything at or below the slow speed halts.
        SetSpeed(mSpeed > kSlowSpeed ? mSpeed * kBrakeFactor : 0.0);
    }
    return seconds * mSpeed;
}

void CTrainItem::SlowDown(bool immediately) {
    mAccelerateTimer = 0.0;
    if (immediately) {
        SetSpeed(0.0);
        mAccelerateMode = kHolding;
    } else {
        mAccelerateMode = kBraking;
    }
}

void CTrainItem::ResetAccelerator() {
    mAccelerateTimer = 0.0;
    mAccelerateMode = kAccelerating;
    SetSpeed(0.0);
}

void CTrainItem::Reverse(bool wholeTrain, bool turn) {
    CMisc::ThreadBeginCritical();
    mPlacement.direction = mPlacement.direction == 0 ? 1 : 0;
    mStepBackward = !mStepBackward;
    if (turn) {
        mReverse = !mReverse;
        mTurn = !mTurn;
    }
    updateCurrentStepInfo();
    if (wholeTrain) ForEachCoupled([turn](CTrainItem* v) { v->Reverse(false, turn); });
    CMisc::ThreadEndCritical();
}

void CTrainItem::SwitchBeginEnd() {
    std::vector<CTrainItem*> train;
    ForEachInTrain([&train](CTrainItem* v) { train.push_back(v); });
    for (CTrainItem* v : train) {
        const Id begin = v->mBeginLink;
        SetLink(v->mBeginLink, FindCTrainItem(v->mEndLink));
        SetLink(v->mEndLink, FindCTrainItem(begin));
    }
}

double CTrainItem::HalfSpacing() const {
    C3DItemObject* item = GetC3DItemObject();
    vertex min, max;
    if (item == nullptr || !item->GetBoundingBox(1.0, min, max)) return 0.0;
    return std::fabs(min.x - max.x) * kSpacingShare;
}

bool CTrainItem::AdjustTrain(CTrainItem* other, bool behind) {
    if (other == nullptr) return false;
    double distance = HalfSpacing();
    if (distance == 0.0) distance = kDefaultSpacing;
    distance += other->HalfSpacing();
    if (behind) distance = -distance;
    // Other moves only when the distance can be travelled: never onto this vehicle's spot.
    if (!HasPlacement()) return false;
    LineItem::StepInfo placement = mPlacement;
    if (!CTrackItem::StepPixelLineItemPoint(placement, nullptr, distance, nullptr)) return false;
    if (behind) placement.direction = placement.direction == 0 ? 1 : 0;
    other->Place(placement);
    other->adjustTrack(true);
    return true;
}
