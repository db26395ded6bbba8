// The colour the desktop's style paints behind a window's controls, for code that fills a
// window's port to match it.
#pragma once

#include "platform/quickdraw/QDTypes.h"

class LWindow;

// The window's background colour in its style; white for a null window.
RGBColor WindowBackgroundColor(const LWindow* window);
