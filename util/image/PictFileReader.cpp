// Reading PICT files into offscreen images.
#include "util/image/PictFileReader.h"

#include "platform/Errors.h"
#include "platform/quickdraw/Rects.h"
#include "util/image/ImageErrors.h"
#include "util/image/OffscreenImages.h"
#include "util/image/PictFiles.h"
#include "util/image/PictImages.h"

namespace {

bool UsableDepth(SInt16 depth) {
    return depth == 16 || depth == 32;
}

// The frame moved to the origin, when its size fits an image.
bool ImageBounds(PicHandle picture, Rect& bounds) {
    const Rect frame = PictureFrame(picture);
    const SInt32 width = RectWidth(frame);
    const SInt32 height = RectHeight(frame);
    if (width <= 0 || height <= 0 || width > MAX_GWORLD_WIDTH || height > MAX_GWORLD_WIDTH)
        return false;
    bounds = Rect{0, 0, SInt16(height), SInt16(width)};
    return true;
}

} // namespace

OSErr ReadPICT(FSSpec file, GWorldPtr* image, SInt16 depth) {
    if (image == nullptr || *image != nullptr || !UsableDepth(depth)) return paramErr;
    PicHandle picture = LoadPictFSSpec(file);
    if (picture == nullptr) return kPictFileLoadErr;
    Rect bounds;
    if (ImageBounds(picture, bounds)) pictH2GWorld(picture, image, &bounds, depth);
    KillPicture(picture);
    return *image != nullptr ? OSErr(noErr) : OSErr(kImageMemoryErr);
}

OSErr getImageRect_PICT(FSSpec file, Rect* rect) {
    PicHandle picture = LoadPictFSSpec(file);
    if (picture == nullptr) return kPictFileReadErr;
    *rect = getPictSourceRect(picture);
    KillPicture(picture);
    return noErr;
}
