// The keys held down now, for code that polls them (the 3D view's key thread, modifier
// tests in drags): a 16-byte map by Mac virtual key code, fed by the framework's input
// filter from real key presses and releases, or injected by tests.
#pragma once

#include "platform/ui/UITypes.h"

#include <array>

// Key code k is bit (k mod 8) of byte (k div 8), bit 0 the least significant.
using KeyMap = std::array<UInt8, 16>;
constexpr UInt16 kKeyMapCodes = 128;

// Fills the map with the keys down now.
void GetKeys(KeyMap& keys);

namespace UKeyboard {

// A key went down or up; codes of 128 and above are ignored.
void KeyDown(UInt16 macKeyCode);
void KeyUp(UInt16 macKeyCode);
// Every key up (the application lost the keyboard: releases would not reach it).
void ClearKeys();
Boolean IsKeyDown(UInt16 macKeyCode);

} // namespace UKeyboard
