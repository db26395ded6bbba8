// The landscape picture's handles.
#include "app/CResizeLandscapeAttachment.h"

#include "app/CLandscapeItemPane.h"
#include "app/CMainWindow.h"
#include "app/CPaneControler.h"
#include "platform/ui/LView.h"

// Gives a landscape picture its handles: the attachment builds its own kind of frame, and a press
// on that frame saves undo before the inherited code handles it.
CResizeLandscapeAttachment::CResizeLandscapeAttachment(LPane* pane)
    : CResizePaneAttachment(pane, true, msg_AnyMessage, true) {}

void CResizeLandscapeAttachment::createCResizePaneAttachmentFrame() {
    // Deleting and clearing come before the null test, so a missing pane leaves no dangling frame
    // pointer.
    delete mFrame;
    mFrame = nullptr;
    if (mPane == nullptr) return;
    auto* frame = new CResizeLandscapeAttachmentFrame(*mPane, this);
    mFrame = frame;
    frame->FinishCreate();
}

void CResizeLandscapeAttachment::Select() {
    CResizePaneAttachment::Select();
    if (auto* pane = dynamic_cast<CLandscapeItemPane*>(mPane))
        CPaneControler::UpdateCLandscapeControlButton(pane->GetCLandscapeItem());
}

Boolean CResizeLandscapeAttachmentFrame::cursorMouseDown(Point start) {
    CMainWindow* window = CMainWindow::GetCMainWindow();
    auto* pane = GetAttachment() != nullptr ? dynamic_cast<CLandscapeItemPane*>(GetAttachment()->GetLPane()) : nullptr;
    // The undo copy has to precede the inherited press handling, which may change the item;
    // without a window or item the press still goes through.
    if (window != nullptr && pane != nullptr && pane->GetCLandscapeItem() != nullptr)
        window->SaveUndo(pane->GetCLandscapeItem(), true);
    return CResizePaneAttachmentFrame::cursorMouseDown(start);
}
