// A colour swatch: a button filled with its colour; a click lets the user choose another
// in the colour dialog, and a change broadcasts the value message.
#pragma once

#include "platform/ui/LControl.h"

class QPushButton;

class LGAColorSwatchControl : public LControl {
public:
    // Reads "color" [red, green, blue], each channel 0 to 65535 (black when missing).
    explicit LGAColorSwatchControl(LStream* stream);

    void GetSwatchColor(RGBColor& outColor) const { outColor = mColor; }
    // Shows the colour; broadcasts nothing.
    void SetSwatchColor(const RGBColor& color);
    // Opens the colour dialog, as a click does.
    void SimulateHotSpotClick(SInt16 hotSpot) override;

private:
    void ShowColor();
    void ChooseColor();

    QPushButton* mButton;
    RGBColor mColor;
};
