// A listener hears the messages of the broadcasters it was added to, while it listens.
#pragma once

#include "platform/ui/UITypes.h"

#include <vector>

class LBroadcaster;

class LListener {
public:
    LListener() = default;
    LListener(const LListener&) = delete;
    LListener& operator=(const LListener&) = delete;
    virtual ~LListener();

    // Receives a message only while listening (switching off is a re-entrancy guard).
    virtual void ListenToMessage(MessageT message, void* ioParam) = 0;

    void StartListening() { mIsListening = true; }
    void StopListening() { mIsListening = false; }
    Boolean IsListening() const { return mIsListening; }

    Boolean HasBroadcaster(const LBroadcaster* broadcaster) const;

private:
    friend class LBroadcaster;
    void AddBroadcaster(LBroadcaster* broadcaster);
    void RemoveBroadcaster(LBroadcaster* broadcaster);

    std::vector<LBroadcaster*> mBroadcasters;
    bool mIsListening = true;
};
