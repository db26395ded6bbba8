// Finding a window's default and cancel push buttons: the first in depth-first sub pane
// order that fits, also inside nested views; views themselves are never taken.
#pragma once

#include "platform/ui/UITypes.h"

class LPushButton;
class LView;

LPushButton* FindDefaultPushButton(LView* view);
// The first push button whose value message is msg_Cancel.
LPushButton* FindCancelPushButton(LView* view);
// Return and Enter click the default button, Escape and Command-period the cancel
// button (as a simulated click); true when a button took the key.
bool ClickButtonForKey(LView* window, const EventRecord& keyEvent);
