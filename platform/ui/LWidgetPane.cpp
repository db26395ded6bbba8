// Widget panes.
#include "platform/ui/LWidgetPane.h"

#include "platform/ui/ContentHost.h"
#include "platform/ui/LView.h"

#include <QWidget>

// Keeps an adopted Qt widget lined up with its pane. Each hook that can move, resize, scroll or
// change the state of the pane ends in PlaceWidget, after the base class has updated the frame
// where there is such a step. Until AdoptWidget has run, placement does nothing.
LWidgetPane::LWidgetPane() {
    EnsureWidgetApplication();
}

LWidgetPane::LWidgetPane(LStream* stream) : LPane(stream) {
    EnsureWidgetApplication();
}

LWidgetPane::~LWidgetPane() {
    if (mWidget == nullptr) return;
    // Dropping the widget's connections first keeps hide from calling slots through its signals
    // while the pane is half destroyed.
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
    if (mWidget == nullptr || !PlaceOverPane(mWidget, this, MayMoveWidget())) return;
    // An inactive window's controls still take the click that activates the window.
    mWidget->setEnabled(IsEnabled());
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
