// A broadcaster sends its messages to its listeners, in the order they were added.
// Listeners added or removed during a broadcast are honoured at once.
#pragma once

#include "platform/ui/UITypes.h"

#include <vector>

class LListener;

class LBroadcaster {
public:
    LBroadcaster() = default;
    LBroadcaster(const LBroadcaster&) = delete;
    LBroadcaster& operator=(const LBroadcaster&) = delete;
    virtual ~LBroadcaster();

    // A listener is added once; adding it again does nothing.
    void AddListener(LListener* listener);
    void RemoveListener(LListener* listener);
    Boolean HasListener(const LListener* listener) const;

    void StartBroadcasting() { mIsBroadcasting = true; }
    void StopBroadcasting() { mIsBroadcasting = false; }
    Boolean IsBroadcasting() const { return mIsBroadcasting; }

    // Every listening listener hears the message, unless broadcasting is off.
    virtual void BroadcastMessage(MessageT message, void* ioParam = nullptr);

private:
    friend class LListener;
    void ForgetListener(LListener* listener);

    std::vector<LListener*> mListeners;
    bool mIsBroadcasting = true;
    // Set while a broadcast runs: a listener may delete this broadcaster.
    bool* mDeletedDuringBroadcast = nullptr;
};
