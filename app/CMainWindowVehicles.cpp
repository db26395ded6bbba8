// The layout editor window's vehicles: making them with their icon panes, queuing them for
// removal, and the vehicle commands of the icons' menus.
#include "app/CMainWindow.h"
#include "app/CMainWindowPaneCommands.h"

#include "app/CMainTrackView.h"
#include "app/CTrackItemPane.h"
#include "app/CTrainItemPane.h"
#include "model/CTrackItem.h"
#include "model/CTrainItem.h"

namespace {

// The vehicle a menu command names, while it lives.
CTrainItem* VehicleParam(void* param) {
    return CTrainItem::FindCTrainItem(static_cast<CTrainItem*>(param));
}

// Redraws the whole view that holds the icon, not just the icon's own pane. A vehicle without a
// pane, or a pane outside a view, is passed over; the vehicle itself must not be null, so the
// commands below test it first.
void RefreshVehicleView(CTrainItem* vehicle) {
    CTrainItemPane* pane = vehicle->GetLPane();
    if (LView* view = pane != nullptr ? pane->GetSuperView() : nullptr) view->Refresh();
}

} // namespace

// Returns null without a track item to stand on. The icon goes into the view that holds the
// track's own pane, or into the view of the track's level when the track has no pane.
CTrainItem* CMainWindow::CreateCTrainItem(CTrackItem* track, CTrainItem::eTrainType type, char const* name) {
    if (track == nullptr) return nullptr;
    auto* vehicle = new CTrainItem(track, type, name);
    LView* view = track->GetLPane() != nullptr ? track->GetLPane()->GetSuperView()
                                               : CMainTrackView::GetCMainTrackView(track->GetLevel());
    CTrainItemPane::CreateCTrainItemPane(vehicle, view);
    updateButton();
    ChangeDocument();
    return vehicle;
}

// Only queues: the vehicle is handed to the auto-release list, not deleted here. A pointer that
// the lookup no longer finds is ignored.
void CMainWindow::RemoveCTrainItem(CTrainItem* vehicle, bool wholeTrain) {
    if (CTrainItem::FindCTrainItem(vehicle) == nullptr) return;
    if (!wholeTrain) {
        CTrainItem::AddAutoReleaseCTrainItem(vehicle);
        return;
    }
    // Starting from the head queues the whole train, whichever of its vehicles the command named.
    CTrainItem* head = vehicle->GetHeadTrain();
    for (CTrainItem* next = head; next != nullptr;) {
        CTrainItem::AddAutoReleaseCTrainItem(next);
        next = next->GetJoinEndTrain();
        // Vehicles joined in a ring lead back to the head: with A, B and C the walk queues each
        // once and stops at A, where it would otherwise never end.
        if (next == head) break;
    }
}

void editorcommands::NotAnswered(CMainWindow&, CommandT, EditorCommandState&) {}

void editorcommands::RemoveVehicle(CMainWindow& window, CommandT command, void* param) {
    // Only 'deAT' takes the whole train; another command sent here removes the single vehicle.
    window.RemoveCTrainItem(VehicleParam(param), command == FOUR_CHAR_CODE("deAT"));
}

void editorcommands::ReverseVehicle(CMainWindow& window, CommandT command, void* param) {
    CTrainItem* vehicle = VehicleParam(param);
    if (vehicle == nullptr) return;
    vehicle->Reverse(true, command == FOUR_CHAR_CODE("revT"));
    RefreshVehicleView(vehicle);
    window.ChangeDocument();
}

void editorcommands::UncoupleVehicle(CMainWindow& window, CommandT command, void* param) {
    CTrainItem* vehicle = VehicleParam(param);
    if (vehicle == nullptr) return;
    vehicle->CutOffTrain(command == FOUR_CHAR_CODE("cutE"));
    RefreshVehicleView(vehicle);
    window.ChangeDocument();
}

void editorcommands::FollowVehicle(CMainWindow&, CommandT, void* param) {
    if (CTrainItem* vehicle = VehicleParam(param)) CTrainItem::SetCameraTrain(vehicle);
}
