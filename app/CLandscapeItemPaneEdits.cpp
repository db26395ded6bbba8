// The landscape picture pane: its contour colours and mask, its moves and resizes pushed
// into the item, quarter turns, mirrors, hits and drawing.
#include "app/CLandscapeItemPane.h"

#include "app/CLandscapeItemView.h"
#include "app/CMainWindow.h"
#include "app/CPaneControler.h"
#include "app/EditorGeometry.h"
#include "model/CLandscapeItem.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "util/CQuickTimeUtil.h"
#include "util/StThreadCritical.h"
#include "util/image/CGWorldUtil.h"
#include "util/image/ImageErrors.h"
#include "util/image/ImagePixels.h"
#include "util/image/OffscreenImages.h"
#include "util/image/QuarterTurns.h"
#include "util/image/RectFunctions.h"
#include "util/ui/CResizePaneAttachment.h"

#include <algorithm>
#include <array>

namespace {

// Turns a grey height picture into a coloured contour picture with a mask, and keeps the pane and
// its model item in step. A new picture passes through SetPhotoPictGWorld to initPhotoPictGWorld,
// which greys it, builds the mask and recolours the display image by the item's height. Moves and
// resizes run inside ChangeFrame, which updates the item around the base class's change. While
// mQuiet is set the item is left alone, so code that sets it restores the earlier value and
// synchronises afterwards. The item is looked up by serial at each use and may be null.
constexpr double kChannelSum = 3.0 * 65535.0;
constexpr SInt16 kQuarterTurn = 90;
constexpr SInt16 kGreyPercent = 100;
constexpr UInt16 kHalfGrey = 0x8000;

// The colour bands 1 to 5 of raised and hollow items.
constexpr std::array<RGBColor, CLandscapeItemPane::kBandCount> kLandBands{
    {{0x7BFF, 0xF7FF, 0x31FF}, {0xADFF, 0xC6FF, 0x39FF}, {0xF7FF, 0xB5FF, 0x4AFF}, {0xDEFF, 0x73FF, 0x00FF},
     {0x6EFF, 0x39FF, 0x00FF}}};
constexpr std::array<RGBColor, CLandscapeItemPane::kBandCount> kWaterBands{
    {{0x8DFF, 0xFBFF, 0xFFFF}, {0x3BFF, 0xE6FF, 0xFFFF}, {0x16FF, 0x62FF, 0xFFFF}, {0x0000, 0x0000, 0xFFFF},
     {0x0000, 0x0000, 0xB5FF}}};

// Weighs the three channels equally and gives 0.0 for black up to 1.0 for white; 0x8000 in each
// channel gives just over 0.5.
double ChannelShare(const RGBColor& c) {
    return (double(c.red) + c.green + c.blue) / kChannelSum;
}

// Rewrites every pixel of a 16- or 32-bit image; other depths stay as they are.
template <class Recolour> void RewritePixels(GWorldPtr image, Recolour recolour) {
    // A null image is accepted, so callers need not test whether their image could be made.
    if (image == nullptr || GetGworldDepth(image) < 16) return;
    const ImagePixels pixels(image);
    for (SInt32 v = 0; v < pixels.Height(); ++v) {
        for (SInt32 h = 0; h < pixels.Width(); ++h) {
            // Each new colour depends on the same pixel's old colour alone, so the image can be
            // rewritten in place.
            if (pixels.Holds(h, v)) pixels.StoreColor(h, v, recolour(pixels.LoadColor(h, v)));
        }
    }
}

Rect Bounds(GWorldPtr image) {
    Rect bounds;
    GetPortBounds(image, &bounds);
    return bounds;
}

} // namespace

// The item must not be null here. Its serial is kept instead of its pointer, so later uses look it
// up again.
CLandscapeItemPane::CLandscapeItemPane(CLandscapeItem* item, const SPaneInfo& info, const SViewInfo& viewInfo)
    : CPhotoPict(info, viewInfo), mItem(item->GetSerial()) {}

// Clears the item's pane pointer only while it still names this pane; an item that has since been
// given another pane keeps that one.
CLandscapeItemPane::~CLandscapeItemPane() {
    // Undo names its item by serial: a deleted picture's record stays for Undo to restore.
    if (CLandscapeItem* item = GetCLandscapeItem(); item != nullptr && item->GetLPane() == this) item->SetLPane(nullptr);
}

CLandscapeItemPane* CLandscapeItemPane::GetSelected() {
    // The cast gives null when nothing is selected and also when the selected pane is of another
    // kind.
    return dynamic_cast<CLandscapeItemPane*>(CResizePaneAttachment::FindSelectCResizePane());
}

