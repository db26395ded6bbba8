// The layout editor window's small dialogs: a switch's number, the layout's counts of
// items and polygons, and the question before a custom track piece is replaced.
#include "app/CMainWindow.h"

#include "app/CMainTrackView.h"
#include "app/CPaneControler.h"
#include "app/EditorGeometry.h"
#include "items3d/C3DItemObject.h"
#include "model/CLandscapeItem.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "platform/PascalString.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/StDialogHandler.h"
#include "util/Misc.h"
#include "util/ui/CWindowUtil.h"
#include "util/ui/DialogBackground.h"

#include <algorithm>

namespace {

// Runs three modal dialogs of the editor window. Each method creates its dialog through
// StDialogHandler, fills the fields, shows it with ShowDialog and then waits in Run. Renumbering
// checks the typed number while the dialog is open and changes the switch only after it has closed
// with OK. The layout information is gathered beforehand by three counting functions that share
// one LayoutCounts. The overwrite question only returns the answer and leaves the replacing to its
// caller.
constexpr SInt16 kStringList = 1000;
constexpr SInt32 kReplacePieceString = 27;
constexpr SInt32 kNumberTakenString = 39;
constexpr SInt16 kNumberTakenLayout = 2002;
constexpr SInt16 kBeepDuration = 30;

constexpr PaneIDT kNumberField = FOUR_CHAR_CODE("numb");
constexpr PaneIDT kMessageText = FOUR_CHAR_CODE("mess");

// Polygons of the layout information: each vehicle or 3D item counts both faces; the
// ground counts per cell, and once more for hollows when any item is hollow.
constexpr SInt32 kItemFaces = 2;
constexpr SInt32 kGroundPolygonsPerCell = 32;
constexpr SInt32 kHollowPolygons = 800;

// The one selected piece when it has a switch, else null.
CTrackItem* SelectedSwitch() {
    // GetSelectTrack gives a single piece, so the count has to rule out a larger selection first.
    if (CTrackItem::GetSelectTrackCount() != 1) return nullptr;
    CTrackItem* piece = CTrackItem::GetSelectTrack();
    return piece != nullptr && piece->HasSwitch() ? piece : nullptr;
}

// Shows the dialog, its ground erased, as the front window.
void ShowDialog(LWindow* dialog) {
    EraseDialogBackground(dialog);
    dialog->Show();
    dialog->Select();
}

// All counts start at zero, so a counting function that returns early leaves a valid 0 for the
// dialog.
struct LayoutCounts {
    SInt32 vehicles = 0;
    SInt32 vehiclePolygons = 0;
    SInt32 trackItems = 0;
    SInt32 trackPolygons = 0;
    SInt32 groundPolygons = 0;
};

// Every vehicle that is not null is counted, but polygons are added only from kSteamLocomotive
// upwards and only when the 3D item is found by name. An item of 500 polygons adds 1000, and it
// adds them again for each further vehicle using it.
void CountVehicles(LayoutCounts& counts) {
    const CTrainControler* controler = CTrainControler::GetCTrainControler();
    if (controler == nullptr) return;
    for (CTrainItem* vehicle : controler->GetCTrainItemList()) {
        if (vehicle == nullptr) continue;
        ++counts.vehicles;
        if (vehicle->GetTrainType() < CTrainItem::kSteamLocomotive) continue;
        if (C3DItemObject* item = C3DItemObject::FindC3DItemObjectName(vehicle->Get3DItemObjectName())) {
            SInt32 vertices = 0;
            SInt32 polygons = 0;
            item->Get3DInfo(vertices, polygons);
            counts.vehiclePolygons += kItemFaces * polygons;
        }
    }
}

// Goes through the maps of all levels; empty items stay in a map but count neither as items nor as
// polygons.
void CountTrack(LayoutCounts& counts) {
    for (SInt32 level = 0; level < editor::kLevelCount; ++level) {
        const CTrackItem::CellMap* map = CTrackItem::GetTrackCellMap(level);
        if (map == nullptr) continue;
        for (const auto& entry : *map) {
            if (entry.second->IsEmpty()) continue;
            ++counts.trackItems;
            counts.trackPolygons += CMainTrackView::GetPolygonCount(entry.second);
        }
    }
}

// The grid size comes from the view of level 0. A grid of 20 by 10 cells gives 200 * 32 = 6400
// polygons, or 7200 with hollows; the 800 are added once, however many items are hollow.
void CountGround(LayoutCounts& counts) {
    const CMainTrackView* view = CMainTrackView::GetCMainTrackView(0);
    if (view == nullptr) return;
    counts.groundPolygons = view->GetColumns() * view->GetRows() * kGroundPolygonsPerCell;
    const CLandscapeItem::ItemMap& items = CLandscapeItem::GetsCLandscapeItemMap();
    if (std::any_of(items.begin(), items.end(), [](const auto& entry) { return entry.second->IsHollow(); })) {
        counts.groundPolygons += kHollowPolygons;
    }
}

} // namespace

