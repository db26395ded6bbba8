// CControlPushButton: a push button of the run panel that keeps the trains and the 3D view
// going while it is held down, stepping the simulation and drawing the view at every tick.
#pragma once

#include "platform/ui/LPeriodical.h"
#include "platform/ui/LPushButton.h"

class CControlPushButton : public LPushButton, public LPeriodical {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("CntP");

    explicit CControlPushButton(LStream* stream);

    // While held: one simulation step now and, with the 3D view open, that view drawn at
    // once. An exception ends the hold.
    void SpendTime(const EventRecord& event) override;
    Boolean IsHeld() const { return IsRepeating(); }

protected:
    void HotSpotPressed() override;
    void HotSpotReleased() override;
};
