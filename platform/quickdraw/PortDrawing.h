// Inside the QuickDraw layer: what drawing into a port takes from its state, and the
// filling of areas with a pattern.
#pragma once

#include "platform/quickdraw/GrafPortRecord.h"
#include "platform/quickdraw/PixelTransfer.h"

// The current port, or null.
OpaqueGrafPtr* CurrentGrafPort();

PortColors ColorsOf(const OpaqueGrafPtr& port);

// The pixels drawing may touch: the clip region within the port rectangle.
QRegion DrawableArea(const OpaqueGrafPtr& port);

// Draws the pattern (aligned to the port's pixels) with a pattern or source mode into the
// area of the port (local coordinates) within its drawable area.
void FillWithPattern(OpaqueGrafPtr& port, const QRegion& area, const Pattern& pattern, SInt16 mode);

// Records drawing into the port's pixels (local coordinates) when the port is tracked.
void NoteDrawn(OpaqueGrafPtr& port, const QRect& local);
// The same for the tracked ports whose pixels the bit map describes.
void NoteDrawnInto(const BitMap& destination, const QRect& local);
