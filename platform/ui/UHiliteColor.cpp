// The highlight colour from Qt's palette.
#include "platform/ui/UHiliteColor.h"

#include <QApplication>
#include <QPalette>

namespace {

// Widens each 8-bit channel of the palette's active highlight colour to a 16-bit component,
// covering the full range: 255 * 257 = 65535, 128 * 257 = 32896.
constexpr UInt16 kByteToComponent = 257;

} // namespace

OSStatus GetDragHiliteColor(LWindow*, RGBColor* color) {
    if (color == nullptr) return paramErr;
    const QColor hilite = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    *color = RGBColor{UInt16(hilite.red() * kByteToComponent), UInt16(hilite.green() * kByteToComponent),
                      UInt16(hilite.blue() * kByteToComponent)};
    return noErr;
}
