// Drag tasks: flavors, outline, the desktop's drag and scrolling toward the pointer.
#include "platform/ui/LDragTask.h"

#include "platform/Errors.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/RegionAccess.h"
#include "platform/quickdraw/Regions.h"
#include "platform/quickdraw/Rects.h"
#include "platform/ui/DragMime.h"
#include "platform/ui/DragRunner.h"
#include "platform/ui/LWindow.h"
#include "platform/ui/UMouseTracking.h"

#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace {

// Runs a drag from a mouse-down to the drop and scrolls a view meanwhile. DoDrag lets the
// AddFlavors and MakeDragRegion hooks fill the drag reference and region, turns them into Qt mime
// data and a picture, and waits in the drag's own loop. During that wait LeftWindow can start a
// timer that feeds the pointer to AutoScrollToward. CurrentTask names the drag under way, and
// mOuter remembers the one before it.
constexpr int kAutoScrollMilliseconds = 1000 / 60; // one tick

LDragTask*& CurrentTask() {
    static LDragTask* task = nullptr;
    return task;
}

DragRunner& Runner() {
    static DragRunner runner;
    return runner;
}

// The desktop's drag, shown as the outline.
Qt::DropAction RunDesktopDrag(QWidget* source, std::unique_ptr<QMimeData> data, const QRegion& outline, QPoint press) {
    auto* drag = new QDrag(source);
    // setMimeData takes ownership, hence the release. The QDrag is not deleted here because Qt
    // disposes of it after the drag.
    drag->setMimeData(data.release());
    const QRect bounds = outline.boundingRect();
    if (!bounds.isEmpty()) {
        QPixmap pixmap(bounds.size());
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        // The region is moved so that its corner falls on the pixmap's origin. With bounds
        // starting at (100, 40) and a press at (110, 45), the hot spot below is (10, 5), which
        // keeps the outline in place under the pointer.
        for (const QRect& part : outline.translated(-bounds.topLeft())) painter.fillRect(part, Qt::black);
        // The painter must let go of the pixmap before it is handed to the drag.
        painter.end();
        drag->setPixmap(pixmap);
        drag->setHotSpot(press - bounds.topLeft());
    }
    return drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

} // namespace

void SetDragRunner(DragRunner runner) {
    Runner() = std::move(runner);
}

// The window comes from the press being tracked, so a task has to be made while that press is
// under way; without a window DoDrag returns paramErr.
LDragTask::LDragTask(const EventRecord& mouseDown)
    : mDragRegion(NewRgn()), mEventRecord(mouseDown), mWindow(UMouseTracking::PressWindow()) {
    NewDrag(&mDragRef);
}

LDragTask::LDragTask(const EventRecord& mouseDown, const Rect& itemRect, ItemReference item, FlavorType type,
                     const void* data, Size size, FlavorFlags flags)
    : LDragTask(mouseDown) {
    mItemRect = itemRect;
    mItem = item;
    AddDragItemFlavor(mDragRef, item, type, data, size, flags);
}

LDragTask::~LDragTask() {
    StopAutoScroll();
    DisposeRgn(mDragRegion);
    DisposeDrag(mDragRef);
}

LDragTask* LDragTask::Current() {
    return CurrentTask();
}

void LDragTask::AddFlavors(DragReference) {}

void LDragTask::MakeDragRegion(DragReference, RgnHandle) {
    // An item of 0 means that no rectangle was given, and the region stays empty unless a subclass
    // adds to it.
    if (mItem != 0) AddRectDragItem(mItem, mItemRect);
}

