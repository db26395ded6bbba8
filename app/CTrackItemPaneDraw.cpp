// The track piece pane's drawing: the cell on the current level, faded on the others.
#include "app/CTrackItemPane.h"

#include "app/CMainWindow.h"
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
#include "platform/quickdraw/SavedGWorld.h"
#include "platform/quickdraw/Text.h"
#include "platform/Errors.h"
#include "util/CPng.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr RGBColor kSwitchBlue{0, 0, 0xFFFF};
constexpr RGBColor kSignalRed{0xFFFF, 0, 0};
constexpr RGBColor kSignalGreen{0, 0xFFFF, 0x8000};
// The fade of a cell on another level: the mask keeps 37.5 % of the cell's picture.
constexpr RGBColor kBlendColor{0xA000, 0xA000, 0xA000};
constexpr SInt16 kHiliteFrameWidth = 3;
constexpr SInt16 kHeightTextSize = 12;
constexpr SInt16 kNumberTextSize = 10;
constexpr SInt16 kTextBaseline = 10;
constexpr SInt32 kMetresPerLevel = 3;
constexpr SInt32 kCellMiddle = 20;
constexpr UInt8 kOpaqueAlpha = 0xFF;
constexpr SInt32 kRGBA = 4;
// An 8-bit sample widened to a 16-bit channel.
constexpr UInt16 kByteToChannel = 0x101;
// The width a switch number may take: one, two or more digits.
constexpr SInt16 kOneDigitWidth = 10;
constexpr SInt16 kTwoDigitsWidth = 15;
constexpr SInt16 kMoreDigitsWidth = 20;

// Makes the window's port current in port coordinates, clipped to what the pane reveals.
bool FocusPort(LPane* pane) {
    LWindow* window = pane->GetWindow();
    Rect revealed;
    if (window == nullptr || window->GetMacPort() == nullptr || !pane->CalcRevealedRect(revealed)) return false;
    SetGWorld(window->GetMacPort(), nullptr);
    SetOrigin(0, 0);
    ClipRect(&revealed);
    return true;
}

GWorldPtr NewImage(SInt16 width, SInt16 height) {
    GWorldPtr image = nullptr;
    const Rect bounds{0, 0, height, width};
    return NewGWorld(&image, 32, &bounds, nullptr, nullptr, 0) == noErr ? image : nullptr;
}

// The shared fade mask, made with the first faded cell.
GWorldPtr BlendMask() {
    static GWorldPtr sBlend = [] {
        GWorldPtr image = NewImage(SInt16(editor::kCellSize), SInt16(editor::kCellSize));
        if (image != nullptr) {
            SavedGWorld saved(image);
            const Rect bounds{0, 0, SInt16(editor::kCellSize), SInt16(editor::kCellSize)};
            RGBForeColor(&kBlendColor);
            PaintRect(&bounds);
        }
        return image;
    }();
    return sBlend;
}

// A switch's number stands in the corner its number point leans to.
Point NumberPosition(const Pt& point, SInt32 number, const Rect& cell) {
    const SInt16 width = number < 10 ? kOneDigitWidth : number < 100 ? kTwoDigitsWidth : kMoreDigitsWidth;
    const bool right = point.x > kCellMiddle && point.y != kCellMiddle;
    const bool bottom = point.y > kCellMiddle && point.x != kCellMiddle;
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
    if (window == nullptr || item == nullptr || item->IsEmpty() || !FocusPort(this)) return;
    const Rect cell = CellRect();
    if (item->GetLevel() == window->GetLevel()) {
        if (window->GetLevel() != CMainWindow::kLandscapeLayer) DrawTrack(nullptr, cell, cell);
        return;
    }
    DrawFaded(cell);
}

void CTrackItemPane::DrawFaded(const Rect& cell) {
    const Rect bounds{0, 0, SInt16(editor::kCellSize), SInt16(editor::kCellSize)};
    if (mCellImage == nullptr) mCellImage = NewImage(bounds.right, bounds.bottom);
    GWorldPtr mask = BlendMask();
    if (mCellImage == nullptr || mask == nullptr) return;
    {
        SavedGWorld saved(mCellImage);
        RGBForeColor(&editor::kWhite);
        PaintRect(&bounds);
        RGBForeColor(&editor::kBlack);
        DrawPicture(mCellImage, bounds);
    }
    FocusPort(this);
    GrafPtr port = nullptr;
    GetPort(&port);
    CopyDeepMask(GetPortBitMapForCopyBits(mCellImage), GetPortBitMapForCopyBits(mask),
                 GetPortBitMapForCopyBits(port), &bounds, &bounds, &cell, srcCopy, nullptr);
    // A disabled pane (another level) draws its controls, but neither stand nor height.
    CTrackItem* item = GetCTrackItem();
    for (const auto& entry : *item->GetCTrackControlItem()) DrawControl(entry.second, cell);
}

