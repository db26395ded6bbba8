// StListeningOff: switches a listener off while its owner sets its own controls, so that
// their messages do not come back as user input, and back to what it was.
#pragma once

#include "platform/ui/LListener.h"

class StListeningOff {
public:
    explicit StListeningOff(LListener& listener) : mListener(listener), mWasListening(listener.IsListening()) {
        listener.StopListening();
    }
    ~StListeningOff() {
        if (mWasListening) mListener.StartListening();
    }
    StListeningOff(const StListeningOff&) = delete;
    StListeningOff& operator=(const StListeningOff&) = delete;

private:
    LListener& mListener;
    bool mWasListening;
};
