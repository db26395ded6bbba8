// Points and rectangles between the coordinate systems of the framework's views (global
// screen, port, a view's local and 32-bit image coordinates), between Rect and SRect32,
// and a pane placed by proportions in its super view's image.
#pragma once

#include "platform/quickdraw/QDTypes.h"

class LPane;
class LView;

class CRectUtil {
public:
    CRectUtil() = delete;

    static SPoint32 GlobalToImagePoint(LView* view, Point global);
    // Through the window whose port is current (unchanged when none is).
    static Rect PortToGlobalRect(Rect rect);
    static Rect PortToGlobalRect(LView* view, Rect rect);
    static Rect GlobalToPortRect(Rect rect);
    static Rect ImageToLocalRect(LView* view, const SRect32& rect);
    static Point ImageToLocalPoint(LView* view, const SPoint32& point);
    static Rect PortToLocalRect(LView* view, Rect rect);
    // Places the pane in its super view's image where part stands within reference,
    // scaled from reference to the image's size.
    static void PutSuperViewImageRect(LPane* pane, Rect reference, Rect part);
    // The super view's image rectangle and the pane's frame in the super view's local
    // coordinates; false without a super view. Either out pointer may be null.
    static Boolean GetSubPaneImagePlase(LPane* pane, Rect* image, Rect* frame);
    static Rect SRect32ToRect(SRect32 rect);
    static SRect32 RectToSRect32(Rect rect);
    // The 1-pixel frame of the rectangle; work is overwritten.
    static void MakeFrameRegion(RgnHandle region, const Rect& rect, RgnHandle work);
};
