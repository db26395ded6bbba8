// The input filter over every Qt event of the application.
#include "platform/ui/InputFilter.h"

#include "platform/ui/KeyTranslation.h"
#include "platform/ui/KeyboardLayout.h"
#include "platform/ui/CommandStatus.h"
#include "platform/ui/UKeyboard.h"
#include "platform/ui/UMouseTracking.h"
#include "platform/ui/UScrollWheel.h"
#include "platform/ui/WindowHost.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

// Watches the application's events before their receivers get them and feeds the key map, the
// press tracker and the wheel handler. Keys and mouse events are only noted and then go on to Qt
// as usual; a wheel event is held back when the wheel handler reports it taken. Mouse and wheel
// events count only when the receiver is a port widget, whose coordinates they carry.
class InputFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            SetUpdateCommandStatus(true);
            NoteKey(static_cast<QKeyEvent&>(*event));
            break;
        // Keys let go while another application is active send no release here, so they would stay
        // down in the map.
        case QEvent::ApplicationDeactivate: UKeyboard::ClearKeys(); break;
        case QEvent::KeyboardLayoutChange: KeyboardLayoutChanged(); break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            SetUpdateCommandStatus(true);
            [[fallthrough]];
        case QEvent::MouseMove:
            if (auto* port = dynamic_cast<PortWidget*>(watched)) NoteMouse(*port, static_cast<QMouseEvent&>(*event));
            break;
        case QEvent::Wheel:
            if (auto* port = dynamic_cast<PortWidget*>(watched)) return DeliverWheel(*port, static_cast<QWheelEvent&>(*event));
            break;
        default: break;
        }
        return false;
    }

private:
    // Key events reach the filter once per widget they pass; the map takes them alike.
    static void NoteKey(const QKeyEvent& event) {
        // Qt can report a held key as repeated releases and presses; taking those would make the
        // key seem to go up while it is still down.
        if (event.isAutoRepeat()) return;
        const UInt8 code = MacKeyCodeOfX(event.nativeScanCode());
        if (code == kNoMacKeyCode) return;
        if (event.type() == QEvent::KeyPress) UKeyboard::KeyDown(code);
        else UKeyboard::KeyUp(code);
    }

    // The wheel over a window's port goes to the wheel handler before the widgets.
    static bool DeliverWheel(const PortWidget& port, const QWheelEvent& event) {
        // Point takes the vertical coordinate first: a position of x 30, y 12 becomes {12, 30}.
        const Point where{SInt16(event.position().y()), SInt16(event.position().x())};
        const QPoint angle = event.angleDelta();
        return UScrollWheel::Deliver(port.Window(), where, angle.x(), angle.y(), ModifiersOf(event.modifiers()));
    }

    static void NoteMouse(const PortWidget& port, const QMouseEvent& event) {
        const Point where{SInt16(event.position().y()), SInt16(event.position().x())};
        const UInt16 modifiers = ModifiersOf(event.modifiers());
        switch (event.type()) {
        case QEvent::MouseMove: UMouseTracking::Move(where, modifiers); break;
        case QEvent::MouseButtonRelease:
            // On a release, buttons() no longer includes the button let go. With two buttons down,
            // the first release leaves one set and the press goes on; the second ends it.
            if (event.buttons() == Qt::NoButton) UMouseTracking::Release(where, modifiers);
            break;
        // Both a plain press and the second press of a double click come here, as Qt sends the
        // latter as its own event type instead of a press.
        default:
            if (port.Window() != nullptr) UMouseTracking::Press(port.Window(), where, modifiers);
            break;
        }
    }
};

} // namespace

void InstallInputFilter() {
    static InputFilter* filter = nullptr;
    // The filter needs only the application object, whichever kind of application it is.
    QCoreApplication* application = QCoreApplication::instance();
    // Without an application object nothing is remembered, so a later call can still install the
    // filter.
    if (filter != nullptr || application == nullptr) return;
    filter = new InputFilter;
    // The application owns the filter from here on and deletes it with its other children.
    filter->setParent(application);
    application->installEventFilter(filter);
}
