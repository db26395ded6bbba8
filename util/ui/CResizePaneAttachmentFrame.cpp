// The selection frame of a resizable pane: hit zones, the drag and the refit.
#include "util/ui/CResizePaneAttachmentFrame.h"

#include "platform/quickdraw/Rects.h"
#include "platform/time/Timer.h"
#include "platform/ui/LView.h"
#include "platform/ui/LWindow.h"
#include "platform/ui/UCursor.h"
#include "platform/ui/UMouseTracking.h"
#include "util/image/RectFunctions.h"
#include "util/ui/CKeyUtil.h"
#include "util/ui/CResizePaneAttachment.h"

#include <cmath>
#include <cstdlib>

namespace {

// Virtual key codes for CKeyUtil::TestForKeyDown, which is asked during the drag itself, so these
// keys can be pressed or released midway.
constexpr SInt16 kShiftKeyCode = 56;
constexpr SInt16 kCommandKeyCode = 55;
constexpr SInt16 kControlKeyCode = 59;
// The idle refit runs when more ticks than this passed since the last one.
constexpr UInt32 kRefitTicks = 5;
// The phase counter runs from 0 to 14.
constexpr SInt16 kMarqueePhases = 15;
// A constrained move picks its axis from displacements of at least this many pixels.
constexpr int kAxisStep = 3;

// Relies on the four corner ids being consecutive, with no edge or move id between them.
bool IsCorner(SInt16 zone) {
    return zone >= kCursorTopLeft && zone <= kCursorBottomRight;
}

// Gives the pane the port rectangle, refreshing where it was and where it is.
void MoveAndSize(LPane& pane, const Rect& portRect) {
    Rect from;
    pane.CalcPortFrameRect(from);
    pane.Refresh();
    // Only the difference between two port positions is used, so the pane's own coordinate system
    // does not matter: from left 20 to left 35 is a move by 15. The Refresh calls on either side
    // cover the old and the new area.
    pane.MoveBy(portRect.left - from.left, portRect.top - from.top, false);
    pane.ResizeFrameTo(SInt16(portRect.right - portRect.left), SInt16(portRect.bottom - portRect.top), false);
    pane.Refresh();
}

// Takes two opposite corners as h, v pairs, whereas a Point initialiser is written v, h. Take care
// not to swap them when passing coordinates.
Rect Spanned(SInt16 h1, SInt16 v1, SInt16 h2, SInt16 v2) {
    Rect rect;
    SetMobiusRect(&rect, h1, v1, h2, v2);
    return rect;
}

} // namespace

// Follows the press that started a drag of the frame.
class CResizePaneAttachmentFrame::DragTracker : public LMouseTracker {
public:
    // The tracker works on its own copy of the drag; the Drag in cursorMouseDown does not change
    // with it.
    DragTracker(CResizePaneAttachmentFrame& frame, const Drag& drag) : mFrame(&frame), mDrag(drag) {}
    // Clearing the frame's pointer is how cursorMouseDown and the frame's destructor learn that
    // the tracker is gone.
    ~DragTracker() override {
        if (mFrame != nullptr) mFrame->mTracker = nullptr;
    }
    // Afterwards the tracker ignores mouse events, and its destructor leaves the frame alone.
    void Detach() { mFrame = nullptr; }

    void MouseMoved(Point portPoint, UInt16) override {
        if (mFrame == nullptr) return;
        mFrame->PortToLocalPoint(portPoint);
        mFrame->DragTo(mDrag, portPoint);
    }
    void MouseReleased(Point portPoint, UInt16 modifiers) override {
        if (mFrame == nullptr) return;
        // The release point is handled as one last move, so the final position counts even if no
        // move was reported there.
        MouseMoved(portPoint, modifiers);
        mFrame->EndDrag(mDrag);
    }

private:
    CResizePaneAttachmentFrame* mFrame;
    Drag mDrag;
};

CResizePaneAttachmentFrame::CResizePaneAttachmentFrame(LPane& pane, CResizePaneAttachment* attachment)
    : mAttachment(attachment), mLastTick(TickCount()) {
    pane.GetFrameLocation(mFrameLocation);
    pane.GetFrameSize(mFrameSize);
    // The frame is marked hidden before it enters the super view, so it does not appear until the
    // pane is selected.
    mShown = false;
    PutInside(pane.GetSuperView());
}

