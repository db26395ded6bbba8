// Classes of key characters.
#include "platform/ui/UKeyFilters.h"

namespace {

// Sorts character codes into classes by value alone; the printing test is a range with one hole,
// so 0x7E and 0x80 pass while 0x1F, 0x7F and 0x100 do not.
constexpr UInt16 kDelete = 0x7F;
constexpr UInt16 kLastByte = 0xFF;

} // namespace

Boolean UKeyFilters::IsPrintingChar(UInt16 character) {
    return character >= char_Space && character <= kLastByte && character != kDelete;
}

Boolean UKeyFilters::IsNavigationKey(UInt16 character) {
    switch (character) {
    case char_Home:
    case char_End:
    case char_PageUp:
    case char_PageDown:
    case char_LeftArrow:
    case char_RightArrow:
    case char_UpArrow:
    case char_DownArrow:
        return true;
    default:
        return false;
    }
}
