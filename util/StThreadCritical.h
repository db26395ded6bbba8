// StThreadCritical: holds the process-wide critical section of the cooperative threads
// for one scope.
#pragma once

#include "util/Misc.h"

class StThreadCritical {
public:
    StThreadCritical() { Misc::ThreadBeginCritical(); }
    ~StThreadCritical() { Misc::ThreadEndCritical(); }
    StThreadCritical(const StThreadCritical&) = delete;
    StThreadCritical& operator=(const StThreadCritical&) = delete;
};