CResizePaneAttachmentFrame::~CResizePaneAttachmentFrame() {
    if (mTracker != nullptr) {
        // Detach comes before Cancel, so that ending the tracking cannot reach back into a frame
        // that is being destroyed.
        mTracker->Detach();
        mTracker = nullptr;
        UMouseTracking::Cancel();
    }
    if (mAttachment != nullptr) mAttachment->FrameDeleted(this);
}

void CResizePaneAttachmentFrame::FinishCreate() {
    StartIdling();
}

Rect CResizePaneAttachmentFrame::LocalFrame() const {
    Rect frame{};
    CalcLocalFrameRect(frame);
    return frame;
}

// With a scroll position of v 100, h 0 and a view 300 wide and 200 high, this gives top 100, left
// 0, bottom 300, right 300. Coordinates are 16-bit, so the scrolled area has to lie within that
// range. Without a super view the frame's own rectangle stands in.
Rect CResizePaneAttachmentFrame::VisibleSuperImage() const {
    LView* super = GetSuperView();
    if (super == nullptr) return LocalFrame();
    SPoint32 scroll;
    super->GetScrollPosition(scroll);
    SDimension16 size;
    super->GetFrameSize(size);
    return Rect{SInt16(scroll.v), SInt16(scroll.h), SInt16(scroll.v + size.height), SInt16(scroll.h + size.width)};
}

// --- Clicks and cursors ---------------------------------------------------------------

void CResizePaneAttachmentFrame::ClickSelf(const SMouseDownEvent& event) {
    FocusDraw();
    if (mAttachment == nullptr) return;
    // The zone comes from the press itself: the pointer's hovering is not followed.
    setupCursor(event.wherePort);
    // The second press of a double click is only reported; it starts no drag.
    if (LPane::sClickCount > 1) {
        mAttachment->doSelectedDoubleClick();
        return;
    }
    // Swap changes the order of the panes, so Select follows to put the frame back on top of them.
    if (CKeyUtil::TestForKeyDown(kCommandKeyCode)) {
        mAttachment->Swap();
        mAttachment->Select();
    }
    Point mouse;
    // The drag starts from the mouse's present position in local coordinates, the same system as
    // LocalFrame, while the event's point is in port coordinates.
    getMouse(mouse);
    cursorMouseDown(mouse);
}

void CResizePaneAttachmentFrame::AdjustMouseSelf(Point portPoint) {
    if (IsVisible()) setupCursor(portPoint);
}

// Stores the zone in mCursorID, which getMouseDownBasePoint, getMouseDownRect and getShiftDownRect
// read. It therefore has to run before a drag starts, and the zone must stay the same until the
// drag ends.
void CResizePaneAttachmentFrame::setupCursor(const Point& portPoint) {
    Rect frame;
    CalcPortFrameRect(frame);
    if (!PtInRect(portPoint, &frame)) {
        mCursorID = 0;
        return;
    }
    // With left 100 and right 200, h 100 to 104 counts as left and 196 to 199 as right, because
    // PtInRect already excludes 200. In a very narrow frame both can hold, and the order of the
    // tests below prefers left.
    const bool left = portPoint.h < frame.left + kEdgeMargin;
    const bool right = portPoint.h > frame.right - kEdgeMargin;
    const bool top = portPoint.v < frame.top + kEdgeMargin;
    const bool bottom = portPoint.v > frame.bottom - kEdgeMargin;
    SInt16 zone = kCursorMove;
    // A pane that is not resizable has only the move zone. Corners are tested before edges, since
    // a corner point also satisfies both of its edge tests.
    if (mAttachment == nullptr || !mAttachment->GetResizable()) zone = kCursorMove;
    else if (left && top) zone = kCursorTopLeft;
    else if (right && top) zone = kCursorTopRight;
    else if (left && bottom) zone = kCursorBottomLeft;
    else if (right && bottom) zone = kCursorBottomRight;
    else if (left) zone = kCursorLeft;
    else if (right) zone = kCursorRight;
    else if (top) zone = kCursorTop;
    else if (bottom) zone = kCursorBottom;
    mCursorID = zone;
    UCursor::SetCursorID(zone);
}

