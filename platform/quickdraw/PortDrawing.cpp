// Port state for drawing, and pattern fills.
#include "platform/quickdraw/PortDrawing.h"

#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/RegionAccess.h"

#include <cstring>

namespace {

constexpr SInt32 kPatternSize = 8;
constexpr SInt16 kCopyOpMask = 3; // the copy modes among the boolean ones
constexpr SInt16 kDepth32 = 32;
constexpr SInt32 kBytes32 = 4;

// One value stored into count 32-bit pixels from at.
void FillRow32(char* at, SInt32 count, UInt32 value) {
    for (SInt32 i = 0; i < count; ++i) std::memcpy(at + i * kBytes32, &value, kBytes32);
}

bool Uniform(const Pattern& pattern) {
    for (UInt8 row : pattern.pat)
        if (row != pattern.pat[0] || (row != 0 && row != 0xFF)) return false;
    return true;
}

} // namespace

OpaqueGrafPtr* CurrentGrafPort() {
    GrafPtr port = nullptr;
    GetPort(&port);
    return port;
}

PortColors ColorsOf(const OpaqueGrafPtr& port) {
    return PortColors{port.foreColor, port.backColor, port.opColor};
}

QRegion DrawableArea(const OpaqueGrafPtr& port) {
    return port.clip.intersected(ToQRect(port.portRect));
}

void FillWithPattern(OpaqueGrafPtr& port, const QRegion& area, const Pattern& pattern,
                     SInt16 mode) {
    PixelGrid dst(port.pixMap);
    BitMap patternBits;
    patternBits.baseAddr = const_cast<char*>(reinterpret_cast<const char*>(pattern.pat));
    patternBits.rowBytes = 1;
    patternBits.bounds = Rect{0, 0, kPatternSize, kPatternSize};
    const PixelGrid source(patternBits);
    PixelTransfer transfer(mode, ColorsOf(port), source, dst);
    if (!dst.IsValid() || !transfer.IsSupported()) return;

    const QRegion target =
        area.intersected(DrawableArea(port)).intersected(ToQRect(port.pixMap.bounds));
    NoteDrawn(port, target.boundingRect());
    const Rect& bounds = port.pixMap.bounds;
    const bool constant = Uniform(pattern) && mode < blend && (mode & kCopyOpMask) == srcCopy;
    const UInt32 constantValue = transfer.Apply(pattern.pat[0] != 0 ? 1 : 0, 0);
    for (const QRect& piece : target) {
        for (SInt32 y = piece.top(); y < piece.top() + piece.height(); ++y) {
            const SInt32 row = (y - bounds.top) & (kPatternSize - 1);
            if (constant && dst.Depth() == kDepth32) {
                FillRow32(dst.Row(y) + (piece.left() - bounds.left) * kBytes32, piece.width(), constantValue);
                continue;
            }
            for (SInt32 x = piece.left(); x < piece.left() + piece.width(); ++x) {
                if (constant) {
                    dst.Set(x, y, constantValue);
                    continue;
                }
                const UInt32 bit = source.Get((x - bounds.left) & (kPatternSize - 1), row);
                dst.Set(x, y, transfer.Apply(bit, dst.Get(x, y)));
            }
        }
    }
}
