// The window framework's small types: pane, class, command and message numbers, events
// and the modifier bits of key and mouse events.
#pragma once

#include "platform/MacTypes.h"

#include <string_view>

using PaneIDT = SInt32;
using ClassIDT = FourCharCode;
using CommandT = SInt32;
using MessageT = SInt32;
using ResIDT = SInt16;

constexpr PaneIDT PaneIDT_Undefined = -1;
constexpr PaneIDT PaneIDT_Unspecified = -2;

// Messages of the dialogs and the wildcard that stands for every message.
constexpr MessageT msg_Nothing = 0;
constexpr MessageT msg_OK = 900;
constexpr MessageT msg_Cancel = 901;
constexpr MessageT msg_AnyMessage = -2;

// Commands that the framework itself knows.
constexpr CommandT cmd_Nothing = 0;
constexpr CommandT cmd_About = 1;
constexpr CommandT cmd_Close = 4;
constexpr CommandT cmd_Quit = 10;

// Event kinds and modifier bits of an EventRecord (Command = Ctrl, Option = Alt,
// Control = Meta).
enum : UInt16 { nullEvent = 0, mouseDown = 1, mouseUp = 2, keyDown = 3, keyUp = 4, autoKey = 5 };
enum : UInt16 {
    btnState = 0x0080,
    cmdKey = 0x0100,
    shiftKey = 0x0200,
    alphaLock = 0x0400,
    optionKey = 0x0800,
    controlKey = 0x1000,
};
// The parts of a key event's message: character code and virtual key code.
constexpr UInt32 charCodeMask = 0x000000FF;
constexpr UInt32 keyCodeMask = 0x0000FF00;
constexpr int kKeyCodeShift = 8;

struct EventRecord {
    UInt16 what = nullEvent;
    UInt32 message = 0;
    UInt32 when = 0;
    Point where;
    UInt16 modifiers = 0;
};

// A click as the panes receive it: where in port and local coordinates, and the event.
struct SMouseDownEvent {
    Point wherePort;
    Point whereLocal;
    EventRecord macEvent;
    Boolean delaySelect = false;
};

struct SDimension16 {
    SInt16 width = 0;
    SInt16 height = 0;
};
struct SDimension32 {
    SInt32 width = 0;
    SInt32 height = 0;
};

// Three-state flags of panes: on, off, or on but inside a superview that is off.
enum class ETriState : UInt8 { Off, On, Latent };

// An item whose text is a single hyphen is a divider in every menu and pop-up, as in the
// Menu Manager's item lists.
inline constexpr std::string_view kMenuDividerText = "-";
inline bool IsMenuDividerText(std::string_view text) {
    return text == kMenuDividerText;
}
