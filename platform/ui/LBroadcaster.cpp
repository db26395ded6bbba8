// Broadcasters and listeners: each keeps the other's list, so either may go first.
#include "platform/ui/LBroadcaster.h"

#include "platform/ui/LListener.h"

#include <algorithm>
#include <iterator>

namespace {

// Each list holds an item at most once; the newest usually leaves first, so search from the end.
template <class T> void Erase(std::vector<T*>& list, const T* item) {
    if (auto at = std::find(list.rbegin(), list.rend(), item); at != list.rend()) list.erase(std::next(at).base());
}

template <class T> bool Contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

LBroadcaster::~LBroadcaster() {
    if (mDeletedDuringBroadcast != nullptr) *mDeletedDuringBroadcast = true;
    for (LListener* listener : mListeners) listener->RemoveBroadcaster(this);
}

void LBroadcaster::AddListener(LListener* listener) {
    if (listener == nullptr || HasListener(listener)) return;
    mListeners.push_back(listener);
    listener->AddBroadcaster(this);
}

void LBroadcaster::RemoveListener(LListener* listener) {
    if (!HasListener(listener)) return;
    ForgetListener(listener);
    listener->RemoveBroadcaster(this);
}

Boolean LBroadcaster::HasListener(const LListener* listener) const {
    return Contains(mListeners, listener);
}

void LBroadcaster::ForgetListener(LListener* listener) {
    Erase(mListeners, listener);
}

void LBroadcaster::BroadcastMessage(MessageT message, void* ioParam) {
    if (!mIsBroadcasting) return;
    // A listener may remove itself or others, or delete this broadcaster: each is
    // checked against the live list before it hears the message.
    const std::vector<LListener*> round = mListeners;
    bool deleted = false;
    bool* outerFlag = mDeletedDuringBroadcast;
    mDeletedDuringBroadcast = &deleted;
    for (LListener* listener : round) {
        if (!HasListener(listener) || !listener->IsListening()) continue;
        listener->ListenToMessage(message, ioParam);
        if (deleted) {
            if (outerFlag != nullptr) *outerFlag = true;
            return;
        }
    }
    mDeletedDuringBroadcast = outerFlag;
}

LListener::~LListener() {
    for (LBroadcaster* broadcaster : mBroadcasters) broadcaster->ForgetListener(this);
}

Boolean LListener::HasBroadcaster(const LBroadcaster* broadcaster) const {
    return Contains(mBroadcasters, broadcaster);
}

void LListener::AddBroadcaster(LBroadcaster* broadcaster) {
    // Only AddListener calls this, after making sure the pair is new.
    mBroadcasters.push_back(broadcaster);
}

void LListener::RemoveBroadcaster(LBroadcaster* broadcaster) {
    Erase(mBroadcasters, broadcaster);
}
