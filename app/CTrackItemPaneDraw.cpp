// The track piece pane's drawing: the cell on the current level, faded on the others.
#include "app/CTrackItemPane.h"

#include "app/CMainWindow.h"
#include "app/CTrackItemPaneCellPicture.h"
#include "app/EditorFocus.h"
#include "app/EditorGeometry.h"
#include "model/CImageItem.h"
#include "model/CTrackControlItem.h"
#include "model/CTrackItem.h"
#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/Text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Paints one cell of the track grid, either plain or faded. DrawSelf compares the item's level
// with the window's and hands over to DrawTrack or DrawFaded; both use DrawControl for switches
// and signals and Picture for the cell's image, which is kept in mPicture after the first lookup.
// Drawing goes to the current port, so the pane has to be focused first, and the port's colours,
// pen and text settings carry over from one step to the next.
constexpr RGBColor kSwitchBlue{0, 0, 0xFFFF};
constexpr RGBColor kSignalRed{0xFFFF, 0, 0};
constexpr RGBColor kSignalGreen{0, 0xFFFF, 0x8000};
constexpr SInt16 kHiliteFrameWidth = 3;
constexpr SInt16 kHeightTextSize = 12;
constexpr SInt16 kNumberTextSize = 10;
constexpr SInt16 kTextBaseline = 10;
constexpr SInt32 kMetresPerLevel = 3;
constexpr SInt32 kCellMiddle = 20;
// The width a switch number may take: one, two or more digits.
constexpr SInt16 kOneDigitWidth = 10;
constexpr SInt16 kTwoDigitsWidth = 15;
constexpr SInt16 kMoreDigitsWidth = 20;

// A switch's number stands in the corner its number point leans to.
Point NumberPosition(const Pt& point, SInt32 number, const Rect& cell) {
    // 7 takes 10 pixels, 42 takes 15 and 120 takes 20.
    const SInt16 width = number < 10 ? kOneDigitWidth : number < 100 ? kTwoDigitsWidth : kMoreDigitsWidth;
    // A coordinate of exactly 20 leans to neither side and also cancels the other axis: (40, 40)
    // gives bottom right and (30, 10) top right, but (40, 20) and (20, 40) both stay top left.
    const bool right = point.x > kCellMiddle && point.y != kCellMiddle;
    const bool bottom = point.y > kCellMiddle && point.x != kCellMiddle;
    // Text hangs from its baseline, so the upper corners need 10 pixels of room while the lower
    // ones use the cell's edge. Point takes v before h.
    return Point{bottom ? cell.bottom : SInt16(cell.top + kTextBaseline),
                 right ? SInt16(cell.right - width) : cell.left};
}

void DrawCText(const char* text) {
    DrawText(text, 0, SInt16(std::strlen(text)));
}

} // namespace

void CTrackItemPane::DrawSelf() {
    CMainWindow* window = CMainWindow::GetCMainWindow();
    CTrackItem* item = GetCTrackItem();
    if (window == nullptr || item == nullptr || item->IsEmpty() || !editor::FocusPort(this)) return;
    const Rect cell = CellRect();
    if (item->GetLevel() == window->GetLevel()) {
        // On the landscape layer the current level's track is neither drawn nor faded.
        if (window->GetLevel() != CMainWindow::kLandscapeLayer) DrawTrack(item, cell);
        return;
    }
    DrawFaded(item, cell);
}

void CTrackItemPane::DrawFaded(CTrackItem* item, const Rect& cell) {
    const Rect bounds{0, 0, SInt16(editor::kCellSize), SInt16(editor::kCellSize)};
    GWorldPtr faded = Picture(item).FadedCell();
    GWorldPtr mask = CellPicture::BlendMask();
    // Without both images nothing is drawn, the controls included.
    if (faded == nullptr || mask == nullptr) return;
    // A disabled pane (another level) draws its controls, but neither stand nor height; they
    // go into the window first, so that the fade covers them with the rest of the cell.
    for (const auto& entry : *item->GetCTrackControlItem()) DrawControl(entry.second, cell);
    // Making the faded cell draws into its own image and gives the window's port back.
    GrafPtr port = nullptr;
    GetPort(&port);
    // CopyDeepMask mixes the source with what the port already holds in the proportion the mask
    // gives, which is why the controls had to be painted before this call.
    CopyDeepMask(GetPortBitMapForCopyBits(faded), GetPortBitMapForCopyBits(mask), GetPortBitMapForCopyBits(port),
                 &bounds, &bounds, &cell, srcCopy, nullptr);
}

