// The train panel: its bounds, its flag and the headers that say whether it lists trains.
#include "windows/CTrainControlWindow.h"

#include "platform/quickdraw/Rects.h"
#include "util/Misc.h"
#include "util/ui/CWindowUtil.h"
#include "util/ui/DialogBackground.h"
#include "util/ui/SoleWindow.h"
#include "windows/CPreferenceWindow.h"
#include "windows/CTrainControlView.h"
#include "windows/ToolPanels.h"

CTrainControlWindow::CTrainControlWindow(LStream* stream) : LWindow(stream) {
    SoleWindow<CTrainControlWindow>::Enter(this);
}

CTrainControlWindow::~CTrainControlWindow() {
    SoleWindow<CTrainControlWindow>::Leave(this);
    tool_panels::SaveBoundsAndUpdateMenus(this, kLayoutID);
}

CTrainControlWindow* CTrainControlWindow::GetCTrainControlWindow() {
    return SoleWindow<CTrainControlWindow>::Get();
}

CTrainControlWindow* CTrainControlWindow::CreateCTrainControlWindow(ResIDT layoutID, LCommander* superCommander) {
    // An open panel is returned as it is; the layout ID and commander passed in are then not used.
    if (CTrainControlWindow* open = GetCTrainControlWindow()) return open;
    CTrainControlWindow* window = tool_panels::Build<CTrainControlWindow>(layoutID, superCommander);
    if (window == nullptr) return nullptr;
    window->Show();
    return window;
}

void CTrainControlWindow::FinishCreateSelf() {
    EraseDialogBackground(this);
    Rect stored{};
    CPreferenceWindow::LoadWindowBounds(kLayoutID, stored);
    // The rectangle starts out empty, so when no bounds are loaded the window keeps the position
    // and size its layout gave it.
    if (!EmptyRect(&stored)) CWindowUtil::DoSetBounds(this, stored);
    if (auto* list = dynamic_cast<CTrainControlView*>(FindPaneByID(kListPane))) list->createTrainItemView();
    // The rows were just built, but the headers have not been set yet; raising the flag lets the
    // first SpendTime do that through updateTrain.
    Update();
    StartIdling();
    StartRepeating();
}

void CTrainControlWindow::SpendTime(const EventRecord&) {
    // Idle and repeating passes both end up here, so a pass without a raised flag must cost
    // nothing. Several updates between two passes are served by one rebuild.
    if (!mNeedsUpdate) return;
    updateTrain();
    Draw();
    mNeedsUpdate = false;
}

void CTrainControlWindow::updateTrain() {
    auto* list = dynamic_cast<CTrainControlView*>(FindPaneByID(kListPane));
    if (list != nullptr) list->updateTrainItemView();
    // Read after the list has been updated, so the count is current. A missing list pane counts as
    // no rows, and the two headers are always switched oppositely.
    const bool rows = list != nullptr && list->GetTrainCount() > 0;
    Misc::Show(this, kRowsHeader, rows);
    Misc::Show(this, kNoRowsHeader, !rows);
    Refresh();
}
