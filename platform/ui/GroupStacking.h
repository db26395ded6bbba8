// Floating windows above every window of the program under an X11 window manager.
#pragma once

class QWidget;

// Marks a shown top-level widget as transient for the program's whole window group: its
// WM_TRANSIENT_FOR names the root window, which window managers read as "above every
// window of its group". Qt names its own hidden leader window there instead, which a
// window manager does not read as the group, so a click on a document window raised that
// window over the tool windows. Does nothing off X11 or before the widget has a window.
void KeepAboveWindowGroup(QWidget* topLevel);
