// Shapes drawn into the current port (local coordinates, clipped to its clip region and
// port rectangle): rectangles, regions, lines and single pixels. Paint and frame use the
// pen's pattern and mode, erase the background colour, fill the given pattern (patCopy),
// invert complements the pixels. Pen sizes below 1 draw nothing.
#pragma once

#include "platform/quickdraw/QDTypes.h"

void EraseRect(const Rect* r);
void PaintRect(const Rect* r);
void FillRect(const Rect* r, const Pattern* pat);
void InvertRect(const Rect* r);
// The rectangle's outline, the pen's width and height wide, inside the rectangle.
void FrameRect(const Rect* r);
// The ellipse inscribed in the rectangle, painted, and its outline the pen's size wide.
void PaintOval(const Rect* r);
void FrameOval(const Rect* r);

void EraseRgn(RgnHandle rgn);
void PaintRgn(RgnHandle rgn);
void FillRgn(RgnHandle rgn, const Pattern* pat);
void InvertRgn(RgnHandle rgn);

// A line from the pen location to (h, v): the pen's rectangle (hanging right and below the
// point) at every point of the line's Bresenham path, both ends included; the pen then
// stands at (h, v).
void LineTo(SInt16 h, SInt16 v);
void Line(SInt16 dh, SInt16 dv);

// The colour of a pixel (black outside the image) and setting one (within the clip).
void GetCPixel(SInt16 h, SInt16 v, RGBColor* color);
void SetCPixel(SInt16 h, SInt16 v, const RGBColor* color);
