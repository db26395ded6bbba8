// CAnimatable3DItemObject: frame stepping by the process clock.
#include "items3d/CAnimatable3DItemObject.h"

#include "items3d/C3DItemObject.h"
#include "util/CMisc.h"

#include <cmath>

CAnimatable3DItemObject::CAnimatable3DItemObject() : mLastUpdate(CMisc::ClockTimeSecond()) {}

CAnimatable3DItemObject::~CAnimatable3DItemObject() {
    for (C3DItemObject* item : mFrames) {
        if (C3DItemObject* live = C3DItemObject::IsValidC3DItemObject(item))
            live->UnBindC3DItemObjectTexture();
    }
}

void CAnimatable3DItemObject::SetC3DItemObject(C3DItemObject* item) {
    mFrames.assign(1, item);
}

void CAnimatable3DItemObject::SetC3DItemObjectList(std::vector<C3DItemObject*>& list) {
    mFrames = list;
}

C3DItemObject* CAnimatable3DItemObject::CurrentFrameItem() {
    if (mFrames.empty()) return nullptr;
    if (mCurrentFrame >= mFrames.size()) mCurrentFrame = 0;
    return C3DItemObject::IsValidC3DItemObject(mFrames[mCurrentFrame]);
}

bool CAnimatable3DItemObject::GetBoundingBox(double size, vertex& min, vertex& max) {
    if (mCurrentFrame >= mFrames.size()) return false;
    C3DItemObject* item = C3DItemObject::IsValidC3DItemObject(mFrames[mCurrentFrame]);
    return item != nullptr && item->GetBoundingBox(size, min, max);
}

double CAnimatable3DItemObject::updateAnimate() {
    const double now = CMisc::ClockTimeSecond();
    if (now < mLastUpdate) mLastUpdate = now; // the clock went back
    if (!mRunning) {
        mLastUpdate = now;
        return 0.0;
    }
    const double elapsed = now - mLastUpdate;
    if (elapsed <= mInterval) return 0.0;
    if (!mFrames.empty()) {
        const auto count = static_cast<double>(mFrames.size());
        if (mInterval <= 0.0) {
            mCurrentFrame = (mCurrentFrame + 1) % mFrames.size();
        } else {
            // In doubles, so that a long pause cannot overflow the frame count.
            const double steps = std::floor(elapsed / mInterval);
            mCurrentFrame = static_cast<UInt32>(std::fmod(mCurrentFrame + steps, count));
        }
    }
    mLastUpdate = CMisc::ClockTimeSecond();
    return elapsed;
}
