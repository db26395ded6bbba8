// A drag started by a click: the drag reference, the outline that follows the pointer and
// the mouse-down event. DoDrag adds the flavors, makes the outline and runs the desktop's
// drag until the drop; while the drag is outside the window it began in, a timer scrolls
// the chosen view toward the pointer.
#pragma once

#include "platform/quickdraw/QDTypes.h"
#include "platform/ui/DragManager.h"

#include <memory>

class LView;
class LWindow;
class QTimer;

class LDragTask {
public:
    explicit LDragTask(const EventRecord& mouseDown);
    // A drag of one item holding one flavor, outlined by the rectangle (local coordinates
    // of the current port).
    LDragTask(const EventRecord& mouseDown, const Rect& itemRect, ItemReference item, FlavorType type,
              const void* data, Size size, FlavorFlags flags);
    virtual ~LDragTask();
    LDragTask(const LDragTask&) = delete;
    LDragTask& operator=(const LDragTask&) = delete;

    // noErr after a drop, userCanceledErr when nothing took the drag.
    virtual OSErr DoDrag();
    DragReference GetDragReference() const { return mDragRef; }
    RgnHandle GetDragRegion() const { return mDragRegion; }
    const EventRecord& GetEventRecord() const { return mEventRecord; }
    // The desktop's trash takes no drags from Vantorel.
    Boolean DropLocationIsFinderTrash() const { return false; }

    // The view that scrolls toward the pointer once the drag has left its window.
    void SetAutoScrollView(LView* view) { mAutoScrollView = view; }
    // One step of that scrolling toward a global point; whether the view scrolled. A task
    // whose view scrolls in its own way overrides it.
    virtual Boolean AutoScrollToward(Point globalPoint);
    Boolean IsAutoScrolling() const;

    // The drag under way in this process, or null.
    static LDragTask* Current();
    // The drag's window was left (the framework's hosts call it).
    void LeftWindow(LWindow* window);
    LWindow* GetWindow() const { return mWindow; }

protected:
    virtual void AddFlavors(DragReference drag);
    virtual void MakeDragRegion(DragReference drag, RgnHandle region);
    // Adds the rectangle's 1-pixel outline (local coordinates of the current port) to the
    // drag region.
    virtual void AddRectDragItem(ItemReference item, const Rect& itemRect);

private:
    void StopAutoScroll();

    DragReference mDragRef = nullptr;
    RgnHandle mDragRegion = nullptr;
    EventRecord mEventRecord;
    Rect mItemRect{};
    ItemReference mItem = 0;
    LWindow* mWindow;
    LView* mAutoScrollView = nullptr;
    std::unique_ptr<QTimer> mAutoScrollTimer;
    LDragTask* mOuter = nullptr;
};
