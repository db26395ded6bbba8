// Own hosts of scrolling views.
#include "platform/ui/ContentHost.h"

#include "platform/quickdraw/Rects.h"
#include "platform/ui/LView.h"
#include "platform/ui/LWindow.h"
#include "platform/ui/WindowHost.h"

#include <QPaintEvent>

// Keeps the real widgets of panes inside a scrolling view on a widget of the view's own, so that
// one clip and one move serve them together. Placing a pane's widget asks HostWidgetOf for the
// widget to stand on, which may make a ContentHost through ContentHostWidget; that in turn looks
// up the host of its own view, so hosts nest from the outside in. Positions are worked out in port
// coordinates and then taken relative to the host's origin.
ContentHost::ContentHost(LView* view, QWidget* parent) : QWidget(parent), mView(view) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void ContentHost::Dispose() {
    // Deletion waits for the event loop, so a paint may still arrive; with the view cleared it
    // finds no window and draws nothing.
    mView = nullptr;
    hide();
    deleteLater();
}

void ContentHost::MoveContent(int dx, int dy) {
    for (QObject* child : children()) {
        if (auto* widget = qobject_cast<QWidget*>(child)) widget->move(widget->pos() + QPoint(dx, dy));
    }
}

void ContentHost::paintEvent(QPaintEvent* event) {
    LWindow* window = mView != nullptr ? mView->GetWindow() : nullptr;
    if (window == nullptr) return;
    PortWidget* port = window->GetHost()->Port();
    port->PaintArea(this, event->region(), mapTo(port, QPoint(0, 0)));
}

QWidget* HostWidgetOf(const LPane* pane, SPoint32& portOrigin) {
    portOrigin = SPoint32{};
    for (LView* view = pane->GetSuperView(); view != nullptr; view = view->GetSuperView()) {
        if (QWidget* host = view->ContentHostWidget()) {
            portOrigin = view->PortFrameOrigin();
            return host;
        }
    }
    LWindow* window = pane->GetWindow();
    return window != nullptr ? window->GetHostWidget() : nullptr;
}

Boolean RevealedInHost(const LPane* pane, Rect& revealed) {
    if (!pane->CalcPortFrameRect(revealed)) return false;
    // Stops at the first view with its own host, since Qt clips children to their parent widget;
    // the views passed on the way have none, so their frames are cut in here.
    for (const LView* view = pane->GetSuperView(); view != nullptr && !view->HasContentHost();
         view = view->GetSuperView()) {
        Rect viewFrame;
        if (!view->CalcPortFrameRect(viewFrame) || !SectRect(&revealed, &viewFrame, &revealed)) return false;
    }
    return !EmptyRect(&revealed);
}

bool PlaceOverPane(QWidget* widget, const LPane* pane, bool mayMove) {
    SPoint32 origin;
    QWidget* host = HostWidgetOf(pane, origin);
    if (widget->parentWidget() != host) {
        if (!mayMove || host == nullptr) {
            widget->hide();
            return false;
        }
        widget->setParent(host);
        widget->hide();
    }
    const SPoint32 at = pane->PortFrameOrigin();
    SDimension16 size;
    pane->GetFrameSize(size);
    widget->setGeometry(at.h - origin.h, at.v - origin.v, size.width, size.height);
    Rect revealed;
    const bool shows = pane->IsVisible() && RevealedInHost(pane, revealed);
    if (shows) {
        // The mask is in the widget's own coordinates: a frame 80 by 20 at (100, 50), revealed
        // from v 60 to 70 over its full width, gives a rectangle at (0, 10) of 80 by 10.
        const QRect visible(revealed.left - at.h, revealed.top - at.v, revealed.right - revealed.left,
                            revealed.bottom - revealed.top);
        // A mask only where a view between cuts the widget: masks cost each paint.
        if (visible == widget->rect()) widget->clearMask();
        else widget->setMask(QRegion(visible));
    }
    widget->setVisible(shows);
    return true;
}

// --- Views as hosts ---------------------------------------------------------------------

Boolean LView::ScrollsContent() const {
    return mImageSize.width > mFrameSize.width || mImageSize.height > mFrameSize.height ||
           mScrollPosition.h != 0 || mScrollPosition.v != 0;
}

QWidget* LView::ContentHostWidget() {
    if (mContentHost != nullptr) return mContentHost;
    // The window's root view is shown by the port widget itself.
    if (GetSuperView() == nullptr || !ScrollsContent() || GetWindow() == nullptr) return nullptr;
    SPoint32 origin;
    QWidget* parent = HostWidgetOf(this, origin);
    if (parent == nullptr) return nullptr;
    mContentHost = new ContentHost(this, parent);
    // Needs mContentHost set first; the host lookup there starts at the super view, so it does not
    // come back here for this view.
    PlaceContentHost();
    return mContentHost;
}

void LView::PlaceContentHost() {
    PlaceOverPane(mContentHost, this, true);
}
