// QuickDraw's rectangle and point arithmetic.
#include "platform/quickdraw/Rects.h"

#include <algorithm>
#include <cstdint>

namespace {

SInt16 MapCoordinate(SInt16 value, SInt16 srcStart, SInt16 srcEnd, SInt16 dstStart, SInt16 dstEnd) {
    const SInt32 srcSize = SInt32(srcEnd) - srcStart;
    if (srcSize == 0) return value;
    return SInt16((SInt32(value) - srcStart) * (SInt32(dstEnd) - dstStart) / srcSize + dstStart);
}

} // namespace

bool RectAtOrigin(const Rect& r, Rect& out) {
    const SInt32 width = RectWidth(r);
    const SInt32 height = RectHeight(r);
    constexpr SInt32 kMaxSide = INT16_MAX;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    out = Rect{0, 0, SInt16(height), SInt16(width)};
    return true;
}

void SetRect(Rect* r, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
    *r = Rect{top, left, bottom, right};
}

void OffsetRect(Rect* r, SInt16 dh, SInt16 dv) {
    r->left = SInt16(r->left + dh);
    r->right = SInt16(r->right + dh);
    r->top = SInt16(r->top + dv);
    r->bottom = SInt16(r->bottom + dv);
}

void InsetRect(Rect* r, SInt16 dh, SInt16 dv) {
    r->left = SInt16(r->left + dh);
    r->right = SInt16(r->right - dh);
    r->top = SInt16(r->top + dv);
    r->bottom = SInt16(r->bottom - dv);
    if (EmptyRect(r)) *r = Rect{};
}

Boolean SectRect(const Rect* a, const Rect* b, Rect* out) {
    const Rect section{std::max(a->top, b->top), std::max(a->left, b->left),
                       std::min(a->bottom, b->bottom), std::min(a->right, b->right)};
    *out = EmptyRect(&section) ? Rect{} : section;
    return !EmptyRect(out);
}

void UnionRect(const Rect* a, const Rect* b, Rect* out) {
    *out = Rect{std::min(a->top, b->top), std::min(a->left, b->left),
                std::max(a->bottom, b->bottom), std::max(a->right, b->right)};
}

Boolean PtInRect(Point pt, const Rect* r) {
    return pt.h >= r->left && pt.h < r->right && pt.v >= r->top && pt.v < r->bottom;
}

Boolean EqualRect(const Rect* a, const Rect* b) {
    return a->top == b->top && a->left == b->left && a->bottom == b->bottom && a->right == b->right;
}

Boolean EmptyRect(const Rect* r) {
    return r->bottom <= r->top || r->right <= r->left;
}

void Pt2Rect(Point a, Point b, Rect* out) {
    *out = Rect{std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v), std::max(a.h, b.h)};
}

void SetPt(Point* pt, SInt16 h, SInt16 v) {
    *pt = Point{v, h};
}

void AddPt(Point src, Point* dst) {
    dst->h = SInt16(dst->h + src.h);
    dst->v = SInt16(dst->v + src.v);
}

void SubPt(Point src, Point* dst) {
    dst->h = SInt16(dst->h - src.h);
    dst->v = SInt16(dst->v - src.v);
}

Boolean EqualPt(Point a, Point b) {
    return a.h == b.h && a.v == b.v;
}

void MapPt(Point* pt, const Rect* srcRect, const Rect* dstRect) {
    pt->h = MapCoordinate(pt->h, srcRect->left, srcRect->right, dstRect->left, dstRect->right);
    pt->v = MapCoordinate(pt->v, srcRect->top, srcRect->bottom, dstRect->top, dstRect->bottom);
}

void MapRect(Rect* r, const Rect* srcRect, const Rect* dstRect) {
    Point topLeft{r->top, r->left};
    Point bottomRight{r->bottom, r->right};
    MapPt(&topLeft, srcRect, dstRect);
    MapPt(&bottomRight, srcRect, dstRect);
    *r = Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}