// Finds the corner that stays fixed, opposite the grabbed zone: dragging the top left holds the
// bottom right. For an edge only one coordinate is used later, such as base.v for the top. A move
// needs no base and gets 0, 0.
void CResizePaneAttachmentFrame::getMouseDownBasePoint(Point& base) {
    const Rect frame = LocalFrame();
    base = Point{0, 0};
    if (!IsVisible()) return;
    switch (mCursorID) {
    case kCursorTopLeft: base = Point{frame.bottom, frame.right}; break;
    case kCursorTopRight:
    case kCursorTop: base = Point{frame.bottom, frame.left}; break;
    case kCursorBottomLeft:
    case kCursorLeft: base = Point{frame.top, frame.right}; break;
    case kCursorBottomRight:
    case kCursorBottom:
    case kCursorRight: base = Point{frame.top, frame.left}; break;
    default: break;
    }
}

void CResizePaneAttachmentFrame::getMouse(Point& local) {
    // GetMouse answers in the coordinates of the current port, so the frame must be focused first.
    FocusDraw();
    GetMouse(&local);
}

// --- The drag ---------------------------------------------------------------------------

Boolean CResizePaneAttachmentFrame::cursorMouseDown(Point start) {
    if (!IsVisible()) return false;
    Drag drag;
    drag.org = LocalFrame();
    drag.cur = drag.org;
    drag.last = start;
    drag.mouse = start;
    getMouseDownBasePoint(drag.base);
    // Until the release the pane still has its old rectangle, and an idle refit would pull the
    // frame back to it. EndDrag starts the idling again.
    StopIdling();
    LWindow* window = GetWindow();
    // A tracker is installed only while the button is still down and the press belongs to this
    // window; otherwise no release would come to end the drag.
    if (window != nullptr && StillDown() && UMouseTracking::PressWindow() == window) {
        auto tracker = std::make_unique<DragTracker>(*this, drag);
        mTracker = tracker.get();
        UMouseTracking::Begin(window, std::move(tracker));
        // Begin may already have finished and destroyed the tracker, whose destructor then cleared
        // mTracker. If it is still current, the drag goes on after this return and the tracker
        // calls EndDrag.
        if (mTracker != nullptr && UMouseTracking::CurrentTracker() == mTracker) return false;
        mTracker = nullptr;
    }
    // No step has changed this drag, so EndDrag only restarts the idling.
    EndDrag(drag);
    return drag.changed;
}

void CResizePaneAttachmentFrame::DragTo(Drag& drag, Point mouse) {
    // Recorded before the early returns, because EndDrag takes the cursor zone from the latest
    // mouse position, even if that step was refused.
    drag.mouse = mouse;
    if (mouse.h == drag.last.h && mouse.v == drag.last.v) return;
    Rect out;
    // A refused step leaves last and cur alone, so the next one is measured from the last accepted
    // point and small movements add up.
    if (!getMouseDownRect(drag.base, drag.last, mouse, drag.org, drag.cur, &out, &drag.dir)) return;
    resizePaneLocalFrame(out);
    // Draws the refreshed areas at once, so the frame keeps up with the mouse.
    if (LWindow* window = GetWindow()) window->UpdatePort();
    drag.last = mouse;
    drag.cur = out;
    drag.changed = true;
}

void CResizePaneAttachmentFrame::EndDrag(const Drag& drag) {
    // Only now does the pane take the frame's rectangle. The zone is then worked out afresh, since
    // the edges may have moved relative to the mouse.
    if (drag.changed) {
        adjustTarget();
        Point port = drag.mouse;
        LocalToPortPoint(port);
        setupCursor(port);
    }
    StartIdling();
}

