// The host widgets of a window.
#include "platform/ui/WindowHost.h"

#include "platform/quickdraw/DrawnBounds.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/RegionAccess.h"
#include "platform/ui/ContentHost.h"
#include "platform/time/Timer.h"
#include "platform/ui/KeyTranslation.h"
#include "platform/ui/LWindow.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <unordered_map>

// Joins a window to its Qt widgets: input events become calls on the window, and a paint first
// lets the window draw its invalid areas into its port, then copies the port's pixels to the
// screen. Invalidated rectangles collect in a list, merge into regions when read and reach Qt
// through one queued update. A static table leads from top-level widgets back to windows. The
// widgets outlive their WindowHost until Qt deletes them, so its destructor first clears their
// window pointers.
PortWidget::PortWidget(LWindow* window, QWidget* parent) : QWidget(parent), mWindow(window) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
}

// The image wraps the port's own memory, so it must not be used after those pixels are freed or
// moved. Without a window or port it is a null image.
QImage PortWidget::PortImage() const {
    if (mWindow == nullptr || mWindow->GetMacPort() == nullptr) return {};
    PixMapHandle pixels = GetGWorldPixMap(mWindow->GetMacPort());
    Rect bounds;
    GetPixBounds(pixels, &bounds);
    return QImage(reinterpret_cast<const uchar*>(GetPixBaseAddr(pixels)), bounds.right - bounds.left,
                  bounds.bottom - bounds.top, GetPixRowBytes(pixels), QImage::Format_RGB32);
}

void PortWidget::paintEvent(QPaintEvent* event) {
    PaintArea(this, event->region(), QPoint(0, 0));
}

void PortWidget::ShowArea(const QRect& area) {
    repaint(area);
    for (ContentHost* host : findChildren<ContentHost*>()) {
        // For a host at (10, 20) sized 100 by 50 and an area of 50 by 40 from the origin, the
        // overlap is 40 by 20 at (10, 20), repainted as (0, 0) in the host's own coordinates.
        const QRect under = area.intersected(QRect(host->mapTo(this, QPoint(0, 0)), host->size()));
        if (host->isVisible() && !under.isEmpty()) host->repaint(under.translated(-host->mapTo(this, QPoint(0, 0))));
    }
}

namespace {

// The union of many areas, merged pairwise up a tree: each area takes part in a logarithmic
// number of merges instead of one per area merged before it.
QRegion UnionOf(const QRect* areas, std::size_t count) {
    // Ends the recursion; count must be at least 1, since 0 would split into 0 and 0 forever.
    if (count == 1) return QRegion(areas[0]);
    const std::size_t half = count / 2;
    return UnionOf(areas, half).united(UnionOf(areas + half, count - half));
}

} // namespace

void PortWidget::Invalidate(const QRect& area) {
    mGathered.push_back(area);
    if (mAnnouncing) return;
    mAnnouncing = true;
    // Queued on this widget, so the call is dropped if the widget is destroyed first.
    QMetaObject::invokeMethod(this, [this] { AnnounceMerged(); }, Qt::QueuedConnection);
}

QRegion& PortWidget::Invalid() {
    MergeGathered();
    return mInvalid;
}

void PortWidget::MergeGathered() {
    if (mGathered.empty()) return;
    const QRegion gathered = UnionOf(mGathered.data(), mGathered.size());
    mGathered.clear();
    // The two regions empty at different times: this one is handed out by reference through
    // Invalid(), the other is cleared once update() has been told. An early read of Invalid()
    // therefore loses no screen update.
    mInvalid += gathered;
    mUnannounced += gathered;
}

void PortWidget::AnnounceMerged() {
    // Cleared first, so an area arriving from here on queues a new announcement.
    mAnnouncing = false;
    MergeGathered();
    if (mUnannounced.isEmpty()) return;
    update(mUnannounced);
    mUnannounced = QRegion();
}

void PortWidget::PaintArea(QWidget* widget, const QRegion& region, QPoint portOrigin) {
    if (mWindow == nullptr) return;
    mPainting = true;
    mWindow->DrawInvalidAreas();
    // What was drawn beyond this paint's region (under a scroller's host, say) stays to
    // be shown by the next flush.
    Rect drawn;
    if (TakeDrawnBounds(mWindow->GetMacPort(), &drawn)) {
        // With 100 by 100 drawn and only the top 60 rows in this paint, the lower 40 rows go back
        // into the drawn bounds. Both sides must be in port coordinates, hence the translation.
        const QRegion rest = QRegion(ToQRect(drawn)).subtracted(region.translated(portOrigin));
        if (!rest.isEmpty()) AddDrawnBounds(mWindow->GetMacPort(), FromQRect(rest.boundingRect()));
    }
    const QImage image = PortImage();
    QPainter painter(widget);
    // At a high pixel ratio the port is scaled by whole pixels, never smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The source is shifted by portOrigin: a host at (10, 20) fills its own (0, 0) from the port's
    // (10, 20).
    for (const QRect& area : region) painter.drawImage(area, image, area.translated(portOrigin));
    mPainting = false;
}

