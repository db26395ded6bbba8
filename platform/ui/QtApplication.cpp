// Exceptions caught per event.
#include "platform/ui/QtApplication.h"

#include "platform/quickdraw/GuiApplication.h"
#include "platform/ui/LApplication.h"
#include "platform/ui/LWidgetPane.h"
#include "platform/ui/LWindow.h"
#include "platform/ui/WindowHost.h"

#include <QIcon>

#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>

QtApplication::QtApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QtApplication::notify(QObject* receiver, QEvent* event) {
    try {
        // A window that its own event closes stands until the event is done.
        const LWindow::StInUse inUse(WindowHost::WindowOf(receiver));
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportEventException(std::current_exception());
    }
    return false;
}

void ReportEventException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        // Out of memory: the event is dropped, the program goes on.
    } catch (const std::exception& exception) {
        LApplication::ReportError(exception.what());
    } catch (...) {
        LApplication::ReportError("an unknown error stopped an event");
    }
}

bool EnsureWidgetApplication() {
    if (QCoreApplication::instance() == nullptr) {
        // On an X display, tool windows restore positions that a Wayland client may not set.
        if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") != nullptr) {
            setenv("QT_QPA_PLATFORM", "xcb", 0);
        }
        static int argc = 1;
        static char name[] = "vantorel";
        static char* argv[] = {name, nullptr};
        // The icon theme's cache is emptied when the application goes: made first, it is
        // torn down after the application (Qt's dialog buttons fill it).
        (void)QIcon::fromTheme(QString());
        // The GL views share one group of contexts, so item textures and display lists
        // serve the 3D view and the item editor alike.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        AdoptGuiApplication(std::make_unique<QtApplication>(argc, argv));
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}
