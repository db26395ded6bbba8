// What the application's benchmarks share: the editor window, made once per program from
// the repository's resources with the panes of the layout model registered, and a test
// picture.
#pragma once

#include "platform/quickdraw/QDTypes.h"

class CMainWindow;

CMainWindow* BenchEditor();
// A new 32-bit picture of the side with a grey ramp from black at the left to white at the
// right, so every brightness occurs; the caller disposes of it.
GWorldPtr RampPicture(SInt16 side);