Boolean CResizePaneAttachmentFrame::getMouseDownRect(Point base, Point last, Point mouse, Rect org, Rect cur,
                                                     Rect* out, MoveShiftDownDirection* dir) {
    Rect rect = cur;
    if (IsCorner(mCursorID)) {
        // Corners and edges are rebuilt from the fixed base and the mouse, while a move shifts cur
        // by the step since last: left 40 with the mouse going from 100 to 107 becomes 47.
        rect = Spanned(base.h, base.v, mouse.h, mouse.v);
    } else if (mCursorID == kCursorTop || mCursorID == kCursorBottom) {
        rect = Spanned(cur.left, base.v, cur.right, mouse.v);
    } else if (mCursorID == kCursorLeft || mCursorID == kCursorRight) {
        rect = Spanned(base.h, cur.top, mouse.h, cur.bottom);
    } else {
        OffsetRect(&rect, SInt16(mouse.h - last.h), SInt16(mouse.v - last.v));
    }

    const bool shift = CKeyUtil::TestForKeyDown(kShiftKeyCode);
    if (IsCorner(mCursorID)) {
        // Works from the start rectangle, not the current one, so the proportions do not drift
        // through rounding over many steps.
        if (shift) rect = getShiftDownRect(org, mouse.h, mouse.v);
        else if (CKeyUtil::TestForKeyDown(kControlKeyCode)) rect = getControlDownRect(rect, mouse.h, mouse.v);
    } else if (mCursorID == kCursorMove && dir != nullptr) {
        if (!shift) {
            *dir = kUndecided;
        } else {
            if (*dir == kUndecided) {
                // Integer division makes this a comparison of whole thirds: 3 across and 5 down
                // give 1 and 1, and a tie locks to horizontal. The choice then holds until a step
                // without Shift resets it.
                const int stepH = std::abs(mouse.h - last.h) / kAxisStep;
                const int stepV = std::abs(mouse.v - last.v) / kAxisStep;
                // Less than 3 pixels on both axes is too little to choose. The step is refused
                // without writing out, and last stays, so the displacement can grow.
                if (stepH == 0 && stepV == 0) return false;
                *dir = stepH < stepV ? kVertical : kHorizontal;
            }
            if (*dir == kVertical) {
                // Taking both sides from cur cancels the movement across the locked axis.
                rect.left = cur.left;
                rect.right = cur.right;
            } else {
                rect.top = cur.top;
                rect.bottom = cur.bottom;
            }
        }
    }
    // The size test below subtracts left from right and top from bottom, so it needs the sides in
    // order even when the mouse has crossed the fixed corner.
    rect = GetMobiusRect(rect);

    // A side of 9 is refused and 10 accepted. Moves are exempt, so a pane that is already smaller
    // can still be dragged.
    if (mCursorID != kCursorMove && (rect.right - rect.left < kMinSize || rect.bottom - rect.top < kMinSize)) {
        if (out != nullptr) *out = cur;
        return false;
    }
    if (IsVisible()) {
        // A rectangle leaving the visible area is shifted back whole, not trimmed. With the view's
        // left at 0 and rect.right at 4, it moves by 6, leaving 10 pixels in view.
        const Rect view = VisibleSuperImage();
        if (rect.right <= view.left + kKeepInside) OffsetRect(&rect, SInt16(view.left - rect.right + kKeepInside), 0);
        if (rect.bottom <= view.top + kKeepInside) OffsetRect(&rect, 0, SInt16(view.top - rect.bottom + kKeepInside));
        if (rect.left >= view.right - kKeepInside) OffsetRect(&rect, SInt16(view.right - rect.left - kKeepInside), 0);
        if (rect.top >= view.bottom - kKeepInside) OffsetRect(&rect, 0, SInt16(view.bottom - rect.top - kKeepInside));
    }
    if (EqualRect(&rect, &cur)) return false;
    if (out != nullptr) *out = rect;
    return true;
}

