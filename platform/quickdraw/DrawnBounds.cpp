// The drawn bounds of tracked ports.
#include "platform/quickdraw/DrawnBounds.h"

#include "platform/quickdraw/PortDrawing.h"
#include "platform/quickdraw/RegionAccess.h"

#include <algorithm>
#include <vector>

namespace {

// The tracked ports: few (one per window), so a scan finds a CopyBits destination.
std::vector<OpaqueGrafPtr*>& TrackedPorts() {
    static std::vector<OpaqueGrafPtr*> ports;
    return ports;
}

} // namespace

void TrackPortDrawing(CGrafPtr port, Boolean track) {
    if (port == nullptr || port->tracksDrawing == track) return;
    port->tracksDrawing = track;
    port->drawn = QRect();
    auto& ports = TrackedPorts();
    if (track) ports.push_back(port);
    else ports.erase(std::remove(ports.begin(), ports.end(), port), ports.end());
}

void AddDrawnBounds(CGrafPtr port, const Rect& bounds) {
    if (port == nullptr) return;
    const Rect& image = port->pixMap.bounds;
    NoteDrawn(*port, ToQRect(bounds).translated(image.left, image.top));
}

Boolean TakeDrawnBounds(CGrafPtr port, Rect* bounds) {
    *bounds = Rect{};
    if (port == nullptr || port->drawn.isEmpty()) return false;
    *bounds = FromQRect(port->drawn);
    port->drawn = QRect();
    return true;
}

void NoteDrawn(OpaqueGrafPtr& port, const QRect& local) {
    if (!port.tracksDrawing || local.isEmpty()) return;
    const Rect& bounds = port.pixMap.bounds;
    const QRect image(0, 0, SInt32(bounds.right) - bounds.left, SInt32(bounds.bottom) - bounds.top);
    port.drawn |= local.translated(-bounds.left, -bounds.top).intersected(image);
}

void NoteDrawnInto(const BitMap& destination, const QRect& local) {
    for (OpaqueGrafPtr* port : TrackedPorts()) {
        if (port->pixMap.baseAddr == destination.baseAddr) NoteDrawn(*port, local);
    }
}
