// Coordinate conversions of views.
#include "util/ui/CRectUtil.h"

#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/Regions.h"
#include "platform/ui/LWindow.h"
#include "util/image/CGWorldUtil.h"

namespace {

// Converts points and rectangles between global, port, local and image coordinates, and places
// panes by proportion within their superview's image. Rectangles are converted through their top
// left and bottom right corners. Conversions to or from global coordinates need a window, which
// comes from the view passed in or, without one, from a search for the window that owns the
// current port. When none is found the coordinates come back unchanged.
LWindow* WindowOfCurrentPort() {
    CGrafPtr port = nullptr;
    GetGWorld(&port, nullptr);
    for (LWindow* window : LWindow::GetWindowList()) {
        if (port != nullptr && window->GetMacPort() == port) return window;
    }
    return nullptr;
}

template <class Convert> Rect ConvertCorners(Rect rect, Convert convert) {
    // A Point lists v before h, the reverse of SPoint32, so the order matters wherever one is
    // built from the other.
    Point topLeft{rect.top, rect.left};
    Point bottomRight{rect.bottom, rect.right};
    convert(topLeft);
    convert(bottomRight);
    return Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

Rect PortToGlobalIn(const LWindow* window, Rect rect) {
    if (window == nullptr) return rect;
    return ConvertCorners(rect, [window](Point& point) { window->PortToGlobalPoint(point); });
}

} // namespace

SPoint32 CRectUtil::GlobalToImagePoint(LView* view, Point global) {
    // Image coordinates are reached by way of the port; for a view without a window, global is
    // taken as a port point already.
    if (LWindow* window = view->GetWindow()) window->GlobalToPortPoint(global);
    SPoint32 image;
    view->PortToImagePoint(SPoint32{global.h, global.v}, image);
    return image;
}

// The result depends on which port is current at the call; the form that takes a view does not.
Rect CRectUtil::PortToGlobalRect(Rect rect) {
    return PortToGlobalIn(WindowOfCurrentPort(), rect);
}

Rect CRectUtil::PortToGlobalRect(LView* view, Rect rect) {
    return PortToGlobalIn(view != nullptr ? view->GetWindow() : nullptr, rect);
}

Rect CRectUtil::GlobalToPortRect(Rect rect) {
    const LWindow* window = WindowOfCurrentPort();
    if (window == nullptr) return rect;
    return ConvertCorners(rect, [window](Point& point) { window->GlobalToPortPoint(point); });
}

Point CRectUtil::ImageToLocalPoint(LView* view, const SPoint32& point) {
    SPoint32 port;
    view->ImageToPortPoint(point, port);
    // Narrowing to 16 bits waits until the point is in port coordinates, as image coordinates can
    // be larger than a Point can hold.
    Point local{SInt16(port.v), SInt16(port.h)};
    view->PortToLocalPoint(local);
    return local;
}

Rect CRectUtil::ImageToLocalRect(LView* view, const SRect32& rect) {
    const Point topLeft = ImageToLocalPoint(view, SPoint32{rect.left, rect.top});
    const Point bottomRight = ImageToLocalPoint(view, SPoint32{rect.right, rect.bottom});
    return Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

Rect CRectUtil::PortToLocalRect(LView* view, Rect rect) {
    return ConvertCorners(rect, [view](Point& point) { view->PortToLocalPoint(point); });
}

void CRectUtil::PutSuperViewImageRect(LPane* pane, Rect reference, Rect part) {
    if (pane == nullptr || pane->GetSuperView() == nullptr) return;
    SDimension32 image;
    pane->GetSuperView()->GetImageSize(image);
    const Rect whole{0, 0, SInt16(image.height), SInt16(image.width)};
    // Part keeps its proportions within reference. With a reference 100 wide, a part from 25 to 75
    // and an image 400 wide, the pane gets left 100 and width 200.
    MapRect(&part, &reference, &whole);
    pane->ResizeFrameTo(SInt16(part.right - part.left), SInt16(part.bottom - part.top), false);
    pane->PlaceInSuperImageAt(part.left, part.top, false);
}

// Either output may be null when it is not wanted. Without a superview the result is false and
// neither is written.
Boolean CRectUtil::GetSubPaneImagePlase(LPane* pane, Rect* image, Rect* frame) {
    LView* super = pane != nullptr ? pane->GetSuperView() : nullptr;
    if (super == nullptr) return false;
    if (image != nullptr) {
        SDimension32 size;
        super->GetImageSize(size);
        *image = Rect{0, 0, SInt16(size.height), SInt16(size.width)};
    }
    if (frame != nullptr) {
        Rect port;
        pane->CalcPortFrameRect(port);
        *frame = PortToLocalRect(super, port);
    }
    return true;
}

Rect CRectUtil::SRect32ToRect(SRect32 rect) {
    return CGWorldUtil::SRect322Rect(rect);
}

SRect32 CRectUtil::RectToSRect32(Rect rect) {
    return CGWorldUtil::Rect2SRect32(rect);
}

// Leaves in region an outline one pixel thick along the inside of rect: a 10 by 10 rectangle loses
// its inner 8 by 8. The caller supplies both handles, and they must differ, because work is
// overwritten with the inner part. A rectangle at most 2 pixels wide or high has no inner part and
// stays whole.
void CRectUtil::MakeFrameRegion(RgnHandle region, const Rect& rect, RgnHandle work) {
    RectRgn(region, &rect);
    Rect inner = rect;
    InsetRect(&inner, 1, 1);
    RectRgn(work, &inner);
    DiffRgn(region, work, region);
}
