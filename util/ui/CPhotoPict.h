// The photo pane: a view showing one picture, optionally through a grey-level mask, that
// its owner can trim, turn by quarter turns and mirror without ever changing the picture it
// was given. It keeps the picture reduced to at most 640 x 640 (the stored photo) and the
// record of the edits; the working photo drawn on the screen is rebuilt from them at the
// pane's size after every edit. On request it renders the edited picture at any size, from
// the stored photo or from the source file at full resolution.
#pragma once

#include "platform/Errors.h"
#include "platform/files/FSTypes.h"
#include "platform/ui/LView.h"
#include "platform/ui/PaneInfo.h"

#include <functional>

// The source file and the edits.
struct PhotoPictInfo {
    FSSpec file;         // empty when the picture did not come from a file
    Rect trim{};         // the part of the stored photo shown, in its pixels
    SInt16 rotation = 0; // 0, 90, 180 or 270
    UInt8 reverseH = 0;  // mirrored left to right before turning
    UInt8 reverseV = 0;  // mirrored top to bottom before turning
};

class CPhotoPict : public LView {
public:
    enum : OSErr { kFrameTooSmallErr = -9402 };
    static constexpr SInt16 kDefaultMaxOrgSize = 640;
    static constexpr UInt16 kDefaultMaxFileFrame = 0xFFF0;

    CPhotoPict(const SPaneInfo& info, const SViewInfo& viewInfo);
    explicit CPhotoPict(LStream* stream);
    ~CPhotoPict() override;
    static CPhotoPict* CreateCPhotoPictStream(LStream* stream);

    virtual OSErr SetPhotoPictFile(const FSSpec& file);
    virtual OSErr SetPhotoPictFile(const FSSpec& file, UInt8 fit);
    virtual OSErr SetPhotoPictGWorld(GWorldPtr* image, UInt8 dispose);
    virtual OSErr SetPhotoPictGWorld(GWorldPtr* image, UInt8 dispose, UInt8 fit);
    virtual OSErr SetMaskPictFile(const FSSpec& file);
    virtual OSErr SetMaskPictGWorld(GWorldPtr* image, UInt8 dispose);
    virtual OSErr LoadPhotoMaskFile() { return noErr; }
    virtual void RemovePhotoPictFile();
    virtual void RemoveMaskPictFile();
    virtual void GetDefaultPaneRect(Rect& out);
    virtual void RotatePhotoPict(SInt16 angle);
    virtual void ReversePhotoPict(SInt16 direction);
    virtual void TrimPhotoPict(Rect r);
    virtual void updateSrcPhotoGWorld();
    // Draws into dest (which shows region) the part of the picture, lying at place, that
    // falls inside region; from the source file at full resolution with fromFile.
    virtual OSErr GetImage(SRect32 region, SRect32 place, GWorldPtr dest, UInt8 fromFile);
    virtual OSErr copyOrgFilePhotoImage(GWorldPtr* out, Rect size);
    virtual OSErr copyOrgFileMaskImage(GWorldPtr* out, Rect size);
    virtual Rect getDefaultPaneRect(Rect r);

    void DrawSelf() override;
    void ClickSelf(const SMouseDownEvent&) override {}

    void GetPhotoPictInfo(PhotoPictInfo* info) const;
    void SetPhotoPictInfo(const PhotoPictInfo* info);
    void setMaxOrgGWorldRect(SInt16 width, SInt16 height);
    void setFileFrameRectLimit(SInt16 minWidth, SInt16 minHeight, UInt16 maxWidth, UInt16 maxHeight);
    // Moves and resizes the pane to a rectangle in port coordinates.
    void ResizePanePortFrame(Rect r);

    // Puts the photo replaced by the last new picture back when the pane has none.
    void restorCurOrgPhotoGWorld();

    GWorldPtr GetOrgPhotoGWorld() const { return mOrgPhotoGWorld; }
    GWorldPtr GetSrcPhotoGWorld() const { return mSrcPhotoGWorld; }
    GWorldPtr GetOrgMaskGWorld() const { return mOrgMaskGWorld; }
    GWorldPtr GetSrcMaskGWorld() const { return mSrcMaskGWorld; }

protected:
    void InitPhotoPictFile() { mPhotoInfo = PhotoPictInfo{}; }
    OSErr checkFileFrameRect(Rect r) const;
    Rect getOrgGWorldRect(Rect r) const;
    bool isNeedUpdateSrcPhotoGWorld() const;
    // Renders a stored image with the edits at size into *out.
    OSErr copyOrgGWorldImage(GWorldPtr const* stored, GWorldPtr* out, Rect size);
    // Makes *out of size and renders the edits into it: copyTrim copies the trimmed
    // picture onto a rectangle of an image, then the mirrors and the turn follow (only
    // when the copy succeeded).
    OSErr RenderEdits(GWorldPtr* out, Rect size, const std::function<OSErr(GWorldPtr, Rect)>& copyTrim);
    static OSErr CPhotoPictCopyImage(GWorldPtr src, GWorldPtr dst, Rect s, Rect d);
    // Keeps a copy of the stored photo for restorCurOrgPhotoGWorld, in this pane.
    OSErr saveCurOrgPhotoGWorld();
    // Takes image as the stored mask, stretched over the trimmed part of the stored photo.
    void TakeMaskImage(GWorldPtr image);

    void DisposeOrgPhotoGWorld();
    void DisposeSrcPhotoGWorld();
    void DisposeOrgMaskGWorld();
    void DisposeSrcMaskGWorld();
    void DisposeMaskGWorld();
    void DisposePhotoGWorld();

    GWorldPtr mOrgPhotoGWorld = nullptr;
    GWorldPtr mSrcPhotoGWorld = nullptr;
    GWorldPtr mOrgMaskGWorld = nullptr;
    GWorldPtr mSrcMaskGWorld = nullptr;
    UInt8 mFitFlag = 1;
    PhotoPictInfo mPhotoInfo;
    SInt16 mMaxOrgWidth = kDefaultMaxOrgSize;
    SInt16 mMaxOrgHeight = kDefaultMaxOrgSize;
    UInt16 mMaxFileWidth = kDefaultMaxFileFrame;
    UInt16 mMaxFileHeight = kDefaultMaxFileFrame;
    SInt16 mMinFileWidth = 1;
    SInt16 mMinFileHeight = 1;
    Rect mSrcBounds{};

private:
    GWorldPtr mReplacedPhotoGWorld = nullptr;
};
