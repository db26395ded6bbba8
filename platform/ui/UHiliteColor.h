// The desktop's highlight colour, which marks drag targets and selections.
#pragma once

#include "platform/Errors.h"
#include "platform/quickdraw/QDTypes.h"

class LWindow;

// The highlight colour of the window's palette (the application's without a window).
OSStatus GetDragHiliteColor(LWindow* window, RGBColor* color);
