// The keyboard layout in use, as the characters its keys type: for the current group of
// the X server's keymap, each Mac virtual key code's unmodified character as a Mac Roman
// byte. Without an X keymap (offscreen, Wayland) it is the US layout.
#pragma once

#include "platform/ui/UITypes.h"

#include <array>
#include <string>
#include <vector>

struct KeyboardLayout {
    // Tells layouts apart: it changes whenever the keymap or its group changes.
    SInt16 id = 0;
    std::string name;
    // One table per key level set, the first taking precedence: the character of each
    // Mac key code, 0 where the key types none that Mac Roman has.
    std::vector<std::array<UInt8, 128>> tables;
};

// The id of the layout in use; cheap, for callers that check it on every key test.
SInt16 CurrentKeyboardLayoutID();
// Reads the layout in use.
KeyboardLayout CurrentKeyboardLayout();
// The keymap or the group changed (the input filter calls it on Qt's layout change).
void KeyboardLayoutChanged();
