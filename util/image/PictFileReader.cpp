// Reading PICT files into offscreen images.
#include "util/image/PictFileReader.h"

#include "platform/Errors.h"
#include "util/image/ImageErrors.h"
#include "util/image/PictFiles.h"
#include "util/image/PictImages.h"

namespace {

bool UsableDepth(SInt16 depth) {
    return depth == 16 || depth == 32;
}

} // namespace

OSErr ReadPICT(FSSpec file, GWorldPtr* image, SInt16 depth) {
    if (image == nullptr || *image != nullptr || !UsableDepth(depth)) return paramErr;
    PicHandle picture = LoadPictFSSpec(file);
    if (picture == nullptr) return kPictFileLoadErr;
    pictH2GWorld(picture, image, nullptr, depth);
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
