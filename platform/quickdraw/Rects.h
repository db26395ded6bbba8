// QuickDraw's rectangle and point arithmetic. A rectangle's bottom and right lie outside it;
// a rectangle is empty when bottom <= top or right <= left.
#pragma once

#include "platform/MacTypes.h"

// The width and height in 32 bits, negative for inverted rectangles.
inline SInt32 RectWidth(const Rect& r) {
    return SInt32(r.right) - r.left;
}
inline SInt32 RectHeight(const Rect& r) {
    return SInt32(r.bottom) - r.top;
}

// The rectangle moved to the origin, (0, 0, height, width), computed in 32 bits where a
// 16-bit move could wrap; false, with out unchanged, for an empty or inverted rectangle (a
// frame that holds no picture) and for one wider or higher than 32767.
bool RectAtOrigin(const Rect& r, Rect& out);

void SetRect(Rect* r, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
void OffsetRect(Rect* r, SInt16 dh, SInt16 dv);
// Moves every edge inward by dh and dv (outward when negative); a rectangle that becomes
// empty is set to (0, 0, 0, 0).
void InsetRect(Rect* r, SInt16 dh, SInt16 dv);
// The intersection; false and (0, 0, 0, 0) when it is empty.
Boolean SectRect(const Rect* a, const Rect* b, Rect* out);
// The smallest rectangle holding both.
void UnionRect(const Rect* a, const Rect* b, Rect* out);
Boolean PtInRect(Point pt, const Rect* r);
Boolean EqualRect(const Rect* a, const Rect* b);
Boolean EmptyRect(const Rect* r);
// The smallest rectangle holding both points.
void Pt2Rect(Point a, Point b, Rect* out);

void SetPt(Point* pt, SInt16 h, SInt16 v);
void AddPt(Point src, Point* dst);
void SubPt(Point src, Point* dst);
Boolean EqualPt(Point a, Point b);

// Maps a point or a rectangle from srcRect onto dstRect, scaling by the ratio of their
// sizes (integer arithmetic, fractions dropped). An empty srcRect leaves it unchanged.
void MapPt(Point* pt, const Rect* srcRect, const Rect* dstRect);
void MapRect(Rect* r, const Rect* srcRect, const Rect* dstRect);
