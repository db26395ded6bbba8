// The photo pane: setting and removing pictures and masks, the replaced photo, disposal.
#include "util/ui/CPhotoPict.h"

#include "platform/quickdraw/GWorlds.h"
#include "util/CQuickTimeUtil.h"
#include "util/image/ImageErrors.h"
#include "util/image/OffscreenImages.h"

namespace {

// Holds the pane's images and replaces them without losing the old ones on failure. A new picture
// is checked, copied at reduced size into the stored photo, and then the frame, the edit record
// and the working photo are reset from it in that order. A mask is kept in the stored photo's
// coordinates, so both follow the same trim. The photo that a new one replaces is kept as a
// separate copy, which outlives removal and can be put back.
Rect BoundsOf(GWorldPtr image) {
    Rect bounds{};
    GetPortBounds(image, &bounds);
    return bounds;
}

// A copy of the whole image at its depth; null when it cannot be made.
GWorldPtr CopyWhole(GWorldPtr image) {
    GWorldPtr copy = CopyOP(image, nullptr);
    if (copy != nullptr) CopyImage(image, copy, BoundsOf(image), BoundsOf(image));
    return copy;
}

} // namespace

CPhotoPict::CPhotoPict(const SPaneInfo& info, const SViewInfo& viewInfo) {
    ApplyViewInfo(*this, info, viewInfo);
}

CPhotoPict::CPhotoPict(LStream* stream) : LView(stream) {}

// DisposePhotoGWorld leaves the replaced photo alone, so it has to be released here separately.
CPhotoPict::~CPhotoPict() {
    DisposePhotoGWorld();
    DisposeOP(mReplacedPhotoGWorld);
}

CPhotoPict* CPhotoPict::CreateCPhotoPictStream(LStream* stream) {
    return new CPhotoPict(stream);
}

OSErr CPhotoPict::SetPhotoPictFile(const FSSpec& file) {
    GWorldPtr image = nullptr;
    if (OSErr err = CQuickTimeUtil::ReadGraphicsImporterForFile(file, &image, nullptr); err != noErr) return err;
    if (image == nullptr) return kImageMemoryErr;
    const OSErr err = SetPhotoPictGWorld(&image, 1);
    // The file is recorded last because SetPhotoPictGWorld clears the whole edit record; set
    // earlier, it would be lost.
    if (err == noErr) mPhotoInfo.file = file;
    return err;
}

OSErr CPhotoPict::SetPhotoPictFile(const FSSpec& file, UInt8 fit) {
    mFitFlag = fit;
    return SetPhotoPictFile(file);
}

// With dispose equal to 1 the caller's image is released and its pointer cleared whether or not
// the picture is accepted. The pane keeps a copy of its own, so with any other value the image
// stays the caller's.
OSErr CPhotoPict::SetPhotoPictGWorld(GWorldPtr* image, UInt8 dispose) {
    if (image == nullptr || *image == nullptr) return paramErr;
    mSrcBounds = BoundsOf(*image);
    OSErr err = checkFileFrameRect(mSrcBounds);
    GWorldPtr copy = nullptr;
    if (err == noErr) {
        // With the default limits a 500 by 400 picture keeps its size, while one wider or higher
        // than 640 is reduced to fit.
        Rect stored = getOrgGWorldRect(mSrcBounds);
        copy = NewOP(&stored, nullptr, GetMainDepth());
        if (copy == nullptr) {
            err = kImageMemoryErr;
        } else {
            CopyImage(*image, copy, mSrcBounds, stored);
        }
    }
    if (dispose == 1) {
        DisposeOP(*image);
        *image = nullptr;
    }
    if (err != noErr) return err;
    if (mOrgPhotoGWorld != nullptr) {
        // The old photo is saved before it is dropped. If that copy fails, the new one is
        // discarded and the pane goes on showing the old photo.
        if (err = saveCurOrgPhotoGWorld(); err != noErr) {
            DisposeOP(copy);
            return err;
        }
        DisposeOrgPhotoGWorld();
    }
    // The frame follows the new picture only once the pane has taken it.
    ResizePanePortFrame(getDefaultPaneRect(mSrcBounds));
    InitPhotoPictFile();
    mOrgPhotoGWorld = copy;
    // The trim must cover the new stored photo before the working photo is rebuilt, since
    // rendering copies just the trimmed part.
    mPhotoInfo.trim = BoundsOf(copy);
    updateSrcPhotoGWorld();
    if (!IsShown()) Show();
    // A subclass can load a mask here. Its error is returned, but the new photo stays in place.
    err = LoadPhotoMaskFile();
    Refresh();
    return err;
}

OSErr CPhotoPict::SetPhotoPictGWorld(GWorldPtr* image, UInt8 dispose, UInt8 fit) {
    mFitFlag = fit;
    return SetPhotoPictGWorld(image, dispose);
}

