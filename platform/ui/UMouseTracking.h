// Mouse tracking without a loop: a pane that would loop while the button is down starts
// a tracker instead, which receives the press's moves and its release in port
// coordinates. While a press lasts, StillDown and GetMouse answer from it. A press held
// still for more than 30 ticks is a long press: it runs the press's long-press action (a
// contextual menu), else tells the tracker. Clicks in quick succession count up in
// LPane::sClickCount, as the desktop's double-click interval and distance say.
#pragma once

#include "platform/quickdraw/QDTypes.h"
#include "platform/ui/UITypes.h"

#include <functional>
#include <memory>

class LWindow;

constexpr UInt32 kLongPressTicks = 30;

class LMouseTracker {
public:
    LMouseTracker() = default;
    LMouseTracker(const LMouseTracker&) = delete;
    LMouseTracker& operator=(const LMouseTracker&) = delete;
    virtual ~LMouseTracker() = default;

    virtual void MouseMoved(Point /*portPoint*/, UInt16 /*modifiers*/) {}
    // The press ended; the tracker is deleted right after.
    virtual void MouseReleased(Point /*portPoint*/, UInt16 /*modifiers*/) {}
    virtual void LongPress(Point /*portPoint*/) {}
};

// Whether the button of the current press is still down.
Boolean StillDown();
// The pointer in the current port's local coordinates (the pressed window's port while a
// press lasts).
void GetMouse(Point* localPoint);

namespace UMouseTracking {

// Hands the rest of the press in the window to the tracker (it replaces an earlier one).
void Begin(LWindow* window, std::unique_ptr<LMouseTracker> tracker);
LMouseTracker* CurrentTracker();
// Ends the press's tracking without a release (the tracker is deleted).
void Cancel();

// The press's long-press action, dropped at the release or when the pointer moves away.
using LongPressAction = std::function<void(Point portPoint)>;
void SetLongPressAction(const void* owner, LongPressAction action);
// Drops the action if owner set it (an owner that goes away calls it).
void ForgetLongPressAction(const void* owner);

// The input of a press in a window's port; the framework's input filter calls them for
// real events, tests call them directly. Press comes before the window handles the click.
void Press(LWindow* window, Point portPoint, UInt16 modifiers);
void Move(Point portPoint, UInt16 modifiers);
void Release(Point portPoint, UInt16 modifiers);
// The press ended where the window never saw its release (the desktop's drag loop takes
// it): the button is up. The tracker hears no release; it may be running now, so it goes
// at the next press (or Cancel).
void EndedOutside();
// Runs the long press when it is due (a timer calls it; tests call it after moving the
// clock).
void CheckLongPress();

// The window of the current or last press and the pointer there.
LWindow* PressWindow();
Point LastPortPoint();

} // namespace UMouseTracking
