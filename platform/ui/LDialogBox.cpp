// Dialog windows.
#include "platform/ui/LDialogBox.h"

#include "platform/ui/PushButtonSearch.h"

// Offers a key to the dialog's push buttons first, then to the window's own handling.
LDialogBox::LDialogBox(LStream* stream) : LWindow(stream) {}

Boolean LDialogBox::HandleKeyPress(const EventRecord& keyEvent) {
    return ClickButtonForKey(this, keyEvent) || LWindow::HandleKeyPress(keyEvent);
}
