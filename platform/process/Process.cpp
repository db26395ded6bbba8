// Process facts from /proc, POSIX and Qt's application state.
#include "platform/process/Process.h"

#include "platform/Errors.h"

#include <QGuiApplication>

#include <filesystem>
#include <system_error>
#include <unistd.h>

OSErr GetApplicationFilePath(std::string& path) {
    std::error_code error;
    path = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error) {
        path.clear();
        return fnfErr;
    }
    return noErr;
}

bool IsApplicationInFront() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
    // Qt leaves the state active when its focused window is destroyed: in front means that
    // one of the application's windows has the keyboard focus as well.
    return QGuiApplication::applicationState() == Qt::ApplicationActive && QGuiApplication::focusWindow() != nullptr;
}

SInt32 GetProcessID() {
    return static_cast<SInt32>(getpid());
}
