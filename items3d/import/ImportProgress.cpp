// The progress callback of the model imports.
#include "items3d/import/ImportProgress.h"

namespace import_progress {

namespace {

ProgressProc sProc = nullptr;

} // namespace

void SetProgressProc(ProgressProc proc) {
    sProc = proc;
}

ProgressProc GetProgressProc() {
    return sProc;
}

} // namespace import_progress
