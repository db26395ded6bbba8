// Exceptions caught per event.
#include "platform/ui/QtApplication.h"

#include "platform/ui/LApplication.h"
#include "platform/ui/LWidgetPane.h"

#include <new>
#include <stdexcept>

QtApplication::QtApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QtApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        // Out of memory: the event is dropped, the program goes on.
    } catch (const std::exception& error) {
        LApplication::ReportError(error.what());
    } catch (...) {
        LApplication::ReportError("an unknown error stopped an event");
    }
    return false;
}

bool EnsureWidgetApplication() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "vantorel";
        static char* argv[] = {name, nullptr};
        static QtApplication application(argc, argv);
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}
