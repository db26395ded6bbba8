// Process facts from /proc, POSIX and Qt's application state.
#include "platform/process/Process.h"

#include "platform/Errors.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// Whether the X server gives the keyboard to one of the application's windows. Qt knows
// no focus window for a moment after a menu's keyboard grab ends, while the keyboard is
// still ours: the command chosen in the menu runs in that moment.
bool XInputFocusIsOurs() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return false;
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (reply == nullptr) return false;
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->handle() != nullptr && window->winId() == focus) return true;
    }
    return false;
}

} // namespace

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
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) return false;
    return QGuiApplication::focusWindow() != nullptr || XInputFocusIsOurs();
}

SInt32 GetProcessID() {
    return static_cast<SInt32>(getpid());
}
