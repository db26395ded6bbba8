// The host widgets of a window.
#include "platform/ui/WindowHost.h"

#include "platform/quickdraw/GWorlds.h"
#include "platform/time/Timer.h"
#include "platform/ui/KeyTranslation.h"
#include "platform/ui/LWindow.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

PortWidget::PortWidget(LWindow* window, QWidget* parent) : QWidget(parent), mWindow(window) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

QImage PortWidget::PortImage() const {
    if (mWindow == nullptr || mWindow->GetMacPort() == nullptr) return {};
    PixMapHandle pixels = GetGWorldPixMap(mWindow->GetMacPort());
    Rect bounds;
    GetPixBounds(pixels, &bounds);
    return QImage(reinterpret_cast<const uchar*>(GetPixBaseAddr(pixels)), bounds.right - bounds.left,
                  bounds.bottom - bounds.top, GetPixRowBytes(pixels), QImage::Format_RGB32);
}

void PortWidget::paintEvent(QPaintEvent* event) {
    if (mWindow == nullptr) return;
    mWindow->UpdatePort();
    const QImage image = PortImage();
    QPainter painter(this);
    // At a high pixel ratio the port is scaled by whole pixels, never smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const QRect& area : event->region()) painter.drawImage(area, image, area);
}

void PortWidget::mousePressEvent(QMouseEvent* event) {
    if (mWindow == nullptr) return;
    EventRecord record;
    record.what = mouseDown;
    record.when = TickCount();
    record.where = Point{SInt16(event->position().y()), SInt16(event->position().x())};
    record.modifiers = UInt16(ModifiersOf(event->modifiers()) | btnState);
    mWindow->ClickInPort(record);
}

void PortWidget::keyPressEvent(QKeyEvent* event) {
    if (mWindow == nullptr || !mWindow->KeyInPort(MakeKeyEvent(*event))) event->ignore();
}

void PortWidget::resizeEvent(QResizeEvent*) {
    if (mWindow != nullptr) mWindow->ResizeFrameTo(SInt16(width()), SInt16(height()), true);
}

bool ActivationWatcher::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::WindowActivate && mWindow != nullptr) mWindow->HostActivated();
    // The desktop's close button asks the window, which may refuse or delete itself.
    if (event->type() == QEvent::Close && mWindow != nullptr) {
        event->ignore();
        mWindow->AttemptClose();
        return true;
    }
    return false;
}

WindowHost::WindowHost(LWindow* window, Qt::WindowFlags flags, bool withMenuBar)
    : mTopLevel(new QWidget(nullptr, flags)) {
    if (withMenuBar) mMenuBar = new QMenuBar(mTopLevel);
    mPort = new PortWidget(window, mTopLevel);
    mWatcher = new ActivationWatcher(window, mTopLevel);
    mTopLevel->installEventFilter(mWatcher);
}

WindowHost::~WindowHost() {
    mPort->Detach();
    mWatcher->Detach();
    mTopLevel->hide();
    mTopLevel->deleteLater();
}

int WindowHost::MenuBarHeight() const {
    return mMenuBar != nullptr ? mMenuBar->sizeHint().height() : 0;
}
