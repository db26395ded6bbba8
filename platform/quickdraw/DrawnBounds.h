// Ports remember where they were drawn into, so that whatever shows a port (a window's
// host) can show what changed, also when the drawing happens outside a paint: a drag
// highlight, a marquee, a timer. Every fill, line, pixel, text and CopyBits into a
// tracked port, as the current port or as CopyBits' destination, widens its bounds.
#pragma once

#include "platform/quickdraw/QDTypes.h"

// Adds pixels changed straight in the port's memory (bounds in pixels from the image's
// top-left corner), so they show with the rest.
void AddDrawnBounds(CGrafPtr port, const Rect& bounds);
// Starts or stops recording the port's drawing (stopping forgets what was recorded).
// A port stops by itself when it is disposed of.
void TrackPortDrawing(CGrafPtr port, Boolean track);
// The bounds drawn since the last call, in pixels from the image's top-left corner (not
// local coordinates: the port's origin may move in between); false and an empty
// rectangle when nothing was drawn. Forgets them.
Boolean TakeDrawnBounds(CGrafPtr port, Rect* bounds);
