// CSwitchControlView: the grid of switch buttons of the switch panel and of the management
// window's switch tab, one toggle per numbered switch in ascending order; a click throws
// the switch of the button's number.
#pragma once

#include "platform/ui/LListener.h"
#include "platform/ui/LView.h"

class CSwitchControlView : public LView, public LListener {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("SwtV");
    static constexpr ResIDT kButtonLayoutID = 11902;
    // A button's cell, and the margin of the grid.
    static constexpr SInt16 kCellSide = 25;
    static constexpr SInt16 kMargin = 5;

    CSwitchControlView() = default;
    explicit CSwitchControlView(LStream* stream);

    virtual SInt32 GetSwitchCount() const { return mButtonCount; }
    void ListenToMessage(MessageT message, void* param) override;
    // Builds a button for every live switch with a positive number.
    virtual void createSwitchButton();
    // Shows each button's switch position; a button whose switch is gone is disabled.
    virtual void updateSwitchButton();
    virtual void disposeSwitchButton();

    // The grid's columns for a view width: at least one.
    static SInt32 ColumnsFor(SInt32 width);

private:
    SInt32 mButtonCount = 0;
};
