// CAnimatableRotate3DItemObject: turns an item about the z axis through the centre of its
// box by an angle that grows with the time passed; wheel sets turn their wheels with it.
#pragma once

#include "items3d/CAnimatable3DItemObject.h"

class CAnimatableRotate3DItemObject : public CAnimatable3DItemObject {
public:
    // The largest turn of one step, however long the pause before it.
    static constexpr double kMaxStepDegrees = 120.0;

    CAnimatableRotate3DItemObject() = default;

    // Turns by the add angle per interval of the time passed; the seconds consumed, or 0.
    double updateAnimate() override;
    // Draws the first item turned by the angle; the user advances the angle.
    void drawGL(double size, bool keepColor, float alpha, eDetail detail) override;
    // Draws the item turned by the angle about z through the centre of its box.
    virtual void drawGL(C3DItemObject* item, double size, bool keepColor, float alpha,
                        eDetail detail);
    virtual void SetAddAngle(double degrees) { mAddAngle = degrees; }
    // True makes the turn negative, false positive.
    virtual void SetReverse(bool reverse);
    virtual double GetAddAngle() const { return mAddAngle; }
    virtual double GetAngle() const { return mAngle; }

private:
    double mAngle = 0.0;
    double mAddAngle = 1.0;
};
