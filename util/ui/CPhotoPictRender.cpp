// The photo pane's rendering: the edited picture at any size from the stored photo or the
// source file, laying it into a larger image, and drawing the working photo on the screen.
#include "util/ui/CPhotoPict.h"

#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "util/CQuickTimeUtil.h"
#include "util/image/CGWorldUtil.h"
#include "util/image/GraphicFiles.h"
#include "util/image/ImageErrors.h"
#include "util/image/ImageFiles.h"
#include "util/image/OffscreenImages.h"
#include "util/image/QuarterTurns.h"

#include <utility>

namespace {

// Renders the trimmed picture with its mirrors and turn, then copies it to a destination or the
// screen. RenderEdits holds the common sequence, and its callers supply the step that copies the
// trimmed pixels, either from the stored photo or from the source file. GetImage has photo and
// mask rendered at one size, works out which part of them falls in the requested region, and
// copies it. DrawSelf uses the working images that were rendered earlier and rebuilds them if the
// pane's size has changed.
constexpr SInt16 kDeepScreen = 32;
constexpr SInt32 kWidestSmoothSource = 1024;
enum : SInt16 { kMirrorH = 1, kMirrorV = 2 };

Rect BoundsOf(GWorldPtr image) {
    Rect bounds{};
    GetPortBounds(image, &bounds);
    return bounds;
}

// Copies s of src onto d of dst with the mask's same rectangle, or plainly without one.
void CopyThroughMask(GWorldPtr src, GWorldPtr mask, GWorldPtr dst, const Rect& s, const Rect& d) {
    // One source rectangle serves both images, so the mask must have the same size and origin as
    // src.
    if (mask == nullptr) {
        CopyBits(GetPortBitMapForCopyBits(src), GetPortBitMapForCopyBits(dst), &s, &d, srcCopy, nullptr);
    } else {
        CopyDeepMask(GetPortBitMapForCopyBits(src), GetPortBitMapForCopyBits(mask), GetPortBitMapForCopyBits(dst), &s,
                     &s, &d, srcCopy, nullptr);
    }
}

// The part s of src enlarged smoothly onto d of dst.
OSErr EnlargeSmoothly(GWorldPtr src, GWorldPtr dst, Rect s, Rect d) {
    UniqueOP part;
    GWorldPtr source = src;
    const Rect whole = BoundsOf(src);
    // The enlarging call takes a whole world, so a partial source is first cut out into a world of
    // its own, at the depth of src.
    if (!EqualRect(&s, &whole)) {
        Rect partBounds;
        if (!RectAtOrigin(s, partBounds)) return paramErr;
        part.reset(NewOP(&partBounds, nullptr, GetGworldDepth(src)));
        if (part == nullptr) return kImageMemoryErr;
        CopyImage(src, part.get(), s, partBounds);
        source = part.get();
    }
    Rect target;
    if (!RectAtOrigin(d, target)) return paramErr;
    GWorldPtr enlarged = nullptr;
    Rect useful{};
    const OSErr err = CGWorldUtil::multipleImageGWorld(&source, &target, &enlarged, &useful);
    // Only the useful part of the enlarged world belongs to the picture, so just that part is
    // fitted onto d.
    if (err == noErr) CopyImage(enlarged, dst, useful, d);
    DisposeOP(enlarged);
    return err;
}

} // namespace

