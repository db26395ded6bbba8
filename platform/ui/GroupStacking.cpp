// Floating windows above every window of the program under an X11 window manager.
#include "platform/ui/GroupStacking.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

// Sets the window property over the X connection Qt already holds, using the root of the first
// screen and replacing whatever value was there.
void KeepAboveWindowGroup(QWidget* topLevel) {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    // The created state is tested before winId is called, because winId would itself create a
    // native window for a widget without one.
    if (connection == nullptr || topLevel == nullptr || !topLevel->testAttribute(Qt::WA_WState_Created)) return;
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (screens.rem == 0) return;
    const xcb_window_t root = screens.data->root;
    const auto window = static_cast<xcb_window_t>(topLevel->winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32,
                        1, &root);
    // Xcb buffers requests; the flush sends this one now.
    xcb_flush(connection);
}
