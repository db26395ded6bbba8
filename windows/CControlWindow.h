// CControlWindow: the run panel, a floating tool window that starts and stops every train,
// sets their common speed, switches the automatic train stop, chooses whether starting
// opens the 3D view and toggles the overview camera's zoom flag. One at most; it keeps its
// switches in the preference block when it closes.
#pragma once

#include "platform/ui/LListener.h"
#include "platform/ui/LWindow.h"

class CControlWindow : public LWindow, public LListener {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("CntW");
    static constexpr ResIDT kLayoutID = 11103;
    static constexpr PaneIDT kSpeedPane = FOUR_CHAR_CODE("slid");
    static constexpr PaneIDT kStartPane = FOUR_CHAR_CODE("star");
    static constexpr PaneIDT kStopPane = FOUR_CHAR_CODE("stop");
    static constexpr PaneIDT kATSPane = FOUR_CHAR_CODE("ATS ");
    static constexpr PaneIDT kOpen3DPane = FOUR_CHAR_CODE("opn3");
    static constexpr PaneIDT kZoomPane = FOUR_CHAR_CODE("zoom");
    // The layout's environment flag that the zoom toggle shows.
    static constexpr UInt32 kZoomFlag = 0x10;
    // Preference flags kept by the window: the 3D view is not opened, the train stop unused.
    static constexpr UInt32 kPrefNoOpen3DView = 0x10;
    static constexpr UInt32 kPrefNoATS = 0x20;

    explicit CControlWindow(LStream* stream);
    ~CControlWindow() override;

    static CControlWindow* GetCControlWindow();
    // Builds the panel under the super commander and shows it, or returns the open one;
    // null when the layout gives no panel.
    static CControlWindow* CreateCControlWindow(ResIDT layoutID, LCommander* superCommander);
    // updateButton() of the open panel, if any.
    static void UpdateButtons();

    void ListenToMessage(MessageT message, void* param) override;
    // The speed slider's value (1 without a slider), its value and maximum stored through
    // the pointers that are not null.
    virtual SInt32 GetSpeed(SInt32* value, SInt32* maximum);
    // Carries the zoom toggle into the layout's flag and the overview camera.
    virtual void doZoom();
    // Brings the controls in line with the trains, the 3D view and the editor's switches.
    virtual void updateButton();
    // Places the panel (stored bounds, else under the structure browser) and sets the
    // speed from the preference block.
    virtual void FinishCreateSelf();
};
