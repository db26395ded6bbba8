// A colour swatch: a button showing a colour; clicking it asks the user for a new colour
// (the desktop's colour picker, or the answer a test queued in ColorPickerScript) and
// broadcasts the swatch's message when the colour changes.
#pragma once

#include "platform/quickdraw/QDTypes.h"
#include "platform/ui/LControl.h"

class QPushButton;

class LGAColorSwatchControl : public LControl {
public:
    // Reads "color" [red, green, blue], 16-bit channels.
    explicit LGAColorSwatchControl(LStream* stream);

    void GetSwatchColor(RGBColor& color) const { color = mColor; }
    // Shows the colour; broadcasts nothing.
    void SetSwatchColor(const RGBColor& color);
    // The click: asks for a colour and, when one was chosen, takes and broadcasts it.
    void SimulateHotSpotClick(SInt16 hotSpot) override;

private:
    void ShowColor();

    QPushButton* mButton;
    RGBColor mColor{0, 0, 0};
};

// Scripted answers of the colour picker, for tests: while answers are queued each pick
// takes the next one instead of showing the picker.
class ColorPickerScript {
public:
    ColorPickerScript() = delete;
    // Queues a colour (chosen) or a cancel.
    static void Choose(const RGBColor& color);
    static void Cancel();
    static void Clear();
    // Takes the next answer: true when there was one; chosen tells whether it is a colour.
    static bool Take(bool& chosen, RGBColor& color);
};
