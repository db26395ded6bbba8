// Classes of key characters: what a key field accepts as a key of its own.
#pragma once

#include "platform/ui/UITypes.h"

namespace UKeyFilters {

// The character code of a key: char codes 1, 4, 11, 12 (Home, End, Page Up, Page Down)
// and 28 to 31 (the arrows).
enum : UInt16 {
    char_Home = 1,
    char_End = 4,
    char_PageUp = 11,
    char_PageDown = 12,
    char_LeftArrow = 28,
    char_RightArrow = 29,
    char_UpArrow = 30,
    char_DownArrow = 31,
    char_Space = 0x20,
};

// A character that prints: the space and above, except Delete (0x7F), in one byte.
Boolean IsPrintingChar(UInt16 character);
// Home, End, Page Up, Page Down and the four arrows.
Boolean IsNavigationKey(UInt16 character);

} // namespace UKeyFilters
