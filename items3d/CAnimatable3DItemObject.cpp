// CAnimatable3DItemObject: frame stepping by the process clock.
#include "items3d/CAnimatable3DItemObject.h"

#include "items3d/C3DItemObject.h"
#include "util/CMisc.h"

#include <cmath>

// Keeps frames as raw item pointers beside references taken from C3DItemObject, and turns a frame
// into an item only at the moment of use, so an item that has gone yields null. Both setters take
// fresh references for the whole list, while LiveFrame repairs them one by one after the list was
// edited in place. updateAnimate moves the current frame by the clock and does not touch the
// items.
CAnimatable3DItemObject::CAnimatable3DItemObject() : mLastUpdate(CMisc::ClockTimeSecond()) {}

CAnimatable3DItemObject::~CAnimatable3DItemObject() {
    for (std::size_t i = 0; i < mFrames.size(); ++i) {
        if (C3DItemObject* live = LiveFrame(i)) live->UnBindC3DItemObjectTexture();
    }
}

void CAnimatable3DItemObject::SetC3DItemObject(C3DItemObject* item) {
    mFrames.assign(1, item);
    KeepFrames();
}

void CAnimatable3DItemObject::SetC3DItemObjectList(std::vector<C3DItemObject*>& list) {
    mFrames = list;
    KeepFrames();
}

void CAnimatable3DItemObject::KeepFrames() {
    mKept.clear();
    for (const C3DItemObject* item : mFrames) mKept.push_back(C3DItemObject::RefC3DItemObject(item));
}

C3DItemObject* CAnimatable3DItemObject::LiveFrame(std::size_t i) {
    // GetC3DItemObjectList hands out the list itself, so a caller may have changed its length
    // since the references were taken.
    if (mKept.size() != mFrames.size()) mKept.resize(mFrames.size());
    if (mKept[i].object != mFrames[i]) mKept[i] = C3DItemObject::RefC3DItemObject(mFrames[i]);
    return C3DItemObject::IsValidC3DItemObject(mKept[i]);
}

C3DItemObject* CAnimatable3DItemObject::CurrentFrameItem() {
    if (mFrames.empty()) return nullptr;
    if (mCurrentFrame >= mFrames.size()) mCurrentFrame = 0;
    return LiveFrame(mCurrentFrame);
}

bool CAnimatable3DItemObject::GetBoundingBox(double size, vertex& min, vertex& max) {
    if (mCurrentFrame >= mFrames.size()) return false;
    C3DItemObject* item = LiveFrame(mCurrentFrame);
    return item != nullptr && item->GetBoundingBox(size, min, max);
}

double CAnimatable3DItemObject::updateAnimate() {
    const double now = CMisc::ClockTimeSecond();
    if (now < mLastUpdate) mLastUpdate = now; // the clock went back
    if (!mRunning) {
        // Moving the mark while stopped keeps this time out of the first step after Start.
        mLastUpdate = now;
        return 0.0;
    }
    const double elapsed = now - mLastUpdate;
    // The mark stays put here, so calls closer together than the interval add up until a step is
    // due.
    if (elapsed <= mInterval) return 0.0;
    if (!mFrames.empty()) {
        const auto count = static_cast<double>(mFrames.size());
        // Without a positive interval there is nothing to divide by, so the frame moves on by one
        // per call.
        if (mInterval <= 0.0) {
            mCurrentFrame = (mCurrentFrame + 1) % mFrames.size();
        } else {
            // In doubles, so that a long pause cannot overflow the frame count.
            const double steps = std::floor(elapsed / mInterval);
            // With 3 frames, frame 2 current, an interval of 0.5 and 2.2 seconds passed, steps is
            // 4 and fmod(6, 3) gives frame 0.
            mCurrentFrame = static_cast<UInt32>(std::fmod(mCurrentFrame + steps, count));
        }
    }
    mLastUpdate = CMisc::ClockTimeSecond();
    return elapsed;
}
