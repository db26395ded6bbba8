// A GUI application object made on first need.
#include "platform/quickdraw/GuiApplication.h"

#include <QGuiApplication>

bool EnsureGuiApplication() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "vantorel";
        static char* argv[] = {name, nullptr};
        // Never destroyed: destroyed by the exit handlers it crashes once Qt Network (which
        // Qt Multimedia brings) is loaded, and the process ends anyway.
        static QGuiApplication* application = new QGuiApplication(argc, argv);
        (void)application;
    }
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
