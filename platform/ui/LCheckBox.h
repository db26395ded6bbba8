// Check boxes (value 0 or 1) and radio buttons; a radio button turned on turns off the
// other radio buttons of its super view.
#pragma once

#include "platform/ui/LControl.h"

class QAbstractButton;

class LCheckBox : public LControl {
public:
    // Reads "text".
    explicit LCheckBox(LStream* stream);
    StringPtr GetDescriptor(Str255 outTitle) const override;
    void SetDescriptor(ConstStringPtr title) override;
    void SimulateHotSpotClick(SInt16 hotSpot) override;

protected:
    LCheckBox(LStream* stream, QAbstractButton* button);
    void ValueChanged() override;
    // The user clicked the button into the state.
    virtual void UserClicked(bool checked);

    QAbstractButton* mButton;
};

class LRadioButton : public LCheckBox {
public:
    explicit LRadioButton(LStream* stream);

protected:
    void ValueChanged() override;
    // A click never turns a radio button off.
    void UserClicked(bool checked) override;

private:
    void TurnOffSiblings();
};
