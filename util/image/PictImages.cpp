// Drawing pictures into offscreen images.
#include "util/image/PictImages.h"

#include "platform/Errors.h"
#include "platform/PascalString.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "platform/resources/ResourceManager.h"
#include "util/image/CGWorldUtil.h"
#include "util/image/ImageErrors.h"
#include "util/image/OffscreenImages.h"
#include "util/image/PictFiles.h"
#include "util/image/PictureRecording.h"

namespace {

// A new white image of the size of rect, or of the picture's frame, with the picture drawn
// over it; null when it cannot be made. An empty or inverted frame holds no picture (moved
// in 16 bits it would wrap to a huge image), and a frame larger than the largest image the
// system makes is refused before anything is allocated.
GWorldPtr NewPictureImage(PicHandle picture, const Rect* rect, SInt16 depth) {
    Rect bounds;
    if (!RectAtOrigin(rect != nullptr ? *rect : PictureFrame(picture), bounds) ||
        bounds.right > MAX_GWORLD_WIDTH || bounds.bottom > MAX_GWORLD_WIDTH)
        return nullptr;
    GWorldPtr image = NewOP(&bounds, nullptr, depth);
    if (image != nullptr) DrawPictToGWorld(image, picture, &bounds);
    return image;
}

void ResourceIntoImage(GWorldPtr* image, SInt16 id) {
    PicHandle picture = GetPicture(id);
    if (picture == nullptr) return;
    *image = NewPictureImage(picture, nullptr, 0);
    ReleaseResource(picture);
}

} // namespace

void DrawPictToGWorld(GWorldPtr image, PicHandle picture, Rect* rect) {
    if (image == nullptr) return;
    Rect bounds;
    GetPortBounds(image, &bounds);
    SavedGWorld saved(image);
    LockOP(image);
    DrawPicture(picture, rect != nullptr ? rect : &bounds);
    UnLockOP(image);
}

void pictH2GWorld(PicHandle picture, GWorldPtr* image, Rect* rect, SInt16 depth) {
    if (picture == nullptr || image == nullptr || *image != nullptr) return;
    *image = NewPictureImage(picture, rect, depth);
}

OSErr pictFileFSSpec2GWorld(GWorldPtr* image, FSSpec file, Rect* rect, SInt16 depth) {
    if (image == nullptr || *image != nullptr) return noErr;
    PicHandle picture = LoadPictFSSpec(file);
    if (picture == nullptr) return kPictFileReadErr;
    pictH2GWorld(picture, image, rect, depth);
    KillPicture(picture);
    return *image != nullptr ? OSErr(noErr) : OSErr(kImageMemoryErr);
}

void pictFile2GWorld(GWorldPtr* image, unsigned char* path, Rect* rect, SInt16 depth) {
    FSSpec spec;
    if (path != nullptr && FSPathMakeFSSpec(PascalToString(path), &spec) == noErr)
        pictFileFSSpec2GWorld(image, spec, rect, depth);
}

void rsrc2GWorld(GWorldPtr* image, SInt16 id) {
    if (id != 0 && image != nullptr) ResourceIntoImage(image, id);
}

void CGWorldUtil::rsrc2GWorld(GWorldPtr* image, SInt16 id) {
    if (image == nullptr) return;
    const SInt16 saved = CurResFile();
    ResourceIntoImage(image, id);
    UseResFile(saved);
}

void ResizePicHandleFrame(Handle& handle, const Rect& frame) {
    if (handle == nullptr) return;
    PicHandle old = handle;
    handle = nullptr;
    SavedGWorld saved;
    UniqueOP image(NewPictureImage(old, &frame, 0));
    KillPicture(old);
    if (image == nullptr) return;
    Rect bounds;
    GetPortBounds(image.get(), &bounds);
    handle = GWorldRect2PictH(image.get(), &bounds, &bounds);
}
