// A push button: a click broadcasts its value message. The default button answers Return
// and Enter; the window finds its cancel button by the message 901.
#pragma once

#include "platform/ui/LControl.h"

class QPushButton;

class LPushButton : public LControl {
public:
    LPushButton(const Rect& frame, MessageT message, const std::string& title);
    // Reads "text" and "default".
    explicit LPushButton(LStream* stream);

    Boolean IsDefaultButton() const { return mIsDefault; }
    void SetDefaultButton(Boolean isDefault);
    StringPtr GetDescriptor(Str255 outTitle) const override;
    void SetDescriptor(ConstStringPtr title) override;
    // Flashes the button and broadcasts its message when it is enabled.
    void SimulateHotSpotClick(SInt16 hotSpot) override;

protected:
    // The mouse went down in the button, and came up again (inside it or not).
    virtual void HotSpotPressed() {}
    virtual void HotSpotReleased() {}

private:
    void MakeWidget(const std::string& title);

    QPushButton* mButton = nullptr;
    bool mIsDefault = false;
};
