// Dialogs drawn on their style's background.
#include "util/ui/DialogBackground.h"

#include "platform/ui/LPaintAttachment.h"
#include "platform/ui/LWindow.h"
#include "platform/ui/WindowBackground.h"

// Attaches an eraser in the window's background colour, then requests a redraw so that it shows;
// null does nothing.
void EraseDialogBackground(LWindow* dialog) {
    if (dialog == nullptr) return;
    dialog->AddAttachment(new LColorEraseAttachment(WindowBackgroundColor(dialog)));
    dialog->Refresh();
}
