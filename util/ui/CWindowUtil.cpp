// Button searches, front window and placement.
#include "util/ui/CWindowUtil.h"

#include "platform/quickdraw/Rects.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/PushButtonSearch.h"

namespace {

// Room kept above a window for its title bar.
constexpr SInt16 kTitleBarSpace = 20;

} // namespace

LPushButton* CWindowUtil::FindDefaultLPushButton(LView* view) {
    return FindDefaultPushButton(view);
}

LPushButton* CWindowUtil::FindCancelLPushButton(LView* view) {
    return FindCancelPushButton(view);
}

LWindow* CWindowUtil::FindParentLWindow(LView* view) {
    for (LView* super = view != nullptr ? view->GetSuperView() : nullptr; super != nullptr;
         super = super->GetSuperView()) {
        if (auto* window = dynamic_cast<LWindow*>(super)) return window;
    }
    return nullptr;
}

LWindow* CWindowUtil::FindFrontLWindow() {
    return LWindow::FetchFrontWindow();
}

void CWindowUtil::UpdateFrontWindow() {
    if (LWindow* window = FindFrontLWindow()) window->UpdatePort();
}

void CWindowUtil::DoSetBounds(LWindow* window, const Rect& wanted) {
    if (window == nullptr || EmptyRect(&wanted)) return;
    Rect r = wanted;
    Rect minMax;
    // The rectangle carries four sizes, not edges: left and top are the minimum width and height,
    // right and bottom the maximum.
    window->GetMinMaxSize(minMax);
    // Sizes change at the right and bottom only: with a minimum width of 300, a span of 100 to 250
    // becomes 100 to 400.
    if (r.right - r.left < minMax.left) r.right = SInt16(r.left + minMax.left);
    if (r.bottom - r.top < minMax.top) r.bottom = SInt16(r.top + minMax.top);
    if (r.right - r.left > minMax.right) r.right = SInt16(r.left + minMax.right);
    if (r.bottom - r.top > minMax.bottom) r.bottom = SInt16(r.top + minMax.bottom);
    // Looked up after the sizing, since the area is chosen by the final rectangle.
    const Rect screen = AvailableScreenArea(r);
    if (!EmptyRect(&screen)) {
        if (r.right > screen.right) OffsetRect(&r, SInt16(screen.right - r.right), 0);
        if (r.top > screen.bottom) OffsetRect(&r, 0, SInt16(screen.bottom - r.bottom));
        // Left and top are corrected last, so they win when the window is too large. On a screen
        // from 0 to 1000, a window from 100 to 1300 first moves to -200, then back to 0.
        if (r.left < screen.left) OffsetRect(&r, SInt16(screen.left - r.left), 0);
        if (r.top < screen.top + kTitleBarSpace) OffsetRect(&r, 0, SInt16(screen.top + kTitleBarSpace - r.top));
    }
    window->DoSetBounds(r);
}

void CWindowUtil::doZoomRectAnimation(LWindow*, Rect, Rect) {}

void CenterWindow(LWindow* window, SInt16 verticalOffset) {
    if (window == nullptr) return;
    Rect bounds;
    window->GetGlobalBounds(bounds);
    const Rect screen = AvailableScreenArea(bounds);
    const SInt16 width = SInt16(bounds.right - bounds.left);
    const SInt16 height = SInt16(bounds.bottom - bounds.top);
    // Half the spare room goes on each side: a 400 wide window in an area from 0 to 1000 starts at
    // 300. The result is not limited to the screen.
    window->MoveWindowTo(SInt16(screen.left + (screen.right - screen.left - width) / 2),
                         SInt16(screen.top + verticalOffset + (screen.bottom - screen.top - height) / 2));
    window->Select();
}
