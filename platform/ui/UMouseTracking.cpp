// The state of the current press: its window, tracker, long-press action and clicks.
#include "platform/ui/UMouseTracking.h"

#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/PortState.h"
#include "platform/time/Timer.h"
#include "platform/ui/LWindow.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTimer>
#include <cstdlib>

// Keeps the current press in one shared PressState, which the input calls feed and the polling
// calls read. Press counts the click, drops what the last press left, records the new one and
// starts the long-press timer; Move and Release pass the pointer to the tracker and do nothing
// without a press. The window, start point and start tick outlive the release, because the next
// click is compared with them. A long press goes to the action if one is set, otherwise to the
// tracker.
SInt16 LPane::sClickCount = 0;

namespace {

constexpr int kMillisecondsPerTick = 1000 / 60;
// The timer looks again this long after a long press that was not yet due.
constexpr int kRecheckMilliseconds = 20;

struct PressState {
    LWindow::Ref window; // the window may close during the press
    bool down = false;
    Point start;
    Point last;
    UInt32 startTick = 0;
    // Cleared by a move past the drag distance or by the long press itself, and set again only by
    // Press, so a press has at most one long press.
    bool still = true;
    std::unique_ptr<LMouseTracker> tracker;
    const void* actionOwner = nullptr;
    UMouseTracking::LongPressAction action;
    QTimer* timer = nullptr;
};

PressState& Current() {
    static PressState press;
    return press;
}

bool Near(Point a, Point b, int distance) {
    return std::abs(a.h - b.h) <= distance && std::abs(a.v - b.v) <= distance;
}

void CountClick(LWindow* window, Point where, UInt32 now) {
    const PressState& press = Current();
    const QStyleHints* hints = QGuiApplication::styleHints();
    const UInt32 interval = UInt32(hints->mouseDoubleClickInterval() / kMillisecondsPerTick);
    // The interval runs from press to press, in ticks: 400 ms gives 400 / 16 = 25. The unsigned
    // subtraction stays right when the tick count wraps round.
    const bool again = LWindow::FindWindow(press.window) == window && now - press.startTick <= interval &&
                       Near(press.start, where, hints->mouseDoubleClickDistance());
    LPane::sClickCount = again ? SInt16(LPane::sClickCount + 1) : SInt16(1);
}

void StartLongPressTimer(int milliseconds) {
    PressState& press = Current();
    if (press.timer == nullptr) {
        press.timer = new QTimer;
        press.timer->setSingleShot(true);
        QObject::connect(press.timer, &QTimer::timeout, [] { UMouseTracking::CheckLongPress(); });
    }
    press.timer->start(milliseconds);
}

// The button is up: no long press is due.
void ButtonUp(PressState& press) {
    press.down = false;
    press.actionOwner = nullptr;
    press.action = nullptr;
    if (press.timer != nullptr) press.timer->stop();
}

void EndPress() {
    PressState& press = Current();
    ButtonUp(press);
    // A tracker may begin another press's tracking from its release: keep that one.
    std::unique_ptr<LMouseTracker> ended = std::move(press.tracker);
}

} // namespace

Boolean StillDown() {
    return Current().down;
}

void GetMouse(Point* localPoint) {
    const PressState& press = Current();
    Point point = press.last;
    CGrafPtr port = nullptr;
    GetGWorld(&port, nullptr);
    const LWindow* window = LWindow::FindWindow(press.window);
    if (window != nullptr && port == window->GetMacPort()) GlobalToLocal(&point);
    *localPoint = point;
}

namespace UMouseTracking {

void Begin(LWindow* window, std::unique_ptr<LMouseTracker> tracker) {
    PressState& press = Current();
    // A refused tracker is deleted with the parameter and hears nothing of the press.
    if (!press.down || window != LWindow::FindWindow(press.window)) return;
    press.tracker = std::move(tracker);
}

LMouseTracker* CurrentTracker() {
    const PressState& press = Current();
    return press.down ? press.tracker.get() : nullptr;
}

void Cancel() {
    // The press itself goes on: the button stays down and a long-press action stays set.
    Current().tracker.reset();
}

void SetLongPressAction(const void* owner, LongPressAction action) {
    PressState& press = Current();
    if (!press.down || !press.still) return;
    press.actionOwner = owner;
    press.action = std::move(action);
}

void ForgetLongPressAction(const void* owner) {
    PressState& press = Current();
    if (press.actionOwner != owner) return;
    press.actionOwner = nullptr;
    press.action = nullptr;
}

void Press(LWindow* window, Point portPoint, UInt16) {
    const UInt32 now = TickCount();
    // Must come before the fields are overwritten below, since it compares the new click with the
    // previous press.
    CountClick(window, portPoint, now);
    EndPress();
    auto& press = Current();
    press.window = LWindow::RefOf(window);
    press.down = true;
    press.start = portPoint;
    press.last = portPoint;
    press.startTick = now;
    press.still = true;
    // 31 * 16 = 496 ms is a little less than 31 real ticks, so the timer can fire early;
    // CheckLongPress then starts it again for 20 ms at a time.
    StartLongPressTimer(int((kLongPressTicks + 1) * kMillisecondsPerTick));
}

void Move(Point portPoint, UInt16 modifiers) {
    auto& press = Current();
    if (!press.down) return;
    press.last = portPoint;
    if (press.still && !Near(press.start, portPoint, QGuiApplication::styleHints()->startDragDistance())) {
        press.still = false;
        press.action = nullptr;
        press.actionOwner = nullptr;
    }
    if (press.tracker != nullptr) press.tracker->MouseMoved(portPoint, modifiers);
}

void Release(Point portPoint, UInt16 modifiers) {
    auto& press = Current();
    if (!press.down) return;
    press.last = portPoint;
    press.down = false;
    if (press.tracker != nullptr) {
        // Held in a local, the tracker survives a Cancel called from its own release handler. The
        // button already counts as up by then, so StillDown answers false there.
        std::unique_ptr<LMouseTracker> tracker = std::move(press.tracker);
        tracker->MouseReleased(portPoint, modifiers);
    }
    EndPress();
}

void EndedOutside() {
    ButtonUp(Current());
}

void CheckLongPress() {
    auto& press = Current();
    if (!press.down || !press.still) return;
    const UInt32 held = TickCount() - press.startTick;
    // 30 ticks held is still too short; 31 is due.
    if (held <= kLongPressTicks) {
        StartLongPressTimer(kRecheckMilliseconds);
        return;
    }
    press.still = false;
    if (press.action) {
        // The action (a menu) takes the rest of the press: the tracker stops.
        LongPressAction action = std::move(press.action);
        // The running action is now a local, so an owner that goes away during it cannot destroy
        // it. A moved-from function has no defined content, hence the explicit null.
        press.action = nullptr;
        press.actionOwner = nullptr;
        press.tracker.reset();
        action(press.last);
        return;
    }
    if (press.tracker != nullptr) press.tracker->LongPress(press.last);
}

LWindow* PressWindow() {
    return LWindow::FindWindow(Current().window);
}

Point LastPortPoint() {
    return Current().last;
}

} // namespace UMouseTracking
