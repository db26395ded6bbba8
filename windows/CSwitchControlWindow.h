// CSwitchControlWindow: the switch panel, a floating tool window with one button per
// numbered switch and a toggle for the switch numbers in the 3D view. Updates only raise a
// flag; the grid is rebuilt on the main thread at the window's next idle pass. One at most.
#pragma once

#include "platform/ui/LListener.h"
#include "platform/ui/LPeriodical.h"
#include "platform/ui/LWindow.h"

class CSwitchControlWindow : public LWindow, public LListener, public LPeriodical {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("SwtW");
    static constexpr ResIDT kLayoutID = 11901;
    static constexpr PaneIDT kGridPane = FOUR_CHAR_CODE("SwtV");
    static constexpr PaneIDT kNumbersPane = FOUR_CHAR_CODE("SwNm");
    static constexpr PaneIDT kNoSwitchPane = FOUR_CHAR_CODE("noPt");
    // The numbers toggle's titles while the numbers are shown and hidden.
    static constexpr SInt32 kHideNumbersString = 82;
    static constexpr SInt32 kShowNumbersString = 83;

    explicit CSwitchControlWindow(LStream* stream);
    ~CSwitchControlWindow() override;

    static CSwitchControlWindow* GetCSwitchControlWindow();
    // Builds the panel under the super commander, shows it and flags a rebuild, or returns
    // the open one; null when the layout gives no panel.
    static CSwitchControlWindow* CreateCSwitchControlWindow(ResIDT layoutID, LCommander* superCommander);
    // Sets the numbers toggle of the open panel from the 3D view.
    static void UpdateShowSwitchButton();

    virtual void Update() { mNeedsUpdate = true; }
    bool IsUpdatePending() const { return mNeedsUpdate; }
    void SpendTime(const EventRecord& event) override;
    // The tick is wanted only while a rebuild waits.
    Boolean WantsTick() const override { return mNeedsUpdate; }
    void ListenToMessage(MessageT message, void* param) override;
    // Rebuilds the grid and shows the no-switch text when there is no numbered switch.
    virtual void updateButton();
    virtual void FinishCreateSelf();

private:
    bool mNeedsUpdate = false;
};
