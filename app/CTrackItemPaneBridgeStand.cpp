// The bridge stands of the track piece panes: the icons of the seven stand kinds in eight
// directions, loaded with the first pane and disposed of with the last, and a cell's stand
// drawn under its track, turned to the direction of the cell's first line.
#include "app/CTrackItemPane.h"

#include "app/CMainWindow.h"
#include "geometry/COpenGLUtil.h"
#include "model/CTrackItem.h"
#include "model/LineItem.h"
#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/GWorlds.h"
#include "util/image/CGWorldUtil.h"
#include "util/image/OffscreenImages.h"

#include <cmath>

namespace {

constexpr SInt32 kStandKinds = 7;
constexpr SInt32 kDirections = 8;
constexpr SInt32 kDirectionStep = 45;
constexpr SInt32 kFullTurn = 360;
constexpr SInt32 kHalfTurn = 180;
// The icons are drawn for a track running up the cell; a line's direction is a quarter turn
// from that.
constexpr SInt32 kIconTurn = 90;
// Half a direction step: an angle takes the nearest of the eight directions.
constexpr double kHalfDirectionStep = 22.5;
constexpr SInt16 kFirstIconPicture = 11934;
constexpr SInt32 kCellMiddle = 20;
constexpr UInt32 kFirstStandType = CTrackControlItem::kBridgeStand1;
// The seventh kind follows the six stand variants of the model.
constexpr UInt32 kLastStandType = kFirstStandType + kStandKinds - 1;

SInt32 sGWorldRetainCount = 0;
GWorldPtr sBridgeStandIconGWorld[kStandKinds][kDirections] = {};
GWorldPtr sBridgeStandMaskGWorld[kStandKinds][kDirections] = {};

// The picture drawn into row[0], then turned into row[1] to row[7]; images already there
// stay, those that cannot be made stay null.
void LoadDirections(GWorldPtr (&row)[kDirections], SInt16 picture) {
    if (row[0] == nullptr) CGWorldUtil::rsrc2GWorld(&row[0], picture);
    if (row[0] == nullptr) return;
    Rect bounds;
    GetPortBounds(row[0], &bounds);
    for (SInt32 direction = 1; direction < kDirections; ++direction) {
        if (row[direction] != nullptr) continue;
        row[direction] = NewOP(&bounds, nullptr, 0);
        if (row[direction] != nullptr)
            CGWorldUtil::RotateOffscreen(SInt16(direction * kDirectionStep), row[0], row[direction]);
    }
}

void DisposeAll(GWorldPtr (&images)[kStandKinds][kDirections]) {
    for (auto& row : images) {
        for (GWorldPtr& image : row) {
            DisposeOP(image);
            image = nullptr;
        }
    }
}

} // namespace

void CTrackItemPane::RetainBridgeStandIcons() {
    if (sGWorldRetainCount == 0) {
        for (SInt32 kind = 0; kind < kStandKinds; ++kind) {
            LoadDirections(sBridgeStandIconGWorld[kind], SInt16(kFirstIconPicture + 2 * kind));
            LoadDirections(sBridgeStandMaskGWorld[kind], SInt16(kFirstIconPicture + 2 * kind + 1));
        }
    }
    ++sGWorldRetainCount;
}

void CTrackItemPane::ReleaseBridgeStandIcons() {
    if (sGWorldRetainCount > 0 && --sGWorldRetainCount == 0) {
        DisposeAll(sBridgeStandIconGWorld);
        DisposeAll(sBridgeStandMaskGWorld);
    }
}

SInt32 CTrackItemPane::BridgeStandDirection(SInt32 angle) {
    SInt32 turned = SInt32(angle + kHalfDirectionStep) % kFullTurn;
    if (turned < 0) turned += kFullTurn;
    return turned / kDirectionStep;
}

void CTrackItemPane::drawBridgeStandIcon(CTrackControlItem::eControlType type, SInt32 angle, Point centre) {
    if (type < kFirstStandType || type > kLastStandType) return;
    const SInt32 direction = BridgeStandDirection(angle);
    GWorldPtr icon = sBridgeStandIconGWorld[type - kFirstStandType][direction];
    GWorldPtr mask = sBridgeStandMaskGWorld[type - kFirstStandType][direction];
    if (icon == nullptr || mask == nullptr) return;
    Rect source;
    GetPortBounds(icon, &source);
    Rect maskBounds;
    GetPortBounds(mask, &maskBounds);
    const SInt16 width = SInt16(source.right - source.left);
    const SInt16 height = SInt16(source.bottom - source.top);
    const SInt16 left = SInt16(centre.h - width / 2);
    const SInt16 top = SInt16(centre.v - height / 2);
    const Rect placed{top, left, SInt16(top + height), SInt16(left + width)};
    GrafPtr port = nullptr;
    GetPort(&port);
    CopyDeepMask(GetPortBitMapForCopyBits(icon), GetPortBitMapForCopyBits(mask), GetPortBitMapForCopyBits(port),
                 &source, &maskBounds, &placed, srcCopy, nullptr);
}

void CTrackItemPane::DrawTrackBridgeStand(const Rect& cell) {
    CTrackItem* item = GetCTrackItem();
    CMainWindow* window = CMainWindow::GetCMainWindow();
    if (item == nullptr || (window != nullptr && item->GetLevel() != window->GetLevel())) return;
    CTrackControlItem* stand = item->HasElevatedTrackBridgeStand();
    if (stand == nullptr || stand->GetCTrackItem() == nullptr) return;
    Rect frame;
    stand->GetFrame(frame);
    if (frame.right <= frame.left || frame.bottom <= frame.top) return;
    // The stand stands under the middle of the cell's first line, across its direction; a
    // cell without lines shows it at its centre.
    SInt32 angle = 0;
    Point centre{SInt16(cell.top + kCellMiddle), SInt16(cell.left + kCellMiddle)};
    const std::vector<Pt>* points = item->GetLine(0, LineItem::kLineNone);
    if (points != nullptr && !points->empty()) {
        const Pt& first = points->front();
        const Pt& last = points->back();
        angle = SInt32(COpenGLUtil::calc_angle(first.x - kCellMiddle, first.y - kCellMiddle, last.x - kCellMiddle,
                                               last.y - kCellMiddle));
        const Pt& middle = (*points)[points->size() / 2];
        centre = Point{SInt16(cell.top + middle.y), SInt16(cell.left + middle.x)};
    }
    const LineItem* line = item->GetLineItem(0, LineItem::kLineNone);
    if (line != nullptr && line->GetRailType() == kRailSideCurve) angle += kHalfTurn;
    drawBridgeStandIcon(stand->GetControlType(), angle + kIconTurn, centre);
}