CLandscapeItem* CLandscapeItemPane::GetSelectedItem() {
    CLandscapeItemPane* pane = GetSelected();
    return pane != nullptr ? pane->GetCLandscapeItem() : nullptr;
}

CLandscapeItem* CLandscapeItemPane::GetCLandscapeItem() const {
    return CLandscapeItem::FindCLandscapeItem(mItem);
}

Rect CLandscapeItemPane::GetLayoutFrame() const {
    SPoint32 location;
    GetFrameLocation(location);
    // Rect lists top, left, bottom, right: a pane at h 80, v 40 that is 200 wide and 120 high
    // gives {40, 80, 160, 280}.
    return Rect{SInt16(location.v), SInt16(location.h), SInt16(location.v + mFrameSize.height),
                SInt16(location.h + mFrameSize.width)};
}

void CLandscapeItemPane::SetFrameRect() {
    CLandscapeItem* item = GetCLandscapeItem();
    if (item == nullptr) return;
    // The item leaves its cells when it takes a frame: one it holds already (a move or turn
    // has just handed it over and registered the item under it) is kept as it is.
    const Rect frame = GetLayoutFrame();
    Rect held;
    item->GetFrameRect(held);
    if (!EqualRect(&held, &frame)) item->SetFrameRect(frame);
}

void CLandscapeItemPane::PlaceOnLayoutFrame(const Rect& frame) {
    const Rect now = GetLayoutFrame();
    if (EqualRect(&now, &frame)) return;
    // The move and the resize below do not refresh, so this call covers the old area and the last
    // one the new area.
    Refresh();
    PlaceInSuperImageAt(frame.left, frame.top, false);
    ResizeFrameTo(SInt16(frame.right - frame.left), SInt16(frame.bottom - frame.top), false);
    Refresh();
}

// --- Picture ------------------------------------------------------------------------------

OSErr CLandscapeItemPane::SetPhotoPictFile(const FSSpec& file) {
    // The importer draws the picture straight into the 256 x 256 square: a picture larger
    // than the largest offscreen image is never held at its own size.
    Rect square{0, 0, kPictureSide, kPictureSide};
    GWorldPtr scaled = nullptr;
    OSErr err = CQuickTimeUtil::ReadGraphicsImporterForFile(file, &scaled, &square);
    // A reader that reports no error but gives no image counts as a memory error, so noErr from
    // this method means a picture was taken.
    if (err != noErr || scaled == nullptr) {
        DisposeOP(scaled);
        return err != noErr ? err : OSErr(kImageMemoryErr);
    }
    // With dispose false the image stays this method's to release, whether or not the pane took
    // it.
    err = SetPhotoPictGWorld(&scaled, false);
    DisposeOP(scaled);
    // The argument's value is ignored: the pane becomes kDefaultPaneSide square. After an error it
    // keeps its frame.
    if (err == noErr) ResizePanePortFrame(getDefaultPaneRect(square));
    return err;
}

OSErr CLandscapeItemPane::SetPhotoPictGWorld(GWorldPtr* image, UInt8 dispose) {
    // The old value is saved because calls nest: Rotate is already quiet when it comes here and
    // must stay so afterwards.
    const bool quiet = mQuiet;
    mQuiet = true;
    const OSErr err = CPhotoPict::SetPhotoPictGWorld(image, dispose);
    mQuiet = quiet;
    if (err == noErr) initPhotoPictGWorld();
    return err;
}

Rect CLandscapeItemPane::getDefaultPaneRect(Rect) {
    Rect frame{};
    LView* view = GetSuperView() != nullptr ? GetSuperView()->GetSuperView() : nullptr;
    // Without an outer view the frame stays zero and the result is {0, 0, 200, 200}; a view at top
    // 30, left 10 gives {30, 10, 230, 210}.
    if (view != nullptr) view->CalcPortFrameRect(frame);
    return Rect{frame.top, frame.left, SInt16(frame.top + kDefaultPaneSide), SInt16(frame.left + kDefaultPaneSide)};
}

void CLandscapeItemPane::initPhotoPictGWorld() {
    if (mOrgPhotoGWorld != nullptr) {
        CGWorldUtil::ReduceGworld(&mOrgPhotoGWorld, kGreyPercent, 1, 0);
        // The old mask goes before the field is overwritten, which would lose the pointer to it.
        DisposeMaskGWorld();
        Rect bounds = Bounds(mOrgPhotoGWorld);
        mOrgMaskGWorld = NewOP(&bounds, nullptr, 0);
        if (mOrgMaskGWorld != nullptr) {
            // The mask starts as a copy of the grey photo because convertMaskGWorld reads
            // brightness from the image it rewrites.
            CopyImage(mOrgPhotoGWorld, mOrgMaskGWorld, bounds, bounds);
            convertMaskGWorld(mOrgMaskGWorld);
        }
    }
    updateSrcPhotoGWorld();
    CLandscapeItem* item = GetCLandscapeItem();
    // While quiet only the images are remade; whoever ends the quiet state must synchronise the
    // item.
    if (item != nullptr && !mQuiet) {
        item->SynchronizeWithPane();
        item->SetLandscapeItemTrack();
    }
}

