// Widget panes.
#include "platform/ui/LWidgetPane.h"

#include "platform/ui/LView.h"
#include "platform/ui/LWindow.h"

#include <QWidget>

LWidgetPane::LWidgetPane() {
    EnsureWidgetApplication();
}

LWidgetPane::LWidgetPane(LStream* stream) : LPane(stream) {
    EnsureWidgetApplication();
}

LWidgetPane::~LWidgetPane() {
    if (mWidget == nullptr) return;
    mWidget->disconnect();
    mWidget->hide();
    mWidget->deleteLater();
}

void LWidgetPane::AdoptWidget(QWidget* widget) {
    mWidget = widget;
    mWidget->hide();
}

void LWidgetPane::PutInside(LView* view) {
    LPane::PutInside(view);
    if (view != nullptr) view->NoteWidgetInside();
}

void LWidgetPane::PlaceWidget() {
    if (mWidget == nullptr) return;
    LWindow* window = GetWindow();
    QWidget* host = window != nullptr ? window->GetHostWidget() : nullptr;
    if (mWidget->parentWidget() != host) {
        if (!MayMoveWidget()) {
            mWidget->hide();
            return;
        }
        mWidget->setParent(host);
        mWidget->hide();
    }
    if (host == nullptr) return;
    const SPoint32 at = PortFrameOrigin();
    mWidget->setGeometry(at.h, at.v, mFrameSize.width, mFrameSize.height);
    Rect revealed;
    const bool shows = IsVisible() && CalcRevealedRect(revealed);
    if (shows) {
        // Clipped to what the super views leave visible, as a pane drawing would be.
        mWidget->setMask(QRegion(revealed.left - at.h, revealed.top - at.v, revealed.right - revealed.left,
                                 revealed.bottom - revealed.top));
    }
    mWidget->setEnabled(IsEnabled() && IsActive());
    mWidget->setVisible(shows);
}

void LWidgetPane::WindowChanged() {
    PlaceWidget();
}

void LWidgetPane::AdaptToSuperScroll() {
    PlaceWidget();
}

void LWidgetPane::ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) {
    LPane::ResizeFrameTo(width, height, refresh);
    PlaceWidget();
}

void LWidgetPane::PlaceInSuperImageAt(SInt32 h, SInt32 v, Boolean refresh) {
    LPane::PlaceInSuperImageAt(h, v, refresh);
    PlaceWidget();
}

void LWidgetPane::StateChanged() {
    PlaceWidget();
}