// Paints from the bottom up: stand, selection frame, picture, height, controls. A later step
// covers an earlier one, so the order decides what stays visible.
void CTrackItemPane::DrawTrack(CTrackItem* item, const Rect& cell) {
    PenState pen;
    GetPenState(&pen);
    RGBBackColor(&editor::kWhite);
    DrawTrackBridgeStand(cell);
    if (item->IsSelected()) DrawHiliteFrame(cell);
    // Black on white is the pair with which QuickDraw copies an image untinted; the selection
    // frame may just have changed the foreground.
    RGBForeColor(&editor::kBlack);
    GrafPtr current = nullptr;
    GetPort(&current);
    Picture(item).Draw(current, cell);
    const SInt32 level = item->GetLevel();
    const SInt32 depth = item->GetElevatedTrackDepth();
    if (level > 0 && depth > 0 && IsEnabled()) {
        PenNormal();
        char text[16];
        // Level 2 with a depth of 1 gives 2 * 3 - 1, shown as "5m".
        std::snprintf(text, sizeof text, "%dm", int(level * kMetresPerLevel - depth));
        TextSize(kHeightTextSize);
        TextFace(bold);
        MoveTo(cell.left, SInt16(cell.top + kTextBaseline));
        DrawCText(text);
        // The port keeps its text face, so without this the switch numbers drawn below would come
        // out bold.
        TextFace(normal);
    }
    for (const auto& entry : *item->GetCTrackControlItem()) {
        const auto type = entry.second->GetControlType();
        // Stands are kept out of this pass. The range test needs the numbered kinds to have
        // consecutive values from kBridgeStand1 to kBridgeStand6.
        if (type != CTrackControlItem::kBridgeStand &&
            (type < CTrackControlItem::kBridgeStand1 || type > CTrackControlItem::kBridgeStand6)) {
            DrawControl(entry.second, cell);
        }
    }
    RGBForeColor(&editor::kBlack);
    // The pen state holds no colour, hence the separate return to black before it.
    SetPenState(&pen);
}

void CTrackItemPane::HiliteDropArea(DragReference) {
    if (GetCTrackItem() == nullptr || !editor::FocusPort(this)) return;
    DrawHiliteFrame(CellRect());
    // The frame is painted outside a normal update, so the buffer is flushed to show it at once.
    if (LWindow* window = GetWindow()) window->FlushPortBuffer();
}

void CTrackItemPane::DrawHiliteFrame(const Rect& cell) {
    PenNormal();
    RGBForeColor(&editor::kDragHiliteColor);
    PenSize(kHiliteFrameWidth, kHiliteFrameWidth);
    // FrameRect draws inside the rectangle, so the 3-pixel frame stays within the cell.
    FrameRect(&cell);
    RGBForeColor(&editor::kBlack);
    PenNormal();
}

CellPicture& CTrackItemPane::Picture(CTrackItem* item) {
    if (mPicture != nullptr) return *mPicture;
    CImageItem* image = item->GetCImageItem();
    // None() is not stored in mPicture, so an image the item gets later is still found. Once a
    // picture is stored, the item's image is no longer looked at.
    if (image == nullptr || !image->HasImage()) return CellPicture::None();
    std::string png;
    image->GetPNGData(png);
    mPicture = CellPicture::Find(png);
    return *mPicture;
}

void CTrackItemPane::DrawControl(CTrackControlItem* control, const Rect& cell) {
    if (control == nullptr || control->GetCTrackItem() == nullptr) return;
    Rect frame;
    control->GetFrame(frame);
    if (frame.right <= frame.left || frame.bottom <= frame.top) return;
    // The control's frame is relative to the cell. A frame from 10 to 18 in a cell at 120 becomes
    // 130 to 138, and 131 to 137 after the inset.
    OffsetRect(&frame, cell.left, cell.top);
    InsetRect(&frame, 1, 1);
    PenNormal();
    switch (control->GetControlType()) {
    case CTrackControlItem::kSwitch: {
        RGBForeColor(&kSwitchBlue);
        // Value 0 fills the switch's square, other values leave an outline.
        control->GetControlValue() == 0 ? PaintRect(&frame) : FrameRect(&frame);
        RGBForeColor(&editor::kBlack);
        if (const SInt32 number = control->GetControlIndexNumber(); number != 0) {
            const Point at = NumberPosition(control->GetControlIndexNumberPt(), number, cell);
            char text[16];
            std::snprintf(text, sizeof text, "%d", int(number));
            // Set for each number, because the height label leaves the port at size 12.
            TextSize(kNumberTextSize);
            MoveTo(at.h, at.v);
            DrawCText(text);
        }
        break;
    }
    case CTrackControlItem::kSignal: {
        // A signal held by the control manager's timer shows yellow once that manager runs.
        const RGBColor color = control->GetControlValue() == 0 ? kSignalGreen : kSignalRed;
        RGBForeColor(&color);
        PaintOval(&frame);
        RGBForeColor(&editor::kBlack);
        FrameOval(&frame);
        break;
    }
    default: break;
    }
    RGBForeColor(&editor::kBlack);
}
