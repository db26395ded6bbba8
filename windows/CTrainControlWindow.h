// CTrainControlWindow: the train panel, a floating tool window listing every train as a
// row of controls. Updates only raise a flag; the list is rebuilt on the main thread at the
// window's next idle or repeating pass. One at most.
#pragma once

#include "platform/ui/LPeriodical.h"
#include "platform/ui/LWindow.h"

class CTrainControlWindow : public LWindow, public LPeriodical {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("TrCW");
    static constexpr ResIDT kLayoutID = 11903;
    static constexpr PaneIDT kListPane = FOUR_CHAR_CODE("TrCV");
    static constexpr PaneIDT kRowsHeader = FOUR_CHAR_CODE("hed1");
    static constexpr PaneIDT kNoRowsHeader = FOUR_CHAR_CODE("hed2");

    explicit CTrainControlWindow(LStream* stream);
    ~CTrainControlWindow() override;

    static CTrainControlWindow* GetCTrainControlWindow();
    // Builds the panel under the super commander and shows it, or returns the open one;
    // null when the layout gives no panel.
    static CTrainControlWindow* CreateCTrainControlWindow(ResIDT layoutID, LCommander* superCommander);

    // Raises the rebuild flag; safe inside the train thread's step.
    virtual void Update() { mNeedsUpdate = true; }
    bool IsUpdatePending() const { return mNeedsUpdate; }
    // Serves a raised flag: rebuilds the list and draws the window at once.
    void SpendTime(const EventRecord& event) override;
    // The tick is wanted only while a rebuild waits.
    Boolean WantsTick() const override { return mNeedsUpdate; }
    virtual void updateTrain();
    virtual void FinishCreateSelf();

private:
    bool mNeedsUpdate = false;
};
