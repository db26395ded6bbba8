// The temporary files of the application's sounds 'wave' 128 to 130 ("tempSnd_<id>.wav"),
// made when the program starts and deleted when it ends; a missing resource makes none.
#pragma once

#include "platform/MacTypes.h"

class StTemporaryResSounds {
public:
    static constexpr SInt16 kFirstSound = 128;
    static constexpr SInt16 kLastSound = 130;

    StTemporaryResSounds();
    ~StTemporaryResSounds();
    StTemporaryResSounds(const StTemporaryResSounds&) = delete;
    StTemporaryResSounds& operator=(const StTemporaryResSounds&) = delete;
};
