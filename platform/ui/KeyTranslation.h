// Qt key events as the framework's key events: the character code, the Mac virtual key
// code of the X key code and the modifier bits. Internal to the framework.
#pragma once

#include "platform/ui/UITypes.h"

#include <QtCore/qnamespace.h>

class QKeyEvent;

// The Mac virtual key code of an X (evdev) key code; 0xFF when the key has none.
UInt8 MacKeyCodeOfX(UInt32 xKeyCode);
// The X key code of a Mac virtual key code (tests make events with it); 0 when none.
UInt32 XKeyCodeOfMac(UInt8 macKeyCode);
constexpr UInt8 kNoMacKeyCode = 0xFF;

EventRecord MakeKeyEvent(const QKeyEvent& event);
UInt16 ModifiersOf(Qt::KeyboardModifiers modifiers);
