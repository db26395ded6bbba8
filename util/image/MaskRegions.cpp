// Regions of the content of images and pictures, for clipping and hit testing.
#include "platform/Errors.h"
#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/Regions.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "platform/resources/ResourceManager.h"
#include "util/image/CGWorldUtil.h"
#include "util/image/OffscreenImages.h"
#include "util/image/PictFiles.h"
#include "util/image/PictImages.h"
#include "util/image/TrimAndMasks.h"

namespace {

constexpr SInt16 kKeyColumn = 0;
constexpr SInt16 kKeyRow = 1;
constexpr SInt16 kBlackAndWhite = 100;

// The region of a 1-bit image's set bits; null when it cannot be made or is empty.
RgnHandle RegionOfBits(GWorldPtr bits) {
    RgnHandle region = NewRgn();
    if (region == nullptr) return nullptr;
    if (BitMapToRegion(region, GetPortBitMapForCopyBits(bits)) != noErr || EmptyRgn(region)) {
        DisposeRgn(region);
        return nullptr;
    }
    return region;
}

// The content of a picture with a one-pixel frame, as a region.
RgnHandle RegionOfPicture(PicHandle picture) {
    Rect r = PictureFrame(picture);
    OffsetRect(&r, SInt16(-r.left), SInt16(-r.top));
    SavedGWorld saved;
    UniqueOP bits(NewMaskOP(&r, nullptr, 0));
    if (bits == nullptr) return nullptr;
    SetGWorld(bits.get(), nullptr);
    FrameRect(&r);
    DrawPicture(picture, &r);
    return RegionOfBits(bits.get());
}

Rect AtOrigin(Rect r) {
    OffsetRect(&r, SInt16(-r.left), SInt16(-r.top));
    return r;
}

} // namespace

RgnHandle CGWorldUtil::makeGWorld2MaskRgn(GWorldPtr image, Rect rect) {
    if (image == nullptr) return nullptr;
    SavedGWorld saved;
    Rect r = AtOrigin(rect);
    UniqueOP bits(NewMaskOP(&r, nullptr, 0));
    UniqueOP mask(NewOP(&r, nullptr, 0));
    if (bits == nullptr || mask == nullptr) return nullptr;
    ::CopyImage(image, mask.get(), rect, r);
    GWorldPtr maskImage = mask.get();
    ConvertMaskGworld(&maskImage, kKeyColumn, kKeyRow, kBlackAndWhite, 0);
    SetGWorld(bits.get(), nullptr);
    CopyBits(GetPortBitMapForCopyBits(mask.get()), GetPortBitMapForCopyBits(bits.get()), &r, &r,
             srcCopy, nullptr);
    return RegionOfBits(bits.get());
}

RgnHandle CGWorldUtil::mapClipMaskRgn(RgnHandle const& region, Rect& srcRect, Rect& dstRect) {
    if (region == nullptr || EmptyRgn(region)) return nullptr;
    RgnHandle mapped = NewRgn();
    if (mapped == nullptr) return nullptr;
    CopyRgn(region, mapped);
    Rect box;
    GetRegionBounds(mapped, &box);
    OffsetRgn(mapped, SInt16(-box.left), SInt16(-box.top));
    const Rect from = AtOrigin(srcRect);
    const Rect to = AtOrigin(dstRect);
    MapRgn(mapped, &from, &to);
    OffsetRgn(mapped, dstRect.left, dstRect.top);
    InsetRect(&srcRect, 1, 1);
    InsetRect(&dstRect, 1, 1);
    return mapped;
}

RgnHandle maskFile2Rgn(unsigned char* path) {
    PicHandle picture = LoadPict(path);
    if (picture == nullptr) return nullptr;
    RgnHandle region = RegionOfPicture(picture);
    KillPicture(picture);
    return region;
}

RgnHandle maskPictRsrc2Rgn(SInt16 id) {
    PicHandle picture = GetPicture(id);
    if (picture == nullptr) return nullptr;
    RgnHandle region = RegionOfPicture(picture);
    ReleaseResource(picture);
    return region;
}
