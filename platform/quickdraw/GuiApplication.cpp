// A GUI application object made on first need.
#include "platform/quickdraw/GuiApplication.h"

#include <QGuiApplication>

bool EnsureGuiApplication() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "vantorel";
        static char* argv[] = {name, nullptr};
        static QGuiApplication application(argc, argv);
    }
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
