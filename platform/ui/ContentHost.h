// A scrolling view's own host: a widget over the view's frame that shows the window's port
// beneath it and carries the real widgets of the panes inside the view, so that they clip
// to the view and move with its scrolling as one. Clicks, wheel turns and drops that its
// children leave pass on to the port widget beneath, as Qt hands them to a parent.
// Internal to the framework.
#pragma once

#include "platform/quickdraw/QDTypes.h"

#include <QWidget>

class LPane;
class LView;

class ContentHost : public QWidget {
public:
    ContentHost(LView* view, QWidget* parent);
    // Hides the widget and deletes it once its events are done.
    void Dispose();
    // Moves the widgets it carries, as its view's image scrolls.
    void MoveContent(int dx, int dy);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LView* mView;
};

// The widget a pane's real widget stands on: the own host of the nearest super view that
// scrolls its content, else the window's port widget; null outside a window. portOrigin is
// that widget's top-left corner in port coordinates.
QWidget* HostWidgetOf(const LPane* pane, SPoint32& portOrigin);
// The part of the pane's port frame that its super views leave visible, up to its host
// (which clips the rest itself); false when none.
Boolean RevealedInHost(const LPane* pane, Rect& revealed);
// Puts the widget over the pane's frame on the pane's host, clipped to what the views
// between them leave visible, shown when the pane is. A widget that may not change hosts
// is hidden when its host would change. False when the widget stands on no host.
bool PlaceOverPane(QWidget* widget, const LPane* pane, bool mayMove);
