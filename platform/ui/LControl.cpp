// Controls: value, range and message.
#include "platform/ui/LControl.h"

#include "platform/ui/LStream.h"

#include <algorithm>

// Holds a number within a range and broadcasts its changes. A change from code goes through
// SetValue, which clamps, stores, updates the widget and then broadcasts; one from the widget goes
// through UserChangedValue, which skips the widget update.
LControl::LControl() = default;

LControl::LControl(LStream* stream) : LWidgetPane(stream) {
    mMinValue = stream->ReadNumber("min", 0);
    mMaxValue = stream->ReadNumber("max", std::max(mMinValue, SInt32(1)), mMinValue);
    mValue = std::clamp(stream->ReadNumber("value", mMinValue), mMinValue, mMaxValue);
    mValueMessage = MessageT(stream->ReadCode("message", FourCharCode(mPaneID)));
}

void LControl::SetValue(SInt32 value) {
    // The inner max keeps the bounds in the order std::clamp requires: with minimum 5 and maximum
    // 3, the value becomes 5.
    value = std::clamp(value, mMinValue, std::max(mMinValue, mMaxValue));
    if (value == mValue) return;
    mValue = value;
    ValueChanged();
    Refresh();
    BroadcastValueMessage();
}

void LControl::SetMinValue(SInt32 value) {
    mMinValue = value;
    if (mValue < value) SetValue(value);
    // Called even when the value stayed the same, so a subclass can show the new range.
    ValueChanged();
}

void LControl::SetMaxValue(SInt32 value) {
    mMaxValue = value;
    if (mValue > value) SetValue(value);
    ValueChanged();
}

void LControl::BroadcastValueMessage() {
    if (mValueMessage != msg_Nothing) {
        // Listeners get a pointer to a copy, so writing through it leaves the control's value
        // alone.
        SInt32 value = mValue;
        BroadcastMessage(mValueMessage, &value);
    }
}

void LControl::SimulateHotSpotClick(SInt16) {
    if (IsEnabled()) BroadcastValueMessage();
}

void LControl::UserChangedValue(SInt32 value) {
    if (value == mValue) return;
    mValue = value;
    BroadcastValueMessage();
}