// Does nothing unless exactly one piece is selected and it has a switch.
void CMainWindow::renumberingSwitch() {
    CTrackItem* piece = SelectedSwitch();
    if (piece == nullptr) return;
    const SInt32 current = piece->GetSwitchControlIndexNumber();
    StDialogHandler handler(kSwitchNumberLayout, this);
    LWindow* dialog = handler.GetDialog();
    if (dialog == nullptr) return;
    Misc::SetDescriptor(dialog, kNumberField, current);
    ShowDialog(dialog);
    SInt32 chosen = current;
    SDialogRun run;
    // Returning false keeps the dialog open for another try; true lets it close. Messages other
    // than OK pass without a check, so Cancel works whatever is in the field.
    run.accept = [&](MessageT message) {
        if (message != msg_OK) return true;
        chosen = Misc::GetValue(dialog, kNumberField);
        // Its own number leaves the switch as it is; numbers start at 1.
        if (chosen == current) return true;
        // For a switch numbered 4, typing 4 closes without a change, 0 beeps, a number in use
        // brings up the message, and a free 9 is accepted. The own number is tested before the
        // search, which could otherwise report it as taken.
        if (chosen < 1) {
            SysBeep(kBeepDuration);
            return false;
        }
        if (CTrackControlItem::FindControlIndexNumber(chosen) == nullptr) return true;
        std::string text;
        Misc::LoadResorceCString(kStringList, kNumberTakenString, text);
        Str255 message255;
        StringToPascal(text, message255);
        CWindowUtil::ShowPpobMessageDlg(kNumberTakenLayout, message255);
        return false;
    };
    // A refused number may still be in chosen when the user cancels, so the result of Run is
    // tested as well. The document is marked as changed only for a new number.
    if (handler.Run(run) != msg_OK || chosen == current) return;
    piece->SetSwitchControlIndexNumber(chosen);
    CPaneControler::UpdateCManagementWindow();
    ChangeDocument();
}

// Counts first and then shows fixed figures; nothing is recounted while the dialog is open.
void CMainWindow::showLayoutInfo() {
    LayoutCounts counts;
    CountVehicles(counts);
    CountTrack(counts);
    CountGround(counts);
    StDialogHandler handler(kLayoutInfoLayout, this);
    LWindow* dialog = handler.GetDialog();
    if (dialog == nullptr) return;
    const struct {
        PaneIDT pane;
        SInt32 value;
    } fields[] = {
        {FOUR_CHAR_CODE("pyC0"), counts.vehiclePolygons},
        {FOUR_CHAR_CODE("pyC1"), counts.trackPolygons},
        {FOUR_CHAR_CODE("pyC2"), counts.groundPolygons},
        {FOUR_CHAR_CODE("pyCA"), counts.vehiclePolygons + counts.trackPolygons + counts.groundPolygons},
        {FOUR_CHAR_CODE("itC0"), counts.vehicles},
        {FOUR_CHAR_CODE("itC1"), counts.trackItems},
        {FOUR_CHAR_CODE("itCA"), counts.vehicles + counts.trackItems},
    };
    // The totals are sums of the values above them, so landscape adds to the polygon total through
    // the ground but never to the item total.
    for (const auto& field : fields) Misc::SetDescriptor(dialog, field.pane, field.value);
    ShowDialog(dialog);
    handler.Run();
}

// True means that the piece may be replaced. That is also the answer when the dialog can't be
// created, and for any closing message other than Cancel.
bool CMainWindow::AskOverWriteRailTrack() {
    StDialogHandler handler(kOverwritePieceLayout, this);
    LWindow* dialog = handler.GetDialog();
    if (dialog == nullptr) return true;
    std::string text;
    Misc::LoadResorceCString(kStringList, kReplacePieceString, text);
    Misc::SetDescriptor(dialog, kMessageText, text);
    ShowDialog(dialog);
    return handler.Run() != msg_Cancel;
}