// Whatever *out held is released first. If copyTrim fails, the new world stays in *out and the
// caller must still dispose of it.
OSErr CPhotoPict::RenderEdits(GWorldPtr* out, Rect size, const std::function<OSErr(GWorldPtr, Rect)>& copyTrim) {
    SavedGWorld saved;
    DisposeOP(*out);
    *out = nullptr;
    if (!RectAtOrigin(size, size)) return paramErr;
    *out = NewOP(&size, nullptr, GetMainDepth());
    if (*out == nullptr) return kImageMemoryErr;
    const SInt16 rotation = mPhotoInfo.rotation;
    UniqueOP turned;
    GWorldPtr target = *out;
    Rect targetRect = size;
    if (rotation != 0) {
        // A quarter turn swaps the sides. For a result 300 wide and 200 high, the picture is first
        // drawn 200 wide and 300 high.
        if (rotation != 180) targetRect = Rect{0, 0, size.right, size.bottom};
        turned.reset(NewOP(&targetRect, nullptr, GetMainDepth()));
        if (turned == nullptr) return kImageMemoryErr;
        target = turned.get();
    }
    if (OSErr err = copyTrim(target, targetRect); err != noErr) return err;
    // The mirrors work on the unturned picture, as the record defines them; after a quarter turn
    // they would act on the wrong axes.
    if (mPhotoInfo.reverseH) ReversGWorld(target, targetRect, kMirrorH);
    if (mPhotoInfo.reverseV) ReversGWorld(target, targetRect, kMirrorV);
    if (rotation != 0) RotateGWorld(target, *out, targetRect, nullptr, rotation, 0);
    return noErr;
}

OSErr CPhotoPict::copyOrgGWorldImage(GWorldPtr const* stored, GWorldPtr* out, Rect size) {
    // A missing image or an empty size counts as success and leaves *out as it was.
    if (stored == nullptr || out == nullptr || *stored == nullptr || RectWidth(size) == 0 || RectHeight(size) == 0) {
        return noErr;
    }
    const Rect trim = mPhotoInfo.trim;
    const OSErr err = RenderEdits(out, size, [stored, trim](GWorldPtr image, Rect r) {
        CopyImage(*stored, image, trim, r);
        return noErr;
    });
    return err;
}

OSErr CPhotoPict::CPhotoPictCopyImage(GWorldPtr src, GWorldPtr dst, Rect s, Rect d) {
    if (src == nullptr || dst == nullptr) return paramErr;
    const bool reduction = RectWidth(s) > RectWidth(d) || RectHeight(s) > RectHeight(d);
    // Smooth enlarging is used when neither side shrinks, but on a 32-bit screen only for sources
    // up to 1024 wide. There, 800 onto 1600 is smooth and 1200 onto 2400 is a plain copy.
    if (!reduction && (GetMainDepth() != kDeepScreen || RectWidth(s) <= kWidestSmoothSource)) {
        const OSErr err = EnlargeSmoothly(src, dst, s, d);
        // The plain copy still fills the image, although the error is passed on.
        if (err != noErr) CopyImage(src, dst, s, d);
        return err;
    }
    CopyImage(src, dst, s, d);
    return noErr;
}

OSErr CPhotoPict::copyOrgFilePhotoImage(GWorldPtr* out, Rect size) {
    // Here *out must be null on entry, whereas copyOrgGWorldImage replaces an existing image.
    if (mOrgPhotoGWorld == nullptr || out == nullptr || *out != nullptr || EmptyRect(&size)) return paramErr;
    GWorldPtr fileImage = nullptr;
    if (OSErr err = CQuickTimeUtil::ReadGraphicsImporterForFile(mPhotoInfo.file, &fileImage, nullptr); err != noErr) {
        return err;
    }
    if (fileImage == nullptr) return kImageMemoryErr;
    Rect trim = mPhotoInfo.trim;
    const Rect storedBounds = BoundsOf(mOrgPhotoGWorld);
    const Rect fileBounds = BoundsOf(fileImage);
    // The trim is kept in stored pixels and has to be scaled to the file. If the stored photo is
    // 640 wide and the file 1280, a trim from 100 to 300 becomes 200 to 600.
    MapRect(&trim, &storedBounds, &fileBounds);
    const OSErr err = RenderEdits(
        out, size, [fileImage, trim](GWorldPtr image, Rect r) { return CPhotoPictCopyImage(fileImage, image, trim, r); });
    DisposeOP(fileImage);
    return err;
}