void CTrackItemPane::DrawTrack(GWorldPtr port, const Rect& pictureRect, const Rect& cell) {
    CTrackItem* item = GetCTrackItem();
    if (item == nullptr) return;
    PenState pen;
    GetPenState(&pen);
    RGBBackColor(&editor::kWhite);
    DrawTrackBridgeStand(cell);
    if (item->IsSelected()) DrawHiliteFrame(cell);
    RGBForeColor(&editor::kBlack);
    GrafPtr current = nullptr;
    GetPort(&current);
    DrawPicture(port != nullptr ? port : current, pictureRect);
    const SInt32 level = item->GetLevel();
    const SInt32 depth = item->GetElevatedTrackDepth();
    if (level > 0 && depth > 0 && IsEnabled()) {
        PenNormal();
        char text[16];
        std::snprintf(text, sizeof text, "%dm", int(level * kMetresPerLevel - depth));
        TextSize(kHeightTextSize);
        TextFace(bold);
        MoveTo(cell.left, SInt16(cell.top + kTextBaseline));
        DrawCText(text);
        TextFace(normal);
    }
    for (const auto& entry : *item->GetCTrackControlItem()) {
        const auto type = entry.second->GetControlType();
        if (type != CTrackControlItem::kBridgeStand &&
            (type < CTrackControlItem::kBridgeStand1 || type > CTrackControlItem::kBridgeStand6)) {
            DrawControl(entry.second, cell);
        }
    }
    RGBForeColor(&editor::kBlack);
    SetPenState(&pen);
}

void CTrackItemPane::DrawHiliteFrame(const Rect& cell) {
    PenNormal();
    RGBForeColor(&editor::kDragHiliteColor);
    PenSize(kHiliteFrameWidth, kHiliteFrameWidth);
    FrameRect(&cell);
    RGBForeColor(&editor::kBlack);
    PenNormal();
}

void CTrackItemPane::DrawPicture(GWorldPtr port, const Rect& rect) {
    CTrackItem* item = GetCTrackItem();
    CImageItem* picture = item != nullptr ? item->GetCImageItem() : nullptr;
    if (picture == nullptr || !picture->HasImage() || port == nullptr) return;
    if (mPicture == nullptr) {
        std::string png;
        picture->GetPNGData(png);
        SInt32 width = 0;
        SInt32 height = 0;
        SInt32 bytesPerPixel = 0;
        char* rows = nullptr;
        if (!CPng::ReadPng(png.data(), SInt32(png.size()), &width, &height, &bytesPerPixel, &rows)) return;
        mPicture = NewImage(SInt16(width), SInt16(height));
        if (bytesPerPixel == kRGBA) mPictureMask = NewImage(SInt16(width), SInt16(height));
        if (mPicture != nullptr) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(rows);
            for (SInt32 y = 0; y < height; ++y) {
                for (SInt32 x = 0; x < width; ++x) {
                    const unsigned char* at = bytes + (y * width + x) * bytesPerPixel;
                    const UInt8 grey = at[0];
                    const RGBColor color = bytesPerPixel >= 3 ? RGBColor{UInt16(at[0] * kByteToChannel), UInt16(at[1] * kByteToChannel),
                                                                         UInt16(at[2] * kByteToChannel)}
                                                              : RGBColor{UInt16(grey * kByteToChannel), UInt16(grey * kByteToChannel),
                                                                         UInt16(grey * kByteToChannel)};
                    {
                        SavedGWorld saved(mPicture);
                        SetCPixel(SInt16(x), SInt16(y), &color);
                    }
                    if (mPictureMask != nullptr) {
                        const UInt16 mask = UInt16((kOpaqueAlpha - at[3]) * kByteToChannel);
                        const RGBColor maskColor{mask, mask, mask};
                        SavedGWorld saved(mPictureMask);
                        SetCPixel(SInt16(x), SInt16(y), &maskColor);
                    }
                }
            }
        }
        std::free(rows);
    }
    if (mPicture == nullptr) return;
    Rect source;
    GetPortBounds(mPicture, &source);
    const BitMap* destination = GetPortBitMapForCopyBits(port);
    if (mPictureMask != nullptr) {
        CopyMask(GetPortBitMapForCopyBits(mPicture), GetPortBitMapForCopyBits(mPictureMask), destination,
                 &source, &source, &rect);
    } else {
        CopyBits(GetPortBitMapForCopyBits(mPicture), destination, &source, &rect, srcCopy, nullptr);
    }
}

void CTrackItemPane::DrawControl(CTrackControlItem* control, const Rect& cell) {
    if (control == nullptr || control->GetCTrackItem() == nullptr) return;
    Rect frame;
    control->GetFrame(frame);
    if (frame.right <= frame.left || frame.bottom <= frame.top) return;
    OffsetRect(&frame, cell.left, cell.top);
    InsetRect(&frame, 1, 1);
    PenNormal();
    switch (control->GetControlType()) {
    case CTrackControlItem::kSwitch: {
        RGBForeColor(&kSwitchBlue);
        control->GetControlValue() == 0 ? PaintRect(&frame) : FrameRect(&frame);
        RGBForeColor(&editor::kBlack);
        if (const SInt32 number = control->GetControlIndexNumber(); number != 0) {
            const Point at = NumberPosition(control->GetControlIndexNumberPt(), number, cell);
            char text[16];
            std::snprintf(text, sizeof text, "%d", int(number));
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
