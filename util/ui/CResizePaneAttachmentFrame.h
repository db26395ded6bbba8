// The frame over a selected resizable pane: a dark grey XOR outline with four corner
// handles, a cursor for the zone under the mouse (corners, edges, body), and a drag that
// rubber-bands a new rectangle for the pane, which takes it at the release. Shift keeps
// a corner drag on the diagonal and locks a move to one axis; Command brings the pane
// forward. At idle time the frame refits itself to its pane.
#pragma once

#include "platform/quickdraw/QDTypes.h"
#include "platform/ui/LPane.h"
#include "platform/ui/LPeriodical.h"

class CResizePaneAttachment;

class CResizePaneAttachmentFrame : public LPane, public LPeriodical {
public:
    // The axis lock of a constrained move.
    enum MoveShiftDownDirection : SInt16 { kUndecided = 0, kVertical = 1, kHorizontal = -1 };

    // Hidden, over the pane's frame, inside the pane's super view.
    CResizePaneAttachmentFrame(LPane& pane, CResizePaneAttachment* attachment);
    ~CResizePaneAttachmentFrame() override;

    void FinishCreate();
    void ClickSelf(const SMouseDownEvent& event) override;
    void AdjustMouseSelf(Point portPoint);
    void Show() override;
    void DrawSelf() override;
    void SpendTime(const EventRecord& event) override;
    // A hidden frame (its item not selected) has nothing to refit: no tick for it.
    Boolean WantsTick() const override { return IsVisible(); }

    void updateSelectFramePattern();
    // The hit zone of the port point as cursor id (shown), 0 outside the frame.
    void setupCursor(const Point& portPoint);
    // The rectangle of one mouse step; true when it differs from cur.
    Boolean getMouseDownRect(Point base, Point last, Point mouse, Rect org, Rect cur, Rect* out,
                             MoveShiftDownDirection* dir);
    // Starts the drag from the local point; true when the frame changed (at once only
    // when no press is under way to follow).
    virtual Boolean cursorMouseDown(Point start);
    void drawSuperView(const Rect&, const Rect&);
    void getMouseDownBasePoint(Point& base);
    Rect getShiftDownRect(const Rect& org, short h, short v);
    Rect getControlDownRect(const Rect& rect, short h, short v);
    void getMouse(Point& local);
    // The frame takes the pane's port rectangle.
    void adjustFrame();
    // The pane takes the frame's port rectangle.
    void adjustTarget();
    void resizePaneLocalFrame(const Rect& local);

    SInt16 GetCursorID() const { return mCursorID; }
    CResizePaneAttachment* GetAttachment() const { return mAttachment; }
    void ForgetAttachment() { mAttachment = nullptr; }

    // Handles are this big; edges are this near; a frame keeps at least this size and
    // this much of itself inside its view.
    static constexpr SInt16 kHandleSize = 5;
    static constexpr SInt16 kEdgeMargin = 5;
    static constexpr SInt16 kMinSize = 10;
    static constexpr SInt16 kKeepInside = 10;

private:
    class DragTracker;
    friend class DragTracker;
    struct Drag {
        Rect org;
        Rect cur;
        Point last;
        Point base;
        Point mouse;
        MoveShiftDownDirection dir = kUndecided;
        bool changed = false;
    };
    void DragTo(Drag& drag, Point mouse);
    void EndDrag(const Drag& drag);
    // The frame's local rectangle and that of its view's visible image.
    Rect LocalFrame() const;
    Rect VisibleSuperImage() const;

    CResizePaneAttachment* mAttachment;
    UInt32 mLastTick;
    SInt16 mMarqueePhase = 0;
    SInt16 mCursorID = 0;
    DragTracker* mTracker = nullptr;
};
