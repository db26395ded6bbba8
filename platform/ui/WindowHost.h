// The Qt side of a window: a top-level widget with an optional menu bar above a port
// widget that shows the window's port image, keeps its invalid area and passes mouse, key
// and drag events to the window. Internal to the framework.
#pragma once

#include "platform/quickdraw/QDTypes.h"

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <vector>

class LWindow;
class QMenuBar;

class PortWidget : public QWidget {
public:
    PortWidget(LWindow* window, QWidget* parent);
    void Detach() { mWindow = nullptr; }
    LWindow* Window() const { return mWindow; }
    // The port's pixels as an image (shared, not copied).
    QImage PortImage() const;
    Boolean IsPainting() const { return mPainting; }
    // Paints the port's area (region in widget coordinates, portOrigin its top-left
    // corner in the port) onto this widget or a host above it, drawing what is invalid
    // first.
    void PaintArea(QWidget* widget, const QRegion& region, QPoint portOrigin);
    // Shows the port's area on the screen now, also under the scrollers' own hosts (a
    // widget's repaint leaves its opaque children as they were).
    void ShowArea(const QRect& area);
    // Adds an area to the window's invalid area. Areas are gathered and merged at once
    // when the invalid area is next read, and the screen is told of them once per turn of
    // the event loop: a train step invalidates a thousand small areas, and merging each
    // into a region on its own costs what the region already holds.
    void Invalidate(const QRect& area);
    // The invalid area, with every gathered area merged in.
    QRegion& Invalid();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Drags go to the window's drop areas (WindowHostDrops.cpp).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Merges the gathered areas into the invalid area and the area the screen has yet to
    // be told of.
    void MergeGathered();
    // Tells the screen of the merged areas (queued once per turn of the event loop).
    void AnnounceMerged();

    LWindow* mWindow;
    bool mPainting = false;
    QRegion mInvalid;
    std::vector<QRect> mGathered;
    QRegion mUnannounced;
    bool mAnnouncing = false;
};

// Tells the window when the desktop activates its top-level widget (a click, the keyboard)
// and when the desktop asks it to close, and lays out the menu bar and the port again when
// the desktop resizes it (the user's drag, maximising).
class ActivationWatcher : public QObject {
public:
    ActivationWatcher(LWindow* window, QObject* parent) : QObject(parent), mWindow(window) {}
    void Detach() { mWindow = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LWindow* mWindow;
};

class WindowHost {
public:
    WindowHost(LWindow* window, Qt::WindowFlags flags, bool withMenuBar);
    // Hides the widgets and deletes them once their events are done.
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    QWidget* TopLevel() const { return mTopLevel; }
    PortWidget* Port() const { return mPort; }
    QMenuBar* MenuBar() const { return mMenuBar; }
    int MenuBarHeight() const;
    // Places the menu bar across the top-level widget and the port below it, filling the
    // rest; the port's resize passes the new size on to the window's panes.
    void FitToTopLevel();
    // The top-level widget's size limits for the port's (the menu bar added).
    void SetPortSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight);

    QRegion& Invalid() { return mPort->Invalid(); }

    // The window whose host holds the object (a widget of its top level), else null.
    static LWindow* WindowOf(const QObject* object);

private:
    QWidget* mTopLevel;
    QMenuBar* mMenuBar = nullptr;
    PortWidget* mPort;
    ActivationWatcher* mWatcher;
};
