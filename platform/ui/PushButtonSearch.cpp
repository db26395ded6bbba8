// The default and cancel button searches.
#include "platform/ui/PushButtonSearch.h"

#include "platform/ui/LControl.h"
#include "platform/ui/LPushButton.h"
#include "platform/ui/PaneSearch.h"

namespace {

// Maps a key event to a push button of the window and clicks it. The character picks the search:
// Enter or Return looks for the default button, Escape or Command-period for the cancel button.
constexpr UInt8 kEnterChar = 3;
constexpr UInt8 kReturnChar = 13;
constexpr UInt8 kEscapeChar = 27;
constexpr UInt8 kEscapeKeyCode = 0x35;

bool IsEscapeKey(const EventRecord& event) {
    const UInt8 charCode = UInt8(event.message & charCodeMask);
    const UInt8 keyCode = UInt8((event.message & keyCodeMask) >> kKeyCodeShift);
    // The character alone is not enough: 27 with some other key code is refused. A key code of 0
    // passes, so an event that carries just the character still counts.
    return charCode == kEscapeChar && (keyCode == kEscapeKeyCode || keyCode == 0);
}

bool IsCmdPeriod(const EventRecord& event) {
    return (event.modifiers & cmdKey) != 0 && (event.message & charCodeMask) == '.';
}

} // namespace

LPushButton* FindDefaultPushButton(LView* view) {
    return FindFirstPane<LPushButton>(view, [](const LPushButton& button) { return button.IsDefaultButton(); });
}

LPushButton* FindCancelPushButton(LView* view) {
    return FindFirstPane<LPushButton>(view,
                                      [](const LPushButton& button) { return button.GetValueMessage() == msg_Cancel; });
}

bool ClickButtonForKey(LView* window, const EventRecord& keyEvent) {
    const UInt8 charCode = UInt8(keyEvent.message & charCodeMask);
    LPushButton* button = nullptr;
    if (charCode == kEnterChar || charCode == kReturnChar) button = FindDefaultPushButton(window);
    else if (IsEscapeKey(keyEvent) || IsCmdPeriod(keyEvent)) button = FindCancelPushButton(window);
    if (button == nullptr) return false;
    // True means that a button was found; the outcome of the click is not looked at.
    button->SimulateHotSpotClick(kControlButtonPart);
    return true;
}