void CLandscapeItemPane::updateSrcPhotoGWorld() {
    SavedGWorld saved;
    // The base class runs first. Recolouring reads brightness as height, so a second pass over an
    // already coloured image would take the band colours for heights.
    CPhotoPict::updateSrcPhotoGWorld();
    updateSrcPhotoGWorldColor(mSrcPhotoGWorld);
}

void CLandscapeItemPane::convertMaskGWorld(GWorldPtr& image) {
    CLandscapeItem* item = GetCLandscapeItem();
    const double height = item != nullptr ? item->GetHeight() : 0.0;
    RewritePixels(image, [height](const RGBColor& c) {
        // At height 0.35 a brightness of 18/255 gives about 0.0247 and turns white, while 19/255
        // gives about 0.0261 and turns half grey. Without an item the height is 0, so the whole
        // mask turns white.
        const UInt16 grey = height * ChannelShare(c) <= kMaskThreshold ? 0xFFFF : kHalfGrey;
        return RGBColor{grey, grey, grey};
    });
}

void CLandscapeItemPane::updateSrcPhotoGWorldColor(GWorldPtr& image) {
    CLandscapeItem* item = GetCLandscapeItem();
    // The bands follow real height, not brightness alone: an item twice as high reaches each band
    // at half the brightness.
    const double scale = (item != nullptr ? item->GetHeight() : 0.0) / kReferenceHeight * kBandCount;
    const auto& bands = item != nullptr && item->IsHollow() ? kWaterBands : kLandBands;
    RewritePixels(image, [&bands, scale](const RGBColor& c) {
        // At height 0.35 the scale is about 5: a share of 0.5 gives 2.5, cut to band 2, the second
        // colour. The clamp keeps the index within the table: a share of 0.1 gives band 0, raised
        // to 1, and white at height 0.7 gives about 10, lowered to 5.
        const auto band = SInt32(ChannelShare(c) * scale);
        return bands[size_t(std::clamp<SInt32>(band, 1, kBandCount) - 1)];
    });
}

// --- Frame --------------------------------------------------------------------------------

template <class Change> void CLandscapeItemPane::ChangeFrame(bool resize, Change change) {
    CLandscapeItem* item = mQuiet ? nullptr : GetCLandscapeItem();
    // A quiet pane, or one whose item is gone, changes its own frame and nothing else.
    if (item == nullptr) {
        change();
        return;
    }
    StThreadCritical critical;
    // A resize takes the item out of its cells before change() alters the size.
    if (resize) item->RemoveLandscapeItemTrack();
    CPaneControler::disposeCLandscapeItemTrackDisplayList(item);
    if (!resize) CPaneControler::disposeCLandscapeItemDisplayList();
    change();
    item->SynchronizeWithPane();
    // Repeated after synchronising, because the item now has its new frame; the call before
    // change() was made with the old one.
    CPaneControler::disposeCLandscapeItemTrackDisplayList(item);
    CPaneControler::disposeCLandscapeItemDisplayList();
    // The item is registered only after it has taken the new frame, and SetFrameRect then finds
    // nothing to do if that frame is already held.
    item->SetLandscapeItemTrack();
    SetFrameRect();
}

void CLandscapeItemPane::PlaceInSuperImageAt(SInt32 h, SInt32 v, Boolean refresh) {
    // The base class is named outright, since an unqualified call would come back to this override
    // without end.
    ChangeFrame(false, [&] { CPhotoPict::PlaceInSuperImageAt(h, v, refresh); });
}

void CLandscapeItemPane::ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh) {
    ChangeFrame(true, [&] { CPhotoPict::ResizeFrameTo(width, height, refresh); });
}

// --- Turning and mirroring ------------------------------------------------------------------

