// The landscape panel's texture panes.
#include "windows/CTexturePane.h"

#include "windows/CTextureWindow.h"

// Gives a pane its texture file, at first the default one, and reports clicks by broadcasting;
// SetFSSpec also drops the old picture, so the next drawing cannot show it.
CTexturePane::CTexturePane(LStream* stream) : CImageViewPane(stream) {}

void CTexturePane::ClickSelf(const SMouseDownEvent&) {
    if (sClickCount > 0) BroadcastMessage(MessageT(GetPaneID()), this);
}

void CTexturePane::Select(bool scroll) {
    CImageViewPane::Select(scroll);
}

void CTexturePane::FinishCreateSelf() {
    if (HasItem()) return;
    FSSpec file;
    // The result can be ignored: on failure file is left empty.
    CTextureWindow::GetTextureFileFSSpec(kDefaultTexture, file);
    SetFSSpec(file);
}

void CTexturePane::SetFSSpec(FSSpec& file) {
    mItem = file;
    mPicture.reset();
    Refresh();
}
