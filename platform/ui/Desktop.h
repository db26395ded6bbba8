// The desktop around the windows: screen areas, the mouse button, attention requests and
// the beep.
#pragma once

#include "platform/ui/UITypes.h"

class LWindow;

// The available area (without panels) of the screen that holds the rectangle's centre,
// else of the primary screen.
Rect AvailableScreenArea(const Rect& globalRect);
// Whether a mouse button is down now.
Boolean StillDown();
// Asks the desktop to draw the user's attention to the window (or the application).
void RequestAttention(LWindow* window);
void SysBeep(SInt16 duration);
