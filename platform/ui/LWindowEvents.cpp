// A window's port scrolling and the clicks and keys its host passes on.
#include "platform/quickdraw/DrawnBounds.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/Rects.h"
#include "platform/ui/LWindow.h"

#include <cstdlib>
#include <cstring>

namespace {

// Moves the 32-bit pixels of area by (dh, dv) within the port; pixels leaving the area
// are dropped.
void MovePixels(GWorldPtr port, const Rect& area, SInt16 dh, SInt16 dv) {
    PixMapHandle pixels = GetGWorldPixMap(port);
    char* base = GetPixBaseAddr(pixels);
    const SInt32 rowBytes = GetPixRowBytes(pixels);
    constexpr int kPixelBytes = 4;
    const int width = area.right - area.left - std::abs(dh);
    const int height = area.bottom - area.top - std::abs(dv);
    const int fromLeft = dh >= 0 ? area.left : area.left - dh;
    const int toLeft = fromLeft + dh;
    auto copyRow = [&](int row) {
        const int from = dv >= 0 ? area.top + row : area.top - dv + row;
        std::memmove(base + (from + dv) * rowBytes + toLeft * kPixelBytes,
                     base + from * rowBytes + fromLeft * kPixelBytes, size_t(width) * kPixelBytes);
    };
    // Rows moving down are copied bottom up so no source row is overwritten first.
    if (dv > 0) {
        for (int row = height - 1; row >= 0; --row) copyRow(row);
    } else {
        for (int row = 0; row < height; ++row) copyRow(row);
    }
}

} // namespace

void LWindow::ScrollPortArea(const Rect& portArea, SInt16 dh, SInt16 dv) {
    Rect area;
    const Rect port{0, 0, mFrameSize.height, mFrameSize.width};
    if (mPort == nullptr || !SectRect(&portArea, &port, &area)) return;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (std::abs(dh) >= width || std::abs(dv) >= height) {
        DrawPortArea(area);
        return;
    }
    MovePixels(mPort, area, dh, dv);
    // The strips that opened: a column at the side the image left, a row at the top or
    // bottom.
    if (dh != 0) {
        const Rect column = dh > 0 ? Rect{area.top, area.left, area.bottom, SInt16(area.left + dh)}
                                   : Rect{area.top, SInt16(area.right + dh), area.bottom, area.right};
        DrawInPort(column);
    }
    if (dv != 0) {
        const Rect row = dv > 0 ? Rect{area.top, area.left, SInt16(area.top + dv), area.right}
                                : Rect{SInt16(area.bottom + dv), area.left, area.bottom, area.right};
        DrawInPort(row);
    }
    // The moved pixels show with what the pass draws.
    AddDrawnBounds(mPort, area);
}

void LWindow::ClickInPort(const EventRecord& mouseEvent) {
    if (FetchFrontWindow() != this || !IsTarget()) Select();
    SMouseDownEvent event;
    event.wherePort = mouseEvent.where;
    event.macEvent = mouseEvent;
    Click(event);
}

Boolean LWindow::KeyInPort(const EventRecord& keyEvent) {
    LCommander* target = GetTarget();
    if (target == nullptr || !IsOnDuty()) target = this;
    return target->ProcessKeyPress(keyEvent);
}
