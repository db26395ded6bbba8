// A pane that owns a real Qt widget placed over its window's port: the widget follows the
// pane's frame, scrolling, visibility and enabling. Made only for behaviour that must be
// native (buttons, fields, sliders, menus...).
#pragma once

#include "platform/ui/LPane.h"

class QWidget;

class LWidgetPane : public LPane {
public:
    // Makes the widget application first when there is none.
    LWidgetPane();
    explicit LWidgetPane(LStream* stream);
    // The widget is hidden at once and deleted once its own events are done.
    ~LWidgetPane() override;

    QWidget* GetWidget() const { return mWidget; }

    void PutInside(LView* view) override;
    void WindowChanged() override;
    void AdaptToSuperScroll() override;
    void ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) override;
    void PlaceInSuperImageAt(SInt32 h, SInt32 v, Boolean refresh) override;
    void StateChanged() override;

protected:
    // Takes the widget (once, from the subclass's constructor).
    void AdoptWidget(QWidget* widget);
    // Puts the widget over the pane's place in the port, shown when the pane is.
    void PlaceWidget();
    // Whether the widget may move to another window's host (a GL widget may not).
    virtual bool MayMoveWidget() const { return true; }

private:
    QWidget* mWidget = nullptr;
};

// Makes the one QApplication of the process when there is none; false when another kind
// of Qt application object exists.
bool EnsureWidgetApplication();
