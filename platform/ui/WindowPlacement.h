// Where a window that comes up over another goes: centred over the window it concerns (or
// over the screen when there is none), and kept on the screen's available area.
#pragma once

#include "platform/quickdraw/QDTypes.h"

class LWindow;

// The window's bounds moved, size unchanged, so that their centre is the parent's centre,
// then pulled onto the screen area (its top-left corner wins when it is larger).
Rect CentredOver(const Rect& window, const Rect& parent, const Rect& screen);

// Moves the window over the front document window other than itself, or over the middle of
// the screen when none is shown. A window layout asks for it with "position": "parent".
void PlaceOverFrontWindow(LWindow* window);