// Point a is the fixed corner and f the dragged one; the result spans from a to the mouse moved
// onto the line through both. For a start rectangle 100 wide and 50 high dragged at the bottom
// right, a mouse offset of 80, 20 from the fixed corner gives 80 by 40, and 20, 30 gives 60 by 30.
Rect CResizePaneAttachmentFrame::getShiftDownRect(const Rect& org, short h, short v) {
    SInt16 ax = 0, ay = 0, fx = 0, fy = 0;
    switch (mCursorID) {
    case kCursorTopLeft: ax = org.right, ay = org.bottom, fx = org.left, fy = org.top; break;
    case kCursorTopRight: ax = org.left, ay = org.bottom, fx = org.right, fy = org.top; break;
    case kCursorBottomLeft: ax = org.right, ay = org.top, fx = org.left, fy = org.bottom; break;
    case kCursorBottomRight: ax = org.left, ay = org.top, fx = org.right, fy = org.bottom; break;
    default: break;
    }
    const int width = ax - fx;
    const int height = ay - fy;
    // Without a diagonal (no width or no height) the corner follows the mouse.
    if (width != 0 && height != 0) {
        // The line is v = slope * h + offset. Both differences are taken as a minus f, so their
        // signs give the right slope for each corner.
        const float slope = float(height) / float(width);
        const float offset = float(ay) - slope * float(ax);
        // The point moves onto the diagonal along the axis on which the mouse went
        // further, measured against the start rectangle's sides.
        if (std::abs(h - ax) * std::abs(height) >= std::abs(v - ay) * std::abs(width)) {
            v = short(std::trunc(slope * float(h) + offset));
        } else {
            h = short(std::trunc((float(v) - offset) / slope));
        }
    }
    return Spanned(ax, ay, h, v);
}

Rect CResizePaneAttachmentFrame::getControlDownRect(const Rect& rect, short, short) {
    return rect;
}

// --- Fitting the frame and the pane ----------------------------------------------------

void CResizePaneAttachmentFrame::adjustFrame() {
    LPane* pane = mAttachment != nullptr ? mAttachment->GetLPane() : nullptr;
    if (pane == nullptr) return;
    Rect paneFrame;
    Rect ownFrame;
    pane->CalcPortFrameRect(paneFrame);
    CalcPortFrameRect(ownFrame);
    // The test keeps the idle refit from refreshing both areas on every pass when nothing has
    // moved.
    if (!EqualRect(&paneFrame, &ownFrame)) MoveAndSize(*this, paneFrame);
}

void CResizePaneAttachmentFrame::adjustTarget() {
    LPane* pane = mAttachment != nullptr ? mAttachment->GetLPane() : nullptr;
    if (pane == nullptr) return;
    Rect ownFrame;
    CalcPortFrameRect(ownFrame);
    // Port coordinates are common to both panes, so the frame's rectangle can be handed over
    // directly.
    MoveAndSize(*pane, ownFrame);
}

// Moves only the frame; the pane follows in adjustTarget at the end of the drag. The frame's local
// coordinates serve as super image coordinates here.
void CResizePaneAttachmentFrame::resizePaneLocalFrame(const Rect& local) {
    const Rect current = LocalFrame();
    if (mAttachment == nullptr || mAttachment->GetLPane() == nullptr || EqualRect(&local, &current)) return;
    Refresh();
    PlaceInSuperImageAt(local.left, local.top, false);
    ResizeFrameTo(SInt16(local.right - local.left), SInt16(local.bottom - local.top), false);
    Refresh();
}

void CResizePaneAttachmentFrame::drawSuperView(const Rect&, const Rect&) {
    if (LWindow* window = GetWindow()) window->UpdatePort();
}

// --- Showing and idling -----------------------------------------------------------------

void CResizePaneAttachmentFrame::Show() {
    // A hidden frame gets no idle time, so the pane may have moved or changed size since; the
    // refit has to come before showing.
    adjustFrame();
    LPane::Show();
}

void CResizePaneAttachmentFrame::DrawSelf() {
    // The host focused the frame and clipped it to the area drawn.
    Rect rect = LocalFrame();
    InsetRect(&rect, 1, 1);
    CResizePaneAttachment::drawMarqueeFrame(rect, mMarqueePhase);
    CResizePaneAttachment::drawSelectHandleRect(rect);
}

void CResizePaneAttachmentFrame::SpendTime(const EventRecord&) {
    // With the last refit at tick 100, tick 105 is still skipped and 106 runs. The unsigned
    // subtraction stays right when the tick count wraps. Nothing is refitted while the mouse
    // button is down.
    if (!IsVisible() || TickCount() - mLastTick <= kRefitTicks || StillDown()) return;
    adjustFrame();
    updateSelectFramePattern();
    mLastTick = TickCount();
}

void CResizePaneAttachmentFrame::updateSelectFramePattern() {
    // After 14 the phase returns to 0.
    mMarqueePhase = SInt16((mMarqueePhase + 1) % kMarqueePhases);
}
