// The coupling overlay of a grid view: lines between the icons of coupled vehicles.
#include "app/CMainTrackView.h"

#include "app/CMainWindow.h"
#include "app/CTrainItemPane.h"
#include "app/EditorFocus.h"
#include "app/EditorGeometry.h"
#include "model/CTrainControler.h"
#include "model/CTrainItem.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/PortState.h"
#include "platform/ui/UHiliteColor.h"

#include <vector>

namespace {

constexpr SInt16 kPenSize = 4;
// The line runs between the points moved up and left by half the pen.
constexpr SInt16 kPenOffset = kPenSize / 2;

// Whether the vehicle shows its icon and stands on a valid point; its point then.
bool IconPoint(CTrainItem* vehicle, SPoint32& point) {
    CTrainItemPane* pane = vehicle->GetLPane();
    return pane != nullptr && pane->isShowTrainIcon() && vehicle->GetPoint(point);
}

} // namespace

void CMainTrainItemInfoView::DrawSelf() {
    auto* grid = dynamic_cast<CMainTrackView*>(GetSuperView());
    CMainWindow* window = CMainWindow::GetCMainWindow();
    const SInt32 level = window != nullptr ? window->GetLevel() : 0;
    if (grid == nullptr || grid->GetLevel() != level) return;
    CTrainControler* controler = CTrainControler::GetCTrainControler();
    if (controler == nullptr || !editor::FocusPort(grid)) return;
    PenState saved;
    GetPenState(&saved);
    PenSize(kPenSize, kPenSize);
    RGBColor hilite;
    GetDragHiliteColor(GetWindow(), &hilite);
    RGBForeColor(&hilite);
    const std::vector<CTrainItem*> vehicles = controler->GetCTrainItemList();
    for (CTrainItem* head : vehicles) {
        if (CTrainItem::FindCTrainItem(head) == nullptr || !head->IsHeadTrain() || head->GetLevel() != level) continue;
        CTrainItem* previous = head;
        for (CTrainItem* next = head->GetJoinEndTrain(); next != nullptr && next != head;
             previous = next, next = next->GetJoinEndTrain()) {
            SPoint32 from;
            SPoint32 to;
            if (!IconPoint(previous, from) || !IconPoint(next, to)) continue;
            // The points lie in the grid's image, as its sub panes' frames do.
            grid->ImageToPortPoint(from, from);
            grid->ImageToPortPoint(to, to);
            MoveTo(SInt16(from.h - kPenOffset), SInt16(from.v - kPenOffset));
            LineTo(SInt16(to.h - kPenOffset), SInt16(to.v - kPenOffset));
        }
    }
    RGBForeColor(&editor::kBlack);
    SetPenState(&saved);
}