void CPhotoPict::TakeMaskImage(GWorldPtr image) {
    // If this allocation fails the mask stays null and the photo is drawn plainly.
    mOrgMaskGWorld = CopyOP(mOrgPhotoGWorld, nullptr);
    if (mOrgMaskGWorld != nullptr) CopyImage(image, mOrgMaskGWorld, BoundsOf(image), mPhotoInfo.trim);
    updateSrcPhotoGWorld();
    Refresh();
}

OSErr CPhotoPict::SetMaskPictFile(const FSSpec& file) {
    if (mOrgPhotoGWorld == nullptr) return noErr;
    Refresh();
    // The old mask goes before the new file is read, so a failed read leaves the photo without a
    // mask.
    DisposeMaskGWorld();
    GWorldPtr image = nullptr;
    const OSErr err = CQuickTimeUtil::ReadGraphicsImporterForFile(file, &image, nullptr);
    if (image != nullptr) {
        TakeMaskImage(image);
        DisposeOP(image);
    } else {
        updateSrcPhotoGWorld();
        Refresh();
    }
    return err;
}

OSErr CPhotoPict::SetMaskPictGWorld(GWorldPtr* image, UInt8 dispose) {
    if (mOrgPhotoGWorld == nullptr || image == nullptr || *image == nullptr) return noErr;
    Refresh();
    DisposeMaskGWorld();
    TakeMaskImage(*image);
    if (dispose == 1) {
        DisposeOP(*image);
        *image = nullptr;
    }
    return noErr;
}

void CPhotoPict::RemovePhotoPictFile() {
    DisposePhotoGWorld();
    InitPhotoPictFile();
    if (IsShown()) Hide();
}

void CPhotoPict::RemoveMaskPictFile() {
    DisposeMaskGWorld();
}

void CPhotoPict::GetPhotoPictInfo(PhotoPictInfo* info) const {
    if (info != nullptr) *info = mPhotoInfo;
}

// Only the record changes; the screen shows the new edits after the next updateSrcPhotoGWorld.
void CPhotoPict::SetPhotoPictInfo(const PhotoPictInfo* info) {
    if (info != nullptr) mPhotoInfo = *info;
}

void CPhotoPict::setMaxOrgGWorldRect(SInt16 width, SInt16 height) {
    mMaxOrgWidth = width;
    mMaxOrgHeight = height;
}

void CPhotoPict::setFileFrameRectLimit(SInt16 minWidth, SInt16 minHeight, UInt16 maxWidth, UInt16 maxHeight) {
    mMinFileWidth = minWidth;
    mMinFileHeight = minHeight;
    mMaxFileWidth = maxWidth;
    mMaxFileHeight = maxHeight;
}

OSErr CPhotoPict::saveCurOrgPhotoGWorld() {
    if (mOrgPhotoGWorld == nullptr) return noErr;
    // The copy is made first, so running out of memory leaves the previously saved photo
    // untouched.
    GWorldPtr copy = CopyWhole(mOrgPhotoGWorld);
    if (copy == nullptr) return kImageMemoryErr;
    DisposeOP(mReplacedPhotoGWorld);
    mReplacedPhotoGWorld = copy;
    return noErr;
}

// Works only while the pane has no stored photo. It copies the saved photo, which therefore
// remains for another restore; the trim and the working photo are not touched.
void CPhotoPict::restorCurOrgPhotoGWorld() {
    if (mOrgPhotoGWorld != nullptr || mReplacedPhotoGWorld == nullptr) return;
    mOrgPhotoGWorld = CopyWhole(mReplacedPhotoGWorld);
}

void CPhotoPict::DisposeOrgPhotoGWorld() {
    DisposeOP(mOrgPhotoGWorld);
    // The pointer is cleared because other methods take null to mean that there is no photo.
    mOrgPhotoGWorld = nullptr;
}

void CPhotoPict::DisposeSrcPhotoGWorld() {
    DisposeOP(mSrcPhotoGWorld);
    mSrcPhotoGWorld = nullptr;
}

void CPhotoPict::DisposeOrgMaskGWorld() {
    DisposeOP(mOrgMaskGWorld);
    mOrgMaskGWorld = nullptr;
}

void CPhotoPict::DisposeSrcMaskGWorld() {
    DisposeOP(mSrcMaskGWorld);
    mSrcMaskGWorld = nullptr;
}

void CPhotoPict::DisposeMaskGWorld() {
    DisposeOrgMaskGWorld();
    DisposeSrcMaskGWorld();
}

void CPhotoPict::DisposePhotoGWorld() {
    DisposeOrgPhotoGWorld();
    DisposeSrcPhotoGWorld();
    DisposeMaskGWorld();
}
