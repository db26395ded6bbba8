// What every render benchmark fixes at program start, before Mesa reads it: llvmpipe's
// thread count, so that figures compare across machines.
#pragma once

#include <cstdlib>

inline const bool kFrameSettingsFixed = setenv("LP_NUM_THREADS", "2", 1) == 0;
