// CTrackControlItemManager: the running hold timers of the track controls and the thread
// that advances them once a second, from the application's start to its end.
#pragma once

#include "platform/MacTypes.h"
#include "platform/threads/LThread.h"

#include <map>

class CTrackControlItem;
class CTrackControlItemManagerThread;

class CTrackControlItemManager {
public:
    CTrackControlItemManager();
    virtual ~CTrackControlItemManager();
    CTrackControlItemManager(const CTrackControlItemManager&) = delete;
    CTrackControlItemManager& operator=(const CTrackControlItemManager&) = delete;

    static CTrackControlItemManager* InitCTrackControlItemManager();
    static CTrackControlItemManager* GetCTrackControlItemManager() { return sManager; }
    static void DisposeCTrackControlItemManager();

    virtual bool FindCTrackControlItem(CTrackControlItem* control) const;
    virtual void addCTrackControlItem(CTrackControlItem* control);
    virtual void removeCTrackControlItem(CTrackControlItem* control);
    virtual void addRemoveCTrackControlItemList(CTrackControlItem* control);
    // One pass over the running timers; controls stopped or gone leave at its end.
    void Update();
    CTrackControlItemManagerThread* GetThread() const { return mThread; }

private:
    friend class CTrackControlItemManagerThread;
    static CTrackControlItemManager* sManager;

    // Both keyed by the control's creation serial, so passes go in creation order.
    std::map<UInt64, CTrackControlItem*> mTimed;
    std::map<UInt64, CTrackControlItem*> mRemoval;
    CTrackControlItemManagerThread* mThread = nullptr;
};

// Calls the manager's Update at most once a second.
class CTrackControlItemManagerThread : public LThread {
public:
    CTrackControlItemManagerThread();
    ~CTrackControlItemManagerThread() override;
    void Stop() { mStop = true; }
    // Without running timers the thread has nothing to advance; a timer started later is
    // started by an event pass, which asks again before the loop sleeps.
    bool IsWaiting() const override;

    static constexpr double kPassSeconds = 1.0;

protected:
    bool Step() override;

private:
    double mNow;
    double mLast;
    bool mStop = false;
};
