// Centring a window over another, on the screen.
#include "platform/ui/WindowPlacement.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/LWindow.h"

#include <algorithm>

namespace {

// The start of a span of the given length centred on [low, high), pulled into [first, last).
SInt32 CentredStart(SInt32 length, SInt32 low, SInt32 high, SInt32 first, SInt32 last) {
    // A span longer than the one it is centred on starts before it: length 300 over 100 to 300
    // gives 100 + (200 - 300) / 2 = 50.
    SInt32 start = low + (high - low - length) / 2;
    // The far end is pulled in first and the near end last, so an oversized span ends up starting
    // at first.
    start = std::min(start, last - length);
    return std::max(start, first);
}

} // namespace

Rect CentredOver(const Rect& window, const Rect& parent, const Rect& screen) {
    const SInt32 width = window.right - window.left;
    const SInt32 height = window.bottom - window.top;
    // With an empty screen rectangle of zeros the clamping would pin every window to 0, so it is
    // then only centred.
    const bool onScreen = screen.right > screen.left && screen.bottom > screen.top;
    const SInt32 left = onScreen ? CentredStart(width, parent.left, parent.right, screen.left, screen.right)
                                 : parent.left + (parent.right - parent.left - width) / 2;
    const SInt32 top = onScreen ? CentredStart(height, parent.top, parent.bottom, screen.top, screen.bottom)
                                : parent.top + (parent.bottom - parent.top - height) / 2;
    return Rect{SInt16(top), SInt16(left), SInt16(top + height), SInt16(left + width)};
}

void PlaceOverFrontWindow(LWindow* window) {
    Rect bounds;
    window->GetGlobalBounds(bounds);
    Rect parent;
    LWindow* front = LWindow::FetchFrontRegularWindow();
    // Centred over itself, a window already in front would not move, so the screen area serves as
    // parent instead.
    if (front != nullptr && front != window) {
        front->GetGlobalBounds(parent);
    } else {
        parent = AvailableScreenArea(bounds);
    }
    window->DoSetBounds(CentredOver(bounds, parent, AvailableScreenArea(parent)));
}