void CLandscapeItemPane::Rotate() {
    StThreadCritical critical;
    CMainWindow* window = CMainWindow::GetCMainWindow();
    CLandscapeItem* item = GetCLandscapeItem();
    // Undo is saved before anything changes, so that it records the picture and frame from before
    // the turn.
    if (window != nullptr && item != nullptr) window->SaveUndo(item, true);
    if (mOrgPhotoGWorld != nullptr) {
        Rect source = Bounds(mOrgPhotoGWorld);
        // Width and height change places: a picture 256 wide and 128 high needs an image 128 wide
        // and 256 high.
        Rect turned{0, 0, SInt16(source.right - source.left), SInt16(source.bottom - source.top)};
        UniqueOP image(NewOP(&turned, nullptr, 0));
        if (image == nullptr) return;
        RotateImage(mOrgPhotoGWorld, image.get(), &source, kQuarterTurn, 0);
        // The frame turns about its centre and stays inside the grid, left and top first.
        Rect frame = GetLayoutFrame();
        // A frame from (100, 100) to (300, 200) has its centre at (200, 150); turned about it, the
        // frame runs from (150, 50) to (250, 250).
        const SInt16 h = SInt16(frame.left + (frame.right - frame.left) / 2);
        const SInt16 v = SInt16(frame.top + (frame.bottom - frame.top) / 2);
        frame = RotateRect(frame, h, v, kQuarterTurn);
        auto* view = dynamic_cast<CLandscapeItemView*>(GetSuperView());
        const SInt32 width = view != nullptr ? view->GetColumns() * editor::kCellSize : INT16_MAX;
        const SInt32 height = view != nullptr ? view->GetRows() * editor::kCellSize : INT16_MAX;
        // The limit is applied before narrowing, because a large grid passes 16 bits: 999 columns
        // of 40 pixels make 39960.
        const Rect inside{0, 0, SInt16(std::min<SInt32>(height, INT16_MAX)), SInt16(std::min<SInt32>(width, INT16_MAX))};
        // Right and bottom are corrected first so that left and top win when the frame is larger
        // than the grid: in a grid 400 wide, a frame from -20 to 480 moves to -100 to 400, then to
        // 0 to 500.
        if (frame.right > inside.right) OffsetRect(&frame, SInt16(inside.right - frame.right), 0);
        if (frame.bottom > inside.bottom) OffsetRect(&frame, 0, SInt16(inside.bottom - frame.bottom));
        if (frame.left < inside.left) OffsetRect(&frame, SInt16(inside.left - frame.left), 0);
        if (frame.top < inside.top) OffsetRect(&frame, 0, SInt16(inside.top - frame.top));
        GWorldPtr picture = image.get();
        const bool quiet = mQuiet;
        // Picture and frame change as one step; otherwise the item would be synchronised with the
        // turned picture in the old frame.
        mQuiet = true;
        SetPhotoPictGWorld(&picture, false);
        PlaceOnLayoutFrame(frame);
        mQuiet = quiet;
        // SetPhotoPictGWorld has already run this while quiet. It runs again with the earlier
        // state restored so that the item takes the turned picture and frame.
        initPhotoPictGWorld();
        SetFrameRect();
        Refresh();
    }
    // Only a pane that was selected is selected again, so turning another picture does not take
    // the selection.
    if (CResizePaneAttachment::FindSelectCResizePane() == this) {
        CResizePaneAttachment::UnSelectCResizePane(nullptr);
        CResizePaneAttachment::SelectCResizePane(this);
    }
}

void CLandscapeItemPane::Reverse() {
    StThreadCritical critical;
    CMainWindow* window = CMainWindow::GetCMainWindow();
    CLandscapeItem* item = GetCLandscapeItem();
    if (window != nullptr && item != nullptr) window->SaveUndo(item, true);
    // The mirror works in place and keeps the frame, so only the mask, the colours and the item
    // need remaking. If it fails they are left alone.
    if (mOrgPhotoGWorld != nullptr && ReversGWorldRect(mOrgPhotoGWorld, Bounds(mOrgPhotoGWorld), 1) == noErr) {
        initPhotoPictGWorld();
        Refresh();
    }
}

// --- Hits and drawing -----------------------------------------------------------------------

Boolean CLandscapeItemPane::IsHitBy(SInt32 hPort, SInt32 vPort) const {
    CMainWindow* window = CMainWindow::GetCMainWindow();
    if (window != nullptr && window->GetLevel() != CMainWindow::kLandscapeLayer) return false;
    return CPhotoPict::IsHitBy(hPort, vPort);
}

void CLandscapeItemPane::DrawSelf() {
    CPhotoPict::DrawSelf();
    CMainWindow* window = CMainWindow::GetCMainWindow();
    // The outline belongs to the landscape layer; on other layers the base class's drawing stands
    // alone.
    if (window == nullptr || window->GetLevel() != CMainWindow::kLandscapeLayer || !FocusDraw()) return;
    Rect frame;
    CalcLocalFrameRect(frame);
    RGBForeColor(&editor::kLandscapeColor);
    FrameRect(&frame);
    // The pen colour stays with the port, so it is put back for whatever draws next.
    RGBForeColor(&editor::kBlack);
}
