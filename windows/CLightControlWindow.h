// CLightControlWindow: the light panel, a floating tool window that moves and dims the scene
// light of the open 3D view, switches the layout between day and night and puts the light
// back over the layout's centre. One at most.
#pragma once

#include "platform/ui/LListener.h"
#include "platform/ui/LWindow.h"

class CLightControlWindow : public LWindow, public LListener {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("LitW");
    static constexpr ResIDT kLayoutID = 11900;
    static constexpr PaneIDT kLightXPane = FOUR_CHAR_CODE("litX");
    static constexpr PaneIDT kLightYPane = FOUR_CHAR_CODE("litY");
    static constexpr PaneIDT kLightZPane = FOUR_CHAR_CODE("litZ");
    static constexpr PaneIDT kBrightnessPane = FOUR_CHAR_CODE("litB");
    static constexpr PaneIDT kDayNightPane = FOUR_CHAR_CODE("litO");
    static constexpr PaneIDT kResetPane = FOUR_CHAR_CODE("litI");
    static constexpr PaneIDT kTrainLightPane = FOUR_CHAR_CODE("TriL");
    static constexpr PaneIDT kPositionGroupPane = FOUR_CHAR_CODE("lpos");
    // The layout's environment flag of the night, and the light's brightness by night and day.
    static constexpr UInt32 kNightFlag = 0x20;
    static constexpr double kNightBrightness = 0.01;
    static constexpr double kDayBrightness = 1.0;
    // The day/night toggle's titles at night and by day.
    static constexpr SInt32 kNightString = 96;
    static constexpr SInt32 kDayString = 97;

    explicit CLightControlWindow(LStream* stream);
    ~CLightControlWindow() override;

    static CLightControlWindow* GetCLightControlWindow();
    // Builds the panel under the super commander and shows it, or returns the open one;
    // null when the layout gives no panel.
    static CLightControlWindow* CreateCLightControlWindow(ResIDT layoutID, LCommander* superCommander);
    // updateButton() of the open panel, if any.
    static void UpdateButtons();

    void ListenToMessage(MessageT message, void* param) override;
    // Sets the controls from the layout's light and the camera vehicle.
    virtual void updateButton();
    // Stores the centre position in the layout (marked modified when that moved the light)
    // and sends it to the 3D view.
    virtual void defaultLight();
    // Sends the sliders' position, or their brightness, to the open 3D view only.
    virtual void setLightPosition();
    virtual void setLightBrightness();
    // Stores day or night in the layout and dims the open 3D view's light.
    virtual void setLightON();
    // The train light switch has no effect of its own.
    virtual void setLightCutoff() {}
    virtual void setLightTrain() {}
    // Places the panel from its stored bounds and sets its controls.
    virtual void FinishCreateSelf();
};
