// CAnimatable3DItemObject: plays a list of items as frames, one item at a time, stepping to
// the next after a fixed interval of the process clock. The items are not owned.
#pragma once

#include "geometry/vertex.h"
#include "items3d/eDetail.h"
#include "platform/MacTypes.h"

#include <vector>

class C3DItemObject;

class CAnimatable3DItemObject {
public:
    // Stepped 360 times a second unless told otherwise.
    static constexpr double kDefaultIntervalSec = 1.0 / 360.0;

    CAnimatable3DItemObject();
    virtual ~CAnimatable3DItemObject();
    CAnimatable3DItemObject(const CAnimatable3DItemObject&) = delete;
    CAnimatable3DItemObject& operator=(const CAnimatable3DItemObject&) = delete;

    // Draws the current frame's item (frame 0 after one past the list), then steps when
    // running.
    virtual void drawGL(double size, bool keepColor, float alpha, eDetail detail);
    // The frame list becomes the one item, or a copy of the list.
    virtual void SetC3DItemObject(C3DItemObject* item);
    virtual void SetC3DItemObjectList(std::vector<C3DItemObject*>& list);
    virtual void SetIntervalTimeSec(double seconds) { mInterval = seconds; }
    virtual std::vector<C3DItemObject*>& GetC3DItemObjectList() { return mFrames; }
    virtual double GetIntervalTimeSec() const { return mInterval; }
    // The box of the current frame's item at size; false when the frame lies outside the
    // list or its item is gone.
    virtual bool GetBoundingBox(double size, vertex& min, vertex& max);
    // Switch the running flag; the clock is not read.
    virtual void Start() { mRunning = true; }
    virtual void Stop() { mRunning = false; }
    // Advances the frame by the whole intervals passed; the seconds consumed, or 0.
    virtual double updateAnimate();

    bool IsRunning() const { return mRunning; }
    UInt32 GetCurrentFrame() const { return mCurrentFrame; }
    // The current frame's item when it is live, after a frame past the list went back to 0.
    C3DItemObject* CurrentFrameItem();

private:
    bool mRunning = false;
    UInt32 mCurrentFrame = 0;
    std::vector<C3DItemObject*> mFrames;
    double mLastUpdate;
    double mInterval = kDefaultIntervalSec;
};
