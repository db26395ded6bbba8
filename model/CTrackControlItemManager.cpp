// CTrackControlItemManager: the set of running hold timers and their once-a-second thread.
#include "model/CTrackControlItemManager.h"

#include "model/CTrackControlItem.h"
#include "util/CMisc.h"
#include "util/StThreadCritical.h"

// Keeps the controls whose hold timers run in one map and those due to leave it in a second. The
// thread's Step calls Update at intervals of a second or more, finding the manager through
// sManager. Update advances the live controls, which may queue themselves for removal meanwhile,
// and then takes the queued ones out. The manager creates and deletes its thread, whose destructor
// clears the manager's pointer to it.
CTrackControlItemManager* CTrackControlItemManager::sManager = nullptr;

CTrackControlItemManager::CTrackControlItemManager() {
    // Set before the thread is made, since the thread looks the manager up here. A further manager
    // does not replace the first.
    if (sManager == nullptr) sManager = this;
    mThread = new CTrackControlItemManagerThread();
    mThread->Resume();
}

CTrackControlItemManager::~CTrackControlItemManager() {
    if (mThread != nullptr) {
        mThread->Stop();
        delete mThread; // its destructor clears the field
    }
    // Cleared after the thread is deleted: the thread's destructor still needs this pointer to
    // null mThread.
    if (sManager == this) sManager = nullptr;
}

CTrackControlItemManager* CTrackControlItemManager::InitCTrackControlItemManager() {
    if (sManager == nullptr) new CTrackControlItemManager();
    return sManager;
}

void CTrackControlItemManager::DisposeCTrackControlItemManager() {
    delete sManager;
}

bool CTrackControlItemManager::FindCTrackControlItem(CTrackControlItem* control) const {
    if (!CTrackControlItem::IsValidate(control)) return false;
    auto at = mTimed.find(control->GetSerial());
    return at != mTimed.end() && at->second == control;
}

void CTrackControlItemManager::addCTrackControlItem(CTrackControlItem* control) {
    if (control == nullptr) return;
    StThreadCritical critical;
    mTimed.emplace(control->GetSerial(), control);
}

void CTrackControlItemManager::removeCTrackControlItem(CTrackControlItem* control) {
    StThreadCritical critical;
    // Searches by address because the control may be gone, and its serial could then not be read.
    for (auto at = mTimed.begin(); at != mTimed.end(); ++at) {
        if (at->second != control) continue;
        if (CTrackControlItem::IsValidate(control)) control->RefreshControl();
        mTimed.erase(at);
        return;
    }
}

// Leaves mTimed alone, so a control can stop its timer from inside Update's loop without
// invalidating the loop's iterator.
void CTrackControlItemManager::addRemoveCTrackControlItemList(CTrackControlItem* control) {
    if (control == nullptr) return;
    mRemoval.emplace(control->GetSerial(), control);
}

void CTrackControlItemManager::Update() {
    if (mTimed.empty()) return;
    for (auto& [serial, control] : mTimed) {
        // A control that has gone (or whose address a newer control took) is not touched.
        if (CTrackControlItem::IsValidate(control) && control->GetSerial() == serial)
            control->UpdateTimer();
        else
            mRemoval.emplace(serial, control);
    }
    StThreadCritical critical;
    for (auto& [serial, control] : mRemoval) {
        auto at = mTimed.find(serial);
        if (at == mTimed.end() || at->second != control) continue;
        if (CTrackControlItem::IsValidate(control) && control->GetSerial() == serial)
            control->RefreshControl();
        mTimed.erase(at);
    }
    mRemoval.clear();
}

CTrackControlItemManagerThread::CTrackControlItemManagerThread()
    : mNow(CMisc::ClockTimeSecond()), mLast(mNow) {}

CTrackControlItemManagerThread::~CTrackControlItemManagerThread() {
    CTrackControlItemManager* manager = CTrackControlItemManager::GetCTrackControlItemManager();
    if (manager != nullptr && manager->mThread == this) manager->mThread = nullptr;
}

bool CTrackControlItemManagerThread::IsWaiting() const {
    const CTrackControlItemManager* manager = CTrackControlItemManager::GetCTrackControlItemManager();
    return !mStop && (manager == nullptr || (manager->mTimed.empty() && manager->mRemoval.empty()));
}

bool CTrackControlItemManagerThread::Step() {
    if (mStop) return false;
    mNow = CMisc::ClockTimeSecond();
    if (mNow - mLast >= kPassSeconds) {
        if (CTrackControlItemManager* manager = CTrackControlItemManager::GetCTrackControlItemManager())
            manager->Update();
        // Counts from this pass, so missed seconds are not made up: with mLast 10.0 and mNow 12.7,
        // Update runs once and is next due at 13.7.
        mLast = mNow;
    }
    return true;
}
