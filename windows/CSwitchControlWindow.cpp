// The switch panel: its bounds, its flag and the switch numbers toggle.
#include "windows/CSwitchControlWindow.h"

#include "model/CTrackControlItem.h"
#include "platform/quickdraw/Rects.h"
#include "platform/ui/LBevelButton.h"
#include "platform/ui/LMenuBar.h"
#include "render/CDocumentRenderer.h"
#include "util/Misc.h"
#include "util/ui/CWindowUtil.h"
#include "util/ui/DialogBackground.h"
#include "util/ui/SoleWindow.h"
#include "windows/C3DViewWindow.h"
#include "windows/CPreferenceWindow.h"
#include "windows/CSwitchControlView.h"
#include "windows/ToolPanels.h"

namespace {

// Runs the switch panel around two flows. Update raises mNeedsUpdate, which makes the window want
// ticks, and the next SpendTime sets the toggle, rebuilds the grid and drops the flag. A click on
// the numbers toggle goes to the renderer, and UpdateShowSwitchButton then sets the button and the
// menus from the renderer's state. The static methods reach the open panel through SoleWindow,
// which the constructor enters and the destructor leaves. Bounds are saved on destruction and read
// back on creation.
constexpr SInt16 kStringList = 1000;

} // namespace

CSwitchControlWindow::CSwitchControlWindow(LStream* stream) : LWindow(stream) {
    SoleWindow<CSwitchControlWindow>::Enter(this);
}

CSwitchControlWindow::~CSwitchControlWindow() {
    SoleWindow<CSwitchControlWindow>::Leave(this);
    // Runs after Leave, so the menus are updated once the panel has given up its place as the open
    // one.
    tool_panels::SaveBoundsAndUpdateMenus(this, kLayoutID);
}

CSwitchControlWindow* CSwitchControlWindow::GetCSwitchControlWindow() {
    return SoleWindow<CSwitchControlWindow>::Get();
}

CSwitchControlWindow* CSwitchControlWindow::CreateCSwitchControlWindow(ResIDT layoutID,
                                                                       LCommander* superCommander) {
    // The open panel is returned as it is, without a new rebuild request.
    if (CSwitchControlWindow* open = GetCSwitchControlWindow()) return open;
    // Linked to the numbers toggle only: the grid listens to its own buttons.
    auto* window = UReanimator::ReadWindowAs<CSwitchControlWindow>(layoutID, superCommander);
    if (window == nullptr) return nullptr;
    // Comes before Show so that the panel appears at its stored place. The Update after it leaves
    // the toggle and the no-switch text to the first idle pass, since FinishCreateSelf does not
    // set them.
    window->FinishCreateSelf();
    window->Update();
    window->StartIdling();
    window->Show();
    return window;
}

void CSwitchControlWindow::FinishCreateSelf() {
    EraseDialogBackground(this);
    Rect stored{};
    CPreferenceWindow::LoadWindowBounds(kLayoutID, stored);
    // An empty rectangle means that nothing was stored, and the layout's own bounds stay.
    if (!EmptyRect(&stored)) CWindowUtil::DoSetBounds(this, stored);
    if (auto* numbers = dynamic_cast<LBevelButton*>(FindPaneByID(kNumbersPane))) numbers->AddListener(this);
    // Has to follow the change of bounds, because the grid takes its column count from its current
    // width.
    if (auto* grid = dynamic_cast<CSwitchControlView*>(FindPaneByID(kGridPane))) grid->createSwitchButton();
}

void CSwitchControlWindow::UpdateShowSwitchButton() {
    if (CSwitchControlWindow* panel = GetCSwitchControlWindow()) {
        C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow();
        CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer();
        // Without a 3D view or a renderer the numbers count as hidden, and the title offers to
        // show them.
        const bool shown = view != nullptr && renderer != nullptr && renderer->isVisibleSwitchNumber();
        // Setting the toggle's value would otherwise arrive in ListenToMessage as a click.
        panel->StopListening();
        Misc::SetEnable(panel, kNumbersPane, view != nullptr);
        Misc::SetValue(panel, kNumbersPane, shown ? 1 : 0);
        Misc::SetDescriptor(panel, kNumbersPane,
                            Misc::LoadResorceCString(kStringList, shown ? kHideNumbersString : kShowNumbersString));
        panel->StartListening();
        panel->Refresh();
    }
    // Done even when no panel is open.
    if (LMenuBar* bar = LMenuBar::GetCurrentMenuBar()) bar->UpdateMenus();
}

void CSwitchControlWindow::SpendTime(const EventRecord&) {
    if (!mNeedsUpdate) return;
    UpdateShowSwitchButton();
    updateButton();
    mNeedsUpdate = false;
}

void CSwitchControlWindow::updateButton() {
    if (auto* grid = dynamic_cast<CSwitchControlView*>(FindPaneByID(kGridPane))) grid->createSwitchButton();
    // Shows the text when the count is 0 and hides it otherwise, so it also goes away once a
    // switch gets a number.
    Misc::Show(this, kNoSwitchPane, CTrackControlItem::GetControlIndexNumberCount() == 0);
    Refresh();
}

void CSwitchControlWindow::ListenToMessage(MessageT message, void*) {
    if (message != kNumbersPane) return;
    StopListening();
    const SInt32 value = Misc::GetValue(this, kNumbersPane);
    if (C3DViewWindow* view = C3DViewWindow::GetC3DViewWindow()) {
        if (CDocumentRenderer* renderer = CDocumentRenderer::GetCDocumentRenderer())
            renderer->setVisibleSwitchNumber(value == 1);
        view->Refresh();
    }
    StartListening();
    // Called after listening is back on, as it has its own stop and start. It takes the state from
    // the renderer, so a click that reached no renderer puts the toggle back to 0.
    UpdateShowSwitchButton();
}
