// Mouse-wheel movements: the input filter hands each wheel event over a window's port to
// one registered handler before any widget sees it, as whole steps (a notch is one; the
// smaller steps of a touchpad add up, the remainder kept per axis), one call per axis that
// moved.
#pragma once

#include "platform/quickdraw/QDTypes.h"
#include "platform/ui/UITypes.h"

#include <functional>

class LWindow;

struct SWheelEvent {
    LWindow* window = nullptr;
    Point where{};          // port coordinates
    Boolean vertical = true;
    SInt32 delta = 0;       // steps; positive toward the image's start: up, or left
    UInt16 modifiers = 0;
};

namespace UScrollWheel {

// Qt's angle units in one notch.
constexpr SInt32 kAnglePerStep = 120;

// The handler answers whether it used the event; null drops the handler.
using Handler = std::function<Boolean(const SWheelEvent&)>;
void SetHandler(Handler handler);
// A wheel movement over the window's port by angle units across and up (Qt's signs:
// positive to the left and up); true when the handler used a step.
Boolean Deliver(LWindow* window, Point where, SInt32 angleAcross, SInt32 angleUp, UInt16 modifiers);
// Forgets the remainders of earlier movements.
void ResetRemainders();

} // namespace UScrollWheel
