// The desktop around the windows: screen areas, attention requests and the beep (the
// mouse button, StillDown, comes with mouse tracking).
#pragma once

#include "platform/ui/UITypes.h"
#include "platform/ui/UMouseTracking.h"

class LWindow;

// The available area (without panels) of the screen that holds the rectangle's centre,
// else of the primary screen.
Rect AvailableScreenArea(const Rect& globalRect);
// Asks the desktop to draw the user's attention to the window (or the application).
void RequestAttention(LWindow* window);
void SysBeep(SInt16 duration);