void PortWidget::mousePressEvent(QMouseEvent* event) {
    if (mWindow == nullptr) return;
    EventRecord record;
    record.what = mouseDown;
    record.when = TickCount();
    // A Point takes the vertical coordinate first.
    record.where = Point{SInt16(event->position().y()), SInt16(event->position().x())};
    record.modifiers = UInt16(ModifiersOf(event->modifiers()) | btnState);
    // The right button is the desktop's control-click (a contextual menu).
    if (event->button() == Qt::RightButton) record.modifiers |= controlKey;
    mWindow->ClickInPort(record);
}

void PortWidget::keyPressEvent(QKeyEvent* event) {
    // An ignored key event is passed on by Qt to the parent widget.
    if (mWindow == nullptr || !mWindow->KeyInPort(MakeKeyEvent(*event))) event->ignore();
}

void PortWidget::resizeEvent(QResizeEvent*) {
    if (mWindow != nullptr) mWindow->ResizeFrameTo(SInt16(width()), SInt16(height()), true);
}

bool ActivationWatcher::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::WindowActivate && mWindow != nullptr) mWindow->HostActivated();
    if (event->type() == QEvent::Resize && mWindow != nullptr) mWindow->GetHost()->FitToTopLevel();
    // The desktop's close button asks the window, which may refuse or delete itself.
    if (event->type() == QEvent::Close && mWindow != nullptr) {
        // Ignoring the event refuses the close, and returning true keeps it from the widget, so
        // only the window decides. If the host is destroyed during the click, deleteLater keeps
        // this watcher alive until the event is done.
        event->ignore();
        mWindow->ClickCloseBox();
        return true;
    }
    return false;
}

namespace {

// Each host's top-level widget and its window.
std::unordered_map<const QWidget*, LWindow*>& HostedWindows() {
    static std::unordered_map<const QWidget*, LWindow*> windows;
    return windows;
}

} // namespace

LWindow* WindowHost::WindowOf(const QObject* object) {
    if (object == nullptr || !object->isWidgetType()) return nullptr;
    // The table holds top-level widgets only, so a nested widget is looked up through window().
    // The isWidgetType test above makes the static_cast valid.
    const auto found = HostedWindows().find(static_cast<const QWidget*>(object)->window());
    return found != HostedWindows().end() ? found->second : nullptr;
}

WindowHost::WindowHost(LWindow* window, Qt::WindowFlags flags, bool withMenuBar)
    : mTopLevel(new QWidget(nullptr, flags)) {
    HostedWindows().emplace(mTopLevel, window);
    if (withMenuBar) mMenuBar = new QMenuBar(mTopLevel);
    mPort = new PortWidget(window, mTopLevel);
    mWatcher = new ActivationWatcher(window, mTopLevel);
    mTopLevel->installEventFilter(mWatcher);
}

WindowHost::~WindowHost() {
    // The table entry and the window pointers go before hide(), so events sent while hiding no
    // longer reach the window. Deleting the top level also deletes its children: menu bar, port
    // and watcher.
    HostedWindows().erase(mTopLevel);
    mPort->Detach();
    mWatcher->Detach();
    mTopLevel->hide();
    mTopLevel->deleteLater();
}

int WindowHost::MenuBarHeight() const {
    return mMenuBar != nullptr ? mMenuBar->sizeHint().height() : 0;
}

void WindowHost::FitToTopLevel() {
    const int menuBar = MenuBarHeight();
    const QSize size = mTopLevel->size();
    if (mMenuBar != nullptr) mMenuBar->setGeometry(0, 0, size.width(), menuBar);
    // A top level 200 high with a 22 high menu bar leaves the port 178; the port is kept at least
    // 1 high when the bar takes everything.
    mPort->setGeometry(0, menuBar, size.width(), std::max(size.height() - menuBar, 1));
}

void WindowHost::SetPortSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) {
    const int menuBar = MenuBarHeight();
    // A port minimum of 100 high under a 22 high bar gives a top-level minimum of 122. The maximum
    // is capped at QWIDGETSIZE_MAX, the largest size Qt accepts.
    mTopLevel->setMinimumSize(minWidth, minHeight + menuBar);
    mTopLevel->setMaximumSize(std::min(maxWidth, QWIDGETSIZE_MAX), std::min(maxHeight + menuBar, QWIDGETSIZE_MAX));
}
