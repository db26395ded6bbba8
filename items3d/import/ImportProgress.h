// The progress report of every model import: one callback, set once at start-up to the
// editor window's progress procedure, that the COLLADA and the text readers call with
// (bytes read, file length), or (-1, -1) when a read is over.
#pragma once

#include "platform/MacTypes.h"

namespace import_progress {

using ProgressProc = void (*)(SInt32 done, SInt32 total);

void SetProgressProc(ProgressProc proc);
ProgressProc GetProgressProc();

// Calls the callback when one is set.
inline void Report(SInt32 done, SInt32 total) {
    if (ProgressProc proc = GetProgressProc()) proc(done, total);
}

} // namespace import_progress
