// CImageItem: the pixel operations of a cell picture: turns, mirrors, overlays, the mask
// and drawing centred through it.
#include "model/CImageItem.h"

#include "platform/Errors.h"
#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "util/image/CGWorldUtil.h"
#include "util/image/OffscreenImages.h"
#include "util/image/QuarterTurns.h"
#include "util/image/RectFunctions.h"

#include <algorithm>

namespace {

// Turns, mirrors and overlays the image, and draws it through its mask. Turning and mirroring work
// on a temporary copy that is copied back only after the operation succeeded, so a failure leaves
// the picture as it was. Once the pixels have changed, PictureChanged drops the kept bytes and
// updateMask rebuilds the mask. reverseGWorld leaves the mask alone, so Reverse_H and Reverse_V
// rebuild it afterwards.
constexpr SInt16 kQuarterTurn = 90;
// The mask keys on the top-left pixel's colour, all of it (100 %), without tolerance.
constexpr SInt16 kMaskPercent = 100;
constexpr char kMirrorLeftRight = 'H';
constexpr char kMirrorTopBottom = 'V';

Rect BoundsOf(GWorldPtr image) {
    Rect bounds;
    GetPortBounds(image, &bounds);
    return bounds;
}

const BitMap* BitsOf(GrafPtr port) {
    return GetPortBitMapForCopyBits(port);
}

} // namespace

void CImageItem::updateMask(GWorldPtr image, GWorldPtr& mask) {
    if (image == nullptr) return;
    DisposeOP(mask);
    Rect bounds = BoundsOf(image);
    mask = NewOP(&bounds, nullptr, 0);
    // When NewOP gives null the mask stays null: Append then copies in transparent mode, and Draw
    // uses the image as its own mask.
    if (mask == nullptr) return;
    // The mask starts as a copy with the image's bounds, which lets Append and Draw pass one
    // source rectangle for both.
    CopyImage(image, mask, bounds, bounds);
    CGWorldUtil::ConvertMaskGworld(&mask, 0, 0, kMaskPercent, 0);
}

void CImageItem::Rotate() {
    if (mImage == nullptr) return;
    UniqueOP turned(CopyOP(mImage, nullptr));
    if (turned == nullptr) return;
    Rect bounds = BoundsOf(mImage);
    // A square picture (a cell's) turns pixel for pixel: the general turn rounds about the
    // centre, which moves a quarter turn by one pixel and loses a row each time.
    const OSErr turnErr =
        RectWidth(bounds) == RectHeight(bounds)
            ? RotateImage(mImage, turned.get(), &bounds, kQuarterTurn, 0)
            : CGWorldUtil::RotateOffscreen(kQuarterTurn, mImage, turned.get());
    if (turnErr != noErr) return;
    // Copying back keeps the same GWorld and size, so a 64 by 32 picture stays 64 by 32 and a
    // pointer from GetImage still holds.
    CopyImage(turned.get(), mImage, bounds, bounds);
    PictureChanged();
    updateMask(mImage, mMask);
}

void CImageItem::Reverse_H() {
    reverseGWorld(true);
    updateMask(mImage, mMask);
}

void CImageItem::Reverse_V() {
    reverseGWorld(false);
    updateMask(mImage, mMask);
}

void CImageItem::reverseGWorld(bool horizontal) {
    if (mImage == nullptr) return;
    UniqueOP mirrored(CopyOP(mImage, nullptr));
    if (mirrored == nullptr) return;
    Rect bounds = BoundsOf(mImage);
    // An error returns before PictureChanged, so the kept bytes still match the untouched image.
    if (reversImage(mImage, mirrored.get(), &bounds, GetMainDepth(), horizontal) != noErr) return;
    CopyImage(mirrored.get(), mImage, bounds, bounds);
    PictureChanged();
}

