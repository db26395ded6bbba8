// A control: a widget pane with a value between a minimum and a maximum that broadcasts
// its value message (by convention its pane id) when the value changes or it is clicked.
#pragma once

#include "platform/ui/LBroadcaster.h"
#include "platform/ui/LWidgetPane.h"

// The hot spot of a button's simulated click.
constexpr SInt16 kControlButtonPart = 10;

class LControl : public LWidgetPane, public LBroadcaster {
public:
    LControl();
    // Reads "value", "min", "max" and "message" (the pane id when missing).
    explicit LControl(LStream* stream);

    SInt32 GetValue() const override { return mValue; }
    // Pins the value to min..max; a change shows and broadcasts it.
    void SetValue(SInt32 value) override;
    SInt32 GetMinValue() const { return mMinValue; }
    SInt32 GetMaxValue() const { return mMaxValue; }
    virtual void SetMinValue(SInt32 value);
    virtual void SetMaxValue(SInt32 value);
    MessageT GetValueMessage() const { return mValueMessage; }
    void SetValueMessage(MessageT message) { mValueMessage = message; }

    // Broadcasts the value message with the value as parameter.
    virtual void BroadcastValueMessage();
    // Acts as a click on the hot spot would (buttons broadcast their message).
    virtual void SimulateHotSpotClick(SInt16 hotSpot);

protected:
    // Shows the value in the widget.
    virtual void ValueChanged() {}
    // The widget changed the value (the user): stores, broadcasts.
    void UserChangedValue(SInt32 value);

    SInt32 mValue = 0;
    SInt32 mMinValue = 0;
    SInt32 mMaxValue = 0;
    MessageT mValueMessage = msg_Nothing;
};
