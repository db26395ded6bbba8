// The photo pane's edits and frame: turning, mirroring, trimming, the default frame and
// the limits of the pictures it takes.
#include "util/ui/CPhotoPict.h"

#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/Rects.h"
#include "util/image/RectFunctions.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Changes the record of edits and keeps the pane's frame in step with it. Turning, mirroring and
// trimming leave the stored photo's pixels alone: they update the rotation, the mirror flags or
// the trim, and then have the working photo rendered again. Since that rendering takes its size
// from the frame, a frame change has to come before it. The remaining code derives the default
// frame and the size of the stored photo.
constexpr SInt16 kFullTurn = 360;
constexpr SInt16 kHalfTurn = 180;
constexpr SInt16 kQuarterTurn = 90;
constexpr SInt16 kThreeQuarterTurn = 270;
constexpr SInt16 kDefaultFrameDivisor = 4;
enum : SInt16 { kMirrorH = 1, kMirrorV = 2 };

SInt16 Width(const Rect& r) {
    return SInt16(RectWidth(r));
}

SInt16 Height(const Rect& r) {
    return SInt16(RectHeight(r));
}

bool IsQuarter(SInt16 rotation) {
    return rotation == kQuarterTurn || rotation == kThreeQuarterTurn;
}

} // namespace

OSErr CPhotoPict::checkFileFrameRect(Rect r) const {
    // With the default minimums of 1, a picture without width or height is refused.
    const SInt16 least = std::min(mMinFileWidth, mMinFileHeight);
    return Width(r) < least || Height(r) < least ? OSErr(kFrameTooSmallErr) : OSErr(noErr);
}

Rect CPhotoPict::getOrgGWorldRect(Rect r) const {
    OffsetRect(&r, SInt16(-r.left), SInt16(-r.top));
    const SInt16 side = std::max(mMaxOrgWidth, mMaxOrgHeight);
    if (Width(r) > side || Height(r) > side) {
        r = GetFitRect(r, Rect{0, 0, side, side});
        // Fitting may centre the rectangle inside the square, so it is moved back to make the
        // stored photo start at 0, 0.
        OffsetRect(&r, SInt16(-r.left), SInt16(-r.top));
    }
    return r;
}

void CPhotoPict::GetDefaultPaneRect(Rect& out) {
    if (mOrgPhotoGWorld == nullptr) {
        out = Rect{};
        return;
    }
    Rect bounds;
    GetPortBounds(mOrgPhotoGWorld, &bounds);
    out = getDefaultPaneRect(bounds);
}

Rect CPhotoPict::getDefaultPaneRect(Rect r) {
    Rect frame{};
    if (GetSuperView() != nullptr) GetSuperView()->CalcPortFrameRect(frame);
    if (mFitFlag == 1) {
        // A quarter is taken off each side, which leaves the middle half: a frame of 800 by 600
        // becomes 400 by 300. With other flag values the whole frame is used.
        InsetRect(&frame, SInt16(Width(frame) / kDefaultFrameDivisor), SInt16(Height(frame) / kDefaultFrameDivisor));
    }
    return GetFitRect(r, frame);
}

void CPhotoPict::ResizePanePortFrame(Rect r) {
    Rect frame;
    CalcPortFrameRect(frame);
    if (EqualRect(&frame, &r)) return;
    // The move and resize are told not to redraw, so the old area is refreshed before them and the
    // new one after them.
    Refresh();
    MoveBy(r.left - frame.left, r.top - frame.top, false);
    ResizeFrameTo(Width(r), Height(r), false);
    Refresh();
}

void CPhotoPict::RotatePhotoPict(SInt16 angle) {
    // Negative angles turn the other way; anything but one, two or three quarter turns is ignored.
    const SInt16 turn = SInt16(std::abs(angle));
    if (turn != kQuarterTurn && turn != kHalfTurn && turn != kThreeQuarterTurn) return;
    if (IsQuarter(turn)) {
        Rect frame;
        CalcPortFrameRect(frame);
        const SInt16 h = SInt16(frame.left + Width(frame) / 2);
        const SInt16 v = SInt16(frame.top + Height(frame) / 2);
        ResizePanePortFrame(RotateRect(frame, h, v, angle));
    }
    // The sum lies between -270 and 540, so one correction is enough: 270 + 180 gives 450 and then
    // 90, and 0 - 90 gives 270.
    SInt16 rotation = SInt16(mPhotoInfo.rotation + angle);
    if (rotation >= kFullTurn) rotation = SInt16(rotation - kFullTurn);
    if (rotation < 0) rotation = SInt16(rotation + kFullTurn);
    mPhotoInfo.rotation = rotation;
    updateSrcPhotoGWorld();
    Refresh();
}

void CPhotoPict::ReversePhotoPict(SInt16 direction) {
    const bool quarter = IsQuarter(mPhotoInfo.rotation);
    // The flags apply before the turn, while direction is meant as seen on the screen. After a
    // quarter turn the axes are swapped, so direction 1 at rotation 90 toggles reverseV.
    if (direction == (quarter ? kMirrorV : kMirrorH)) mPhotoInfo.reverseH = mPhotoInfo.reverseH ? 0 : 1;
    if (direction == (quarter ? kMirrorH : kMirrorV)) mPhotoInfo.reverseV = mPhotoInfo.reverseV ? 0 : 1;
    updateSrcPhotoGWorld();
    Refresh();
}

void CPhotoPict::TrimPhotoPict(Rect r) {
    Rect frame;
    CalcPortFrameRect(frame);
    const Rect t = GetContainRect(r, frame);
    const Point centre = GetRectCenterPoint(frame);
    // Undo the mirrors as seen on the screen, then the turn, to reach the stored photo.
    const bool quarter = IsQuarter(mPhotoInfo.rotation);
    Rect u = t;
    if (mPhotoInfo.reverseH) u = ReversRect(u, frame, quarter ? kMirrorV : kMirrorH);
    if (mPhotoInfo.reverseV) u = ReversRect(u, frame, quarter ? kMirrorH : kMirrorV);
    Rect turnedFrame = frame;
    if (mPhotoInfo.rotation != 0) {
        const SInt16 back = SInt16(-mPhotoInfo.rotation);
        u = RotateRect(u, centre.h, centre.v, back);
        turnedFrame = RotateRect(frame, centre.h, centre.v, back);
    }
    // The selection is scaled from the frame to the present trim, so successive trims narrow each
    // other. With a frame 200 wide over a trim from 0 to 400, a selection from 50 to 150 becomes
    // 100 to 300.
    MapRect(&u, &turnedFrame, &mPhotoInfo.trim);
    mPhotoInfo.trim = u;
    // The frame shrinks only now because the mapping above needs its old size.
    ResizePanePortFrame(t);
    updateSrcPhotoGWorld();
    Refresh();
}

bool CPhotoPict::isNeedUpdateSrcPhotoGWorld() const {
    if (mSrcPhotoGWorld == nullptr) return false;
    Rect bounds;
    GetPortBounds(mSrcPhotoGWorld, &bounds);
    SDimension16 size;
    GetFrameSize(size);
    return Width(bounds) != size.width || Height(bounds) != size.height;
}

void CPhotoPict::updateSrcPhotoGWorld() {
    SDimension16 size;
    GetFrameSize(size);
    // A Rect takes top, left, bottom, right, so the height comes before the width.
    const Rect local{0, 0, size.height, size.width};
    copyOrgGWorldImage(&mOrgPhotoGWorld, &mSrcPhotoGWorld, local);
    copyOrgGWorldImage(&mOrgMaskGWorld, &mSrcMaskGWorld, local);
}
