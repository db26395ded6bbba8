// Screens, mouse, attention and beep through Qt.
#include "platform/ui/Desktop.h"

#include "platform/ui/LWindow.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

Rect AvailableScreenArea(const Rect& globalRect) {
    const QPoint centre((globalRect.left + globalRect.right) / 2, (globalRect.top + globalRect.bottom) / 2);
    QScreen* screen = QGuiApplication::screenAt(centre);
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return Rect{};
    const QRect area = screen->availableGeometry();
    return Rect{SInt16(area.top()), SInt16(area.left()), SInt16(area.bottom() + 1), SInt16(area.right() + 1)};
}

void RequestAttention(LWindow* window) {
    QApplication::alert(window != nullptr ? window->GetHostWidget()->window() : nullptr);
}

void SysBeep(SInt16) {
    // Without an application object (a tool, a test) there is no desktop to beep on.
    if (qGuiApp != nullptr) QApplication::beep();
}
