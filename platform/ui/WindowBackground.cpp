// A window's background colour, from its widget's palette.
#include "platform/ui/WindowBackground.h"

#include "platform/ui/LWindow.h"

#include <QPalette>
#include <QWidget>

namespace {

// An 8-bit channel widened to QuickDraw's 16 bits.
constexpr UInt16 kByteToChannel = 0x101;
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

} // namespace

RGBColor WindowBackgroundColor(const LWindow* window) {
    const QWidget* widget = window != nullptr ? window->GetHostWidget() : nullptr;
    if (widget == nullptr) return kWhite;
    const QColor colour = widget->palette().color(QPalette::Window);
    return RGBColor{UInt16(colour.red() * kByteToChannel), UInt16(colour.green() * kByteToChannel),
                    UInt16(colour.blue() * kByteToChannel)};
}