void LDragTask::AddRectDragItem(ItemReference, const Rect& itemRect) {
    // The corners are converted through the current port, so the pane's port must be current when
    // this runs.
    Point topLeft{itemRect.top, itemRect.left};
    Point bottomRight{itemRect.bottom, itemRect.right};
    LocalToGlobal(&topLeft);
    LocalToGlobal(&bottomRight);
    const Rect outer{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
    Rect inner = outer;
    InsetRect(&inner, 1, 1);
    RgnHandle outline = NewRgn();
    RgnHandle hole = NewRgn();
    RectRgn(outline, &outer);
    RectRgn(hole, &inner);
    // Taking the inner rectangle away leaves the border: a 10 by 10 rectangle loses an 8 by 8 hole
    // and keeps 36 pixels.
    DiffRgn(outline, hole, outline);
    UnionRgn(mDragRegion, outline, mDragRegion);
    DisposeRgn(hole);
    DisposeRgn(outline);
}

OSErr LDragTask::DoDrag() {
    AddFlavors(mDragRef);
    MakeDragRegion(mDragRef, mDragRegion);
    if (mWindow == nullptr) return paramErr;
    // A drag can begin inside another one's loop; the outer task is kept and becomes current again
    // at the end.
    mOuter = CurrentTask();
    CurrentTask() = this;
    std::unique_ptr<QMimeData> data = MakeMimeData(mDragRef);
    QWidget* source = mWindow->GetHostWidget();
    const QPoint press(mEventRecord.where.h, mEventRecord.where.v);
    // A runner set with SetDragRunner replaces Qt's drag. It gets the same data, outline and press
    // point, and its returned action decides the result.
    const Qt::DropAction action = Runner() ? Runner()(source, std::move(data), mDragRegion->region, press)
                                           : RunDesktopDrag(source, std::move(data), mDragRegion->region, press);
    // The drag ended with the button's release, which its loop took from the window.
    UMouseTracking::EndedOutside();
    // The timer's callback uses this task, so it stops as soon as the drag is over.
    StopAutoScroll();
    CurrentTask() = mOuter;
    return action == Qt::IgnoreAction ? OSErr(userCanceledErr) : OSErr(noErr);
}

// --- Scrolling toward the pointer --------------------------------------------------------

void LDragTask::LeftWindow(LWindow* window) {
    // Leaving again while the timer runs changes nothing, and a task without a view to scroll does
    // not start one.
    if (window != mWindow || mAutoScrollView == nullptr || mAutoScrollTimer) return;
    mAutoScrollTimer = std::make_unique<QTimer>();
    QObject::connect(mAutoScrollTimer.get(), &QTimer::timeout, [this] {
        const QPoint pointer = QCursor::pos();
        // A Point holds the vertical coordinate first, so y goes before x.
        AutoScrollToward(Point{SInt16(pointer.y()), SInt16(pointer.x())});
    });
    mAutoScrollTimer->start(kAutoScrollMilliseconds);
}

Boolean LDragTask::IsAutoScrolling() const {
    return mAutoScrollTimer != nullptr;
}

void LDragTask::StopAutoScroll() {
    mAutoScrollTimer.reset();
}

Boolean LDragTask::AutoScrollToward(Point globalPoint) {
    LWindow* window = mAutoScrollView != nullptr ? mAutoScrollView->GetWindow() : nullptr;
    Rect frame;
    // The view may have no window or no revealed part, and then there is no edge to measure the
    // pointer against.
    if (window == nullptr || !mAutoScrollView->CalcRevealedRect(frame)) return false;
    Point port = globalPoint;
    window->GlobalToPortPoint(port);
    SPoint32 unit;
    mAutoScrollView->GetScrollUnit(unit);
    // The right and bottom edges lie outside the frame. With left 10 and right 110, a pointer at
    // 110 scrolls by one unit, one at 109 not at all, and one at 9 scrolls back.
    const SInt32 dh = port.h < frame.left ? -unit.h : port.h >= frame.right ? unit.h : 0;
    const SInt32 dv = port.v < frame.top ? -unit.v : port.v >= frame.bottom ? unit.v : 0;
    SPoint32 before;
    SPoint32 after;
    mAutoScrollView->GetScrollPosition(before);
    mAutoScrollView->ScrollPinnedImageBy(dh, dv, true);
    mAutoScrollView->GetScrollPosition(after);
    // The scroll is pinned to the image, so comparing positions shows whether it moved or was
    // already at its limit.
    if (before.h == after.h && before.v == after.v) return false;
    window->UpdatePort();
    return true;
}