OSErr CImageItem::reversImage(GrafPtr source, GrafPtr destination, Rect* rect, SInt16 depth,
                              bool horizontal) {
    // Depth 0 is replaced before the test, which would otherwise refuse it. An 8-bit source passed
    // with depth 0 is still refused.
    if (depth == 0) depth = GetGworldDepth(source);
    if (depth < 16) return paramErr;
    return ReversImage(source, destination, rect, horizontal ? kMirrorLeftRight : kMirrorTopBottom,
                       depth);
}

void CImageItem::Append(CImageItem& source) {
    if (source.mImage == nullptr || &source == this) return;
    if (!HasImage() && !source.mBytes.empty()) {
        // The same bytes make the same picture, kept to be written back as they came.
        UnArchive(source.mBytes);
        return;
    }
    const Rect sourceBounds = BoundsOf(source.mImage);
    // There is no image here when the source has no bytes, or when this item holds bytes that gave
    // none; PictureChanged below drops those.
    if (mImage == nullptr) {
        Rect bounds = sourceBounds;
        OriginRect(&bounds);
        mImage = NewOP(&bounds, nullptr, 0);
        if (mImage == nullptr) return;
    } else {
        const Rect bounds = BoundsOf(mImage);
        // Each side takes the larger value: a 32 by 32 image under a 48 by 16 source grows to 48
        // by 32, with the old picture 8 pixels in from the left.
        const SInt32 width = std::max(RectWidth(bounds), RectWidth(sourceBounds));
        const SInt32 height = std::max(RectHeight(bounds), RectHeight(sourceBounds));
        if (width > RectWidth(bounds) || height > RectHeight(bounds)) {
            Rect grown;
            SetRect(&grown, 0, 0, static_cast<SInt16>(width), static_cast<SInt16>(height));
            GWorldPtr larger = NewOP(&grown, nullptr, 0);
            // The old image is disposed of only after its pixels are in the larger one, so a
            // failed allocation loses nothing.
            if (larger == nullptr) return;
            CopyImage(mImage, larger, bounds, GetCenterRect(bounds, grown));
            DisposeOP(mImage);
            mImage = larger;
        }
    }
    const Rect target = GetCenterRect(sourceBounds, BoundsOf(mImage));
    if (source.mMask != nullptr) {
        CopyMask(BitsOf(source.mImage), BitsOf(source.mMask), BitsOf(mImage), &sourceBounds,
                 &sourceBounds, &target);
    } else {
        // Transparent: the source's background colour leaves what lies below.
        CopyBits(BitsOf(source.mImage), BitsOf(mImage), &sourceBounds, &target, transparent,
                 nullptr);
    }
    PictureChanged();
    updateMask(mImage, mMask);
}

void CImageItem::Draw(GrafPtr port, Rect const& rect) {
    if (mImage == nullptr || port == nullptr) return;
    const Rect bounds = BoundsOf(mImage);
    Rect destination = rect;
    // The difference is signed. A 40-wide image on a 32-wide rectangle gives 4, widening it by 4
    // on each side; a 24-wide image gives -4 and narrows it.
    const SInt32 growH = (RectWidth(bounds) - RectWidth(rect)) / 2;
    const SInt32 growV = (RectHeight(bounds) - RectHeight(rect)) / 2;
    destination.left = static_cast<SInt16>(destination.left - growH);
    destination.right = static_cast<SInt16>(destination.right + growH);
    destination.top = static_cast<SInt16>(destination.top - growV);
    destination.bottom = static_cast<SInt16>(destination.bottom + growV);
    SavedGWorld saved;
    const BitMap* mask = BitsOf(mMask != nullptr ? mMask : mImage);
    if (mMask != nullptr) {
        CopyDeepMask(BitsOf(mImage), mask, BitsOf(port), &bounds, &bounds, &destination, srcCopy,
                     nullptr);
    } else {
        // With the image as its own mask, its white pixels leave the port as it is.
        CopyMask(BitsOf(mImage), mask, BitsOf(port), &bounds, &bounds, &destination);
    }
}
