// The command palette window and its buttons.
#include "app/CCommandToolWindow.h"

#include "platform/quickdraw/Rects.h"
#include "platform/ui/CommandStatus.h"
#include "platform/ui/LApplication.h"
#include "platform/ui/LMenuBar.h"
#include "platform/ui/UReanimator.h"
#include "util/ui/CWindowUtil.h"
#include "windows/CPreferenceWindow.h"

// Keeps one command palette at a time and remembers where it stood. Creation returns the open
// palette or reads a new one from its layout, places it and shows it; the destructor stores its
// bounds. The constructor and destructor enter and leave SoleWindow, which is how the next
// creation finds a palette already open.
CCommandToolWindow::CCommandToolWindow(LStream* stream) : LWindow(stream) {
    SoleWindow<CCommandToolWindow>::Enter(this);
}

CCommandToolWindow::~CCommandToolWindow() {
    Rect bounds;
    GetGlobalBounds(bounds);
    CPreferenceWindow::SaveWindowBounds(kLayoutID, bounds);
    SoleWindow<CCommandToolWindow>::Leave(this);
    // The menu's mark shows the palette closed.
    if (LCommander::GetTarget() == LApplication::GetApplication()) {
        if (LMenuBar* bar = LMenuBar::GetCurrentMenuBar()) bar->UpdateMenus();
    }
}

CCommandToolWindow* CCommandToolWindow::CreateCCommandToolWindow(ResIDT layoutID, LCommander* superCommander) {
    if (CCommandToolWindow* open = GetCCommandToolWindow()) return open;
    auto* window = UReanimator::ReadWindowAs<CCommandToolWindow>(layoutID, superCommander);
    if (window == nullptr) return nullptr;
    // The stored bounds are applied before Show, so the palette does not appear in one place and
    // jump to another.
    window->FinishCreateSelf();
    window->Show();
    // The new buttons take their states after the next pass of the loop.
    SetUpdateCommandStatus(true);
    return window;
}

void CCommandToolWindow::FinishCreateSelf() {
    Rect stored{};
    CPreferenceWindow::LoadWindowBounds(kLayoutID, stored);
    // The rectangle starts empty, so without a stored record the palette keeps the layout's
    // position.
    if (!EmptyRect(&stored)) CWindowUtil::DoSetBounds(this, stored);
}

CCommandToolCmdBevelButton::CCommandToolCmdBevelButton(LStream* stream, UInt32 implementationID)
    : LCmdBevelButton(stream, implementationID) {
    // Command 0 means the layout named none, and the button's value message is sent instead.
    if (GetCommand() == 0) SetCommand(CommandT(GetValueMessage()));
    StartStatusTimer(kStatusInterval);
}
