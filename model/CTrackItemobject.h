// CTrackItemobject: the base of what stands on a cell with a frame in cell units
// (structures and controls): the frame, its owner, and the quarter turns and mirrors.
#pragma once

#include "platform/MacTypes.h"

class CTrackItem;

class CTrackItemobject {
public:
    explicit CTrackItemobject(CTrackItem* owner);
    virtual ~CTrackItemobject() = default;
    CTrackItemobject(const CTrackItemobject&) = delete;
    CTrackItemobject& operator=(const CTrackItemobject&) = delete;

    virtual void GetFrame(Rect& frame) const { frame = mFrame; }
    virtual void SetFrame(Rect const& frame) { mFrame = frame; }
    // The owner while it is a live cell item, else null.
    virtual CTrackItem* GetCTrackItem() const;
    // Turns the frame about the cell centre by the angle in degrees, to whole units.
    virtual void Rotate(SInt32 angle);
    virtual void Reverse_H();
    virtual void Reverse_V();
    // Copies the frame; null changes nothing.
    virtual void Copy(CTrackItemobject* source);
    // The frame's orientation in the cell: angle and mirror scale; true when mirrored.
    virtual bool IsRotateReverseH(double& angle, double& scale) const;
    virtual void initDdefaultFrame(Rect& frame) const;

protected:
    Rect mFrame;
    CTrackItem* mOwner;
};
