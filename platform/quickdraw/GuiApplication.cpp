// A GUI application object made on first need, and its end.
#include "platform/quickdraw/GuiApplication.h"

#include <QGuiApplication>

namespace {

// A plain pointer, so no exit handler deletes the application.
QGuiApplication* gAdopted = nullptr;

} // namespace

bool EnsureGuiApplication() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "vantorel";
        static char* argv[] = {name, nullptr};
        AdoptGuiApplication(std::make_unique<QGuiApplication>(argc, argv));
    }
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void AdoptGuiApplication(std::unique_ptr<QGuiApplication> application) {
    gAdopted = application.release();
}

void EndGuiApplication() {
    delete gAdopted;
    gAdopted = nullptr;
}
