// The reusable window.
#include "util/ui/CWindow.h"

#include "platform/ui/PushButtonSearch.h"

// Offers a key to the push buttons first; the commander sees it only when no button takes it.
CWindow::CWindow(LStream* stream) : LWindow(stream) {}

LPane* CWindow::CreateCWindowStream(LStream* stream) {
    return new CWindow(stream);
}

Boolean CWindow::HandleKeyPress(const EventRecord& keyEvent) {
    return ClickButtonForKey(this, keyEvent) || LCommander::HandleKeyPress(keyEvent);
}
