// CManagementWindow: the train list and the switch grid in one window with two tabs, and
// the single entry by which the rest of the program asks the live-state panels
// (management, train and switch) to refresh: it only raises their flags, and each panel
// rebuilds at its next idle pass. One at most.
#pragma once

#include "platform/ui/LListener.h"
#include "platform/ui/LPeriodical.h"
#include "platform/ui/LWindow.h"

class CManagementWindow : public LWindow, public LPeriodical, public LListener {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("MngW");
    static constexpr ResIDT kLayoutID = 11905;
    static constexpr PaneIDT kTabsPane = FOUR_CHAR_CODE("tabs");
    static constexpr PaneIDT kTrainPage = FOUR_CHAR_CODE("tab1");
    static constexpr PaneIDT kSwitchPage = FOUR_CHAR_CODE("tab2");

    explicit CManagementWindow(LStream* stream);
    ~CManagementWindow() override;

    static CManagementWindow* GetCManagementWindow();
    // Builds the window under the super commander and shows it, or returns the open one;
    // null when the layout gives no window.
    static CManagementWindow* CreateCManagementWindow(ResIDT layoutID, LCommander* superCommander);
    // Raises the flags of the open management, train and switch panels; safe inside the
    // train thread's step.
    static void UpdateWindow();

    virtual void Update() { mNeedsUpdate = true; }
    bool IsUpdatePending() const { return mNeedsUpdate; }
    virtual void StartUpdate();
    virtual void StopUpdate();
    void SpendTime(const EventRecord& event) override;
    // The tick is wanted only while a rebuild waits.
    Boolean WantsTick() const override { return mNeedsUpdate; }
    void ListenToMessage(MessageT message, void* param) override;
    // Selects the tab (0: keeps the selected one), shows its page and updates.
    virtual void doChangeTab(SInt32 tab);
    // Rebuilds the train rows, and the switch buttons when their number changed.
    virtual void update();
    virtual void FinishCreateSelf();

private:
    bool mNeedsUpdate = false;
};