OSErr CPhotoPict::copyOrgFileMaskImage(GWorldPtr* out, Rect size) {
    // The edit record names just the photo's file, so the stored mask is scaled to the
    // full-resolution size.
    return copyOrgGWorldImage(&mOrgMaskGWorld, out, size);
}

OSErr CPhotoPict::GetImage(SRect32 region, SRect32 place, GWorldPtr dest, UInt8 fromFile) {
    if (dest == nullptr || mOrgPhotoGWorld == nullptr) return noErr;
    Rect size = mPhotoInfo.trim;
    if (fromFile == 1) {
        const SInt16 format = isSupportedGraphicFormat(mPhotoInfo.file);
        Rect fileRect{};
        // If the file's dimensions cannot be found, the size stays that of the trim in stored
        // pixels.
        if (format != kGraphicUnknown && GetImageRect(mPhotoInfo.file, format, &fileRect) == noErr) {
            const Rect storedBounds = BoundsOf(mOrgPhotoGWorld);
            MapRect(&size, &storedBounds, &fileRect);
        }
    }
    if (!RectAtOrigin(size, size)) return paramErr;
    // The trim describes the unturned picture, so a 400 by 300 trim at rotation 90 asks for an
    // image 300 wide and 400 high.
    if (mPhotoInfo.rotation == 90 || mPhotoInfo.rotation == 270) size = Rect{0, 0, size.right, size.bottom};

    GWorldPtr photo = nullptr;
    GWorldPtr mask = nullptr;
    OSErr err = fromFile == 1 ? copyOrgFilePhotoImage(&photo, size) : copyOrgGWorldImage(&mOrgPhotoGWorld, &photo, size);
    if (err == noErr && mOrgMaskGWorld != nullptr) {
        err = fromFile == 1 ? copyOrgFileMaskImage(&mask, size) : copyOrgGWorldImage(&mOrgMaskGWorld, &mask, size);
    }
    if (photo != nullptr && err == noErr) {
        const SRect32 photoBounds = CGWorldUtil::Rect2SRect32(BoundsOf(photo));
        const SRect32 destBounds = CGWorldUtil::Rect2SRect32(BoundsOf(dest));
        // The region is mapped into photo pixels and limited to the photo, while its overlap with
        // place is mapped into dest. With place 0 to 1000, region 500 to 1500, a photo 200 wide
        // and a dest 100 wide, photo columns 100 to 200 land on 0 to 50.
        SRect32 src = region;
        CGWorldUtil::MapSRect32(&src, &place, &photoBounds);
        src = CGWorldUtil::GetContainSRect32(src, photoBounds);
        SRect32 dst = CGWorldUtil::GetContainSRect32(region, place);
        CGWorldUtil::MapSRect32(&dst, &region, &destBounds);
        SavedGWorld saved;
        CopyThroughMask(photo, mask, dest, CGWorldUtil::SRect322Rect(src), CGWorldUtil::SRect322Rect(dst));
    }
    DisposeOP(photo);
    DisposeOP(mask);
    return err;
}

void CPhotoPict::DrawSelf() {
    if (mSrcPhotoGWorld == nullptr) return;
    if (isNeedUpdateSrcPhotoGWorld()) updateSrcPhotoGWorld();
    // Rebuilding releases the old working photo before making the new one, so the pointer may have
    // become null.
    if (mSrcPhotoGWorld == nullptr || !FocusDraw()) return;
    Rect frame;
    CalcLocalFrameRect(frame);
    CGrafPtr port = nullptr;
    GetGWorld(&port, nullptr);
    if (port == nullptr) return;
    // CopyBits colours its result with the port's foreground and background; black on white keeps
    // the picture's own colours.
    ForeColor(blackColor);
    BackColor(whiteColor);
    // The framework has run the draw attachments already.
    CopyThroughMask(mSrcPhotoGWorld, mSrcMaskGWorld, port, BoundsOf(mSrcPhotoGWorld), frame);
}
