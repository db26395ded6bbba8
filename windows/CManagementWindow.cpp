// The management window: its two pages, its flag, and the update entry of all panels.
#include "windows/CManagementWindow.h"

#include "model/CTrackControlItem.h"
#include "platform/quickdraw/Rects.h"
#include "platform/ui/LRangeControls.h"
#include "util/Misc.h"
#include "util/ui/CWindowUtil.h"
#include "util/ui/DialogBackground.h"
#include "util/ui/SoleWindow.h"
#include "windows/CPreferenceWindow.h"
#include "windows/CSwitchControlView.h"
#include "windows/CSwitchControlWindow.h"
#include "windows/CTrainControlView.h"
#include "windows/CTrainControlWindow.h"
#include "windows/ToolPanels.h"

namespace {

// Keeps the train list and the switch grid current on two tab pages. UpdateWindow() only raises a
// flag on each open panel; this window's next SpendTime() that finds the flag up calls update(),
// draws and lowers it. A tab change takes a shorter path: doChangeTab() shows the page and calls
// update() at once, leaving the flag alone. FinishCreateSelf() ends up there too, so the lists are
// filled before CreateCManagementWindow() calls Show().
constexpr PaneIDT kRowsHeader = FOUR_CHAR_CODE("hed1");
constexpr PaneIDT kNoRowsHeader = FOUR_CHAR_CODE("hed2");
constexpr PaneIDT kNoSwitchPane = FOUR_CHAR_CODE("noPt");
constexpr SInt32 kTrainTab = 1;
constexpr SInt32 kSwitchTab = 2;

} // namespace

CManagementWindow::CManagementWindow(LStream* stream) : LWindow(stream) {
    SoleWindow<CManagementWindow>::Enter(this);
}

CManagementWindow::~CManagementWindow() {
    SoleWindow<CManagementWindow>::Leave(this);
    tool_panels::SaveBoundsAndUpdateMenus(this, kLayoutID);
}

CManagementWindow* CManagementWindow::GetCManagementWindow() {
    return SoleWindow<CManagementWindow>::Get();
}

CManagementWindow* CManagementWindow::CreateCManagementWindow(ResIDT layoutID, LCommander* superCommander) {
    if (CManagementWindow* open = GetCManagementWindow()) return open;
    // Linked to the tabs only: the lists listen to their own rows and buttons.
    auto* window = UReanimator::ReadWindowAs<CManagementWindow>(layoutID, superCommander);
    if (window == nullptr) return nullptr;
    window->FinishCreateSelf();
    window->Show();
    return window;
}

// Looks up each panel on its own, so the train and switch panels are reached even while the
// management window is closed.
void CManagementWindow::UpdateWindow() {
    if (CManagementWindow* open = GetCManagementWindow()) open->Update();
    if (CTrainControlWindow* trains = CTrainControlWindow::GetCTrainControlWindow()) trains->Update();
    if (CSwitchControlWindow* switches = CSwitchControlWindow::GetCSwitchControlWindow()) switches->Update();
}

void CManagementWindow::FinishCreateSelf() {
    EraseDialogBackground(this);
    Rect stored{};
    CPreferenceWindow::LoadWindowBounds(kLayoutID, stored);
    // An empty rectangle, the value it starts with, means there are no stored bounds: the window
    // then stays where its layout put it.
    if (!EmptyRect(&stored)) CWindowUtil::DoSetBounds(this, stored);
    if (auto* tabs = dynamic_cast<LTabsControl*>(FindPaneByID(kTabsPane))) tabs->AddListener(this);
    doChangeTab(kTrainTab);
    StartUpdate();
}

void CManagementWindow::StartUpdate() {
    StartIdling();
    StartRepeating();
}

void CManagementWindow::StopUpdate() {
    StopIdling();
    StopRepeating();
}

void CManagementWindow::SpendTime(const EventRecord&) {
    if (!mNeedsUpdate) return;
    update();
    Draw();
    mNeedsUpdate = false;
}

void CManagementWindow::ListenToMessage(MessageT message, void*) {
    // 0 makes doChangeTab() read the selection back from the tabs instead of setting it.
    if (message == kTabsPane) doChangeTab(0);
}

void CManagementWindow::doChangeTab(SInt32 tab) {
    // SetValue() below can broadcast the tabs' message, which would bring ListenToMessage() back
    // in here before the pages are switched.
    StopListening();
    if (auto* tabs = dynamic_cast<LTabsControl*>(FindPaneByID(kTabsPane))) {
        if (tab != 0) tabs->SetValue(tab);
        const SInt32 shown = tabs->GetValue();
        // A value other than the two tabs leaves both pages as they are; 2 hides the train page
        // and shows the switch page.
        if (shown == kTrainTab || shown == kSwitchTab) {
            Misc::Show(this, kTrainPage, shown == kTrainTab);
            Misc::Show(this, kSwitchPage, shown == kSwitchTab);
        }
    }
    StartListening();
    update();
}

void CManagementWindow::update() {
    if (auto* list = dynamic_cast<CTrainControlView*>(FindPaneByID(CTrainControlView::class_ID))) {
        // The rows come first, because the two headers below are chosen by the count they leave.
        list->createTrainItemView();
        Misc::Show(this, kRowsHeader, list->GetTrainCount() > 0);
        Misc::Show(this, kNoRowsHeader, list->GetTrainCount() == 0);
    }
    const SInt32 switches = CTrackControlItem::GetControlIndexNumberCount();
    if (auto* grid = dynamic_cast<CSwitchControlView*>(FindPaneByID(CSwitchControlView::class_ID))) {
        // With an unchanged count the buttons stay and are only updated; a grid of 4 buttons
        // facing 5 switches is created anew.
        if (grid->GetSwitchCount() == switches)
            grid->updateSwitchButton();
        else
            grid->createSwitchButton();
    }
    Misc::Show(this, kNoSwitchPane, switches == 0);
}
