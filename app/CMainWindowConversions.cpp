// The layout editor window's compatibility check: a layout written by an older version is
// brought to the current form in memory right after it is loaded. The file on disk stays
// as it is until the user saves.
#include "app/CMainWindow.h"

#include "app/CLandscapeItemView.h"
#include "app/CMainTrackView.h"
#include "app/LayoutVersions.h"
#include "model/CLandscapeItem.h"
#include "platform/quickdraw/Rects.h"

#include <algorithm>

namespace {

// Older layouts kept landscape heights for a grid of this many cells a side.
constexpr double kOlderHeightGrid = 11.0;

// B: landscape pictures were placed in window coordinates; the layer's own image counts.
void MoveLandscapeIntoLayerImage(CMainWindow& window) {
    auto* layer = dynamic_cast<CLandscapeItemView*>(window.FindPaneByID(CMainWindow::kLandscapeViewPane));
    if (layer == nullptr) return;
    Rect port;
    layer->CalcPortFrameRect(port);
    for (const auto& entry : CLandscapeItem::GetsCLandscapeItemMap()) {
        CLandscapeItem* item = entry.second;
        if (item->GetLPane() == nullptr) continue;
        Rect frame;
        item->GetFrameRect(frame);
        OffsetRect(&frame, SInt16(-port.left), SInt16(-port.top));
        item->SetFrameRect(frame);
        item->SetLandscapeItemTrack();
    }
}

// C: landscape heights scale with the larger side of the grid.
void ScaleLandscapeHeights(CMainWindow& window) {
    if (CMainTrackView::GetCMainTrackView(0) == nullptr) return;
    SInt32 columns = 0;
    SInt32 rows = 0;
    window.GetSize(columns, rows);
    const double larger = std::max(columns, rows);
    for (const auto& entry : CLandscapeItem::GetsCLandscapeItemMap()) {
        CLandscapeItem* item = entry.second;
        item->SetHeight(item->GetHeight() * larger / kOlderHeightGrid);
    }
}

} // namespace

bool CMainWindow::checkCompatibleDocument(CMainWindow* window, UInt16 version) {
    using namespace layoutversion;
    if (window == nullptr || version >= kCurrent) return false;
    if (version < kCurrentFileForm) {
        if (CMainTrackView* view = CMainTrackView::GetCMainTrackView(0)) view->convertDocument_01_to_02();
    } else if (version < kLandscapeInImage) {
        MoveLandscapeIntoLayerImage(*window);
    }
    if (version < kLandscapeHeightScale) ScaleLandscapeHeights(*window);
    if (version < kFittedPictures) CMainTrackView::convertDocument_earlier_1_02();
    if (version < kTypedBridgeStands) CMainTrackView::convertDocument_earlier_1_30();
    return true;
}
