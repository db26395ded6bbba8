// Rectangles, regions, lines and pixels drawn into the current port.
#include "platform/quickdraw/Drawing.h"

#include "platform/quickdraw/PixelGrid.h"
#include "platform/quickdraw/PortDrawing.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/RegionAccess.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr Pattern kWhitePattern{};

QRegion RectArea(const Rect* r) {
    return r == nullptr || EmptyRect(r) ? QRegion() : QRegion(ToQRect(*r));
}

void Fill(const QRegion& area, const Pattern& pattern, SInt16 mode) {
    if (OpaqueGrafPtr* port = CurrentGrafPort(); port != nullptr)
        FillWithPattern(*port, area, pattern, mode);
}

void Paint(const QRegion& area) {
    if (OpaqueGrafPtr* port = CurrentGrafPort(); port != nullptr)
        FillWithPattern(*port, area, port->pen.pnPat, port->pen.pnMode);
}

void Erase(const QRegion& area) {
    Fill(area, kWhitePattern, patCopy);
}
void Invert(const QRegion& area) {
    Fill(area, kBlackPattern, patXor);
}

bool PenDraws(const PenState& pen) {
    return pen.pnSize.h > 0 && pen.pnSize.v > 0;
}

// The pen's rectangle at every point from a to b (Bresenham), as one region.
QRegion LineArea(Point a, Point b, Point penSize) {
    // A horizontal or vertical line is the one rectangle its pen positions make up.
    if (a.h == b.h || a.v == b.v) {
        const SInt32 left = std::min(a.h, b.h);
        const SInt32 top = std::min(a.v, b.v);
        return QRegion(left, top, std::abs(b.h - a.h) + penSize.h, std::abs(b.v - a.v) + penSize.v);
    }
    QRegion area;
    SInt32 h = a.h;
    SInt32 v = a.v;
    const SInt32 dh = std::abs(b.h - a.h);
    const SInt32 dv = -std::abs(b.v - a.v);
    const SInt32 stepH = a.h < b.h ? 1 : -1;
    const SInt32 stepV = a.v < b.v ? 1 : -1;
    SInt32 error = dh + dv;
    for (;;) {
        area += QRect(h, v, penSize.h, penSize.v);
        if (h == b.h && v == b.v) break;
        const SInt32 twice = 2 * error;
        if (twice >= dv) {
            error += dv;
            h += stepH;
        }
        if (twice <= dh) {
            error += dh;
            v += stepV;
        }
    }
    return area;
}

} // namespace

void EraseRect(const Rect* r) {
    Erase(RectArea(r));
}
void PaintRect(const Rect* r) {
    Paint(RectArea(r));
}

void FillRect(const Rect* r, const Pattern* pat) {
    if (pat != nullptr) Fill(RectArea(r), *pat, patCopy);
}

void InvertRect(const Rect* r) {
    Invert(RectArea(r));
}

void FrameRect(const Rect* r) {
    const OpaqueGrafPtr* port = CurrentGrafPort();
    if (port == nullptr || r == nullptr || !PenDraws(port->pen)) return;
    Rect inner = *r;
    InsetRect(&inner, port->pen.pnSize.h, port->pen.pnSize.v);
    Paint(RectArea(r).subtracted(RectArea(&inner)));
}

namespace {

QRegion OvalArea(const Rect* r) {
    return r == nullptr || EmptyRect(r) ? QRegion() : QRegion(ToQRect(*r), QRegion::Ellipse);
}

} // namespace

void PaintOval(const Rect* r) {
    Paint(OvalArea(r));
}

void FrameOval(const Rect* r) {
    const OpaqueGrafPtr* port = CurrentGrafPort();
    if (port == nullptr || r == nullptr || !PenDraws(port->pen)) return;
    Rect inner = *r;
    InsetRect(&inner, port->pen.pnSize.h, port->pen.pnSize.v);
    Paint(OvalArea(r).subtracted(OvalArea(&inner)));
}

void EraseRgn(RgnHandle rgn) {
    if (rgn != nullptr) Erase(rgn->region);
}

void PaintRgn(RgnHandle rgn) {
    if (rgn != nullptr) Paint(rgn->region);
}

void FillRgn(RgnHandle rgn, const Pattern* pat) {
    if (rgn != nullptr && pat != nullptr) Fill(rgn->region, *pat, patCopy);
}

void InvertRgn(RgnHandle rgn) {
    if (rgn != nullptr) Invert(rgn->region);
}

void LineTo(SInt16 h, SInt16 v) {
    OpaqueGrafPtr* port = CurrentGrafPort();
    if (port == nullptr) return;
    const Point end{v, h};
    if (PenDraws(port->pen)) Paint(LineArea(port->pen.pnLoc, end, port->pen.pnSize));
    port->pen.pnLoc = end;
}

void Line(SInt16 dh, SInt16 dv) {
    Point pen;
    GetPen(&pen);
    LineTo(SInt16(pen.h + dh), SInt16(pen.v + dv));
}

void GetCPixel(SInt16 h, SInt16 v, RGBColor* color) {
    *color = RGBColor{};
    const OpaqueGrafPtr* port = CurrentGrafPort();
    if (port == nullptr) return;
    const PixelGrid grid(port->pixMap);
    if (grid.IsValid() && PtInRect(Point{v, h}, &port->pixMap.bounds))
        *color = grid.ToRGB(grid.Get(h, v));
}

void SetCPixel(SInt16 h, SInt16 v, const RGBColor* color) {
    OpaqueGrafPtr* port = CurrentGrafPort();
    if (port == nullptr || color == nullptr) return;
    PixelGrid grid(port->pixMap);
    if (grid.IsValid() && PtInRect(Point{v, h}, &port->pixMap.bounds) &&
        DrawableArea(*port).contains(QPoint(h, v))) {
        grid.Set(h, v, grid.FromRGB(*color));
        NoteDrawn(*port, QRect(h, v, 1, 1));
    }
}
