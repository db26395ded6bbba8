// Picture file transforms: draw the picture, transform the image, record and save it.
#include "util/image/PictTransforms.h"

#include "platform/Errors.h"
#include "platform/quickdraw/ColorTables.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "util/image/ChangeColorImage.h"
#include "util/image/ImageErrors.h"
#include "util/image/OffscreenImages.h"
#include "util/image/PictFiles.h"
#include "util/image/QuarterTurns.h"

#include <functional>

namespace {

constexpr SInt16 kRecordCommentsVerb = 4;
constexpr SInt16 kPictureVersion = -2;
constexpr SInt16 kIndexedDepth = 8;
constexpr GWorldFlags kClutFlags = clipPix | keepLocal;

// Turns the drawn picture (first) into the result image (second) over the rectangle.
using ImageOperation = std::function<OSErr(GWorldPtr, GWorldPtr, Rect*)>;

// The picture's frame moved to the origin; false for a frame that holds no picture.
bool FrameAtOrigin(PicHandle picture, Rect& r) {
    return RectAtOrigin(getPictSourceRect(picture), r);
}

// Records the image's bounds copied onto themselves, framed by frame at the picture's
// resolution, and saves the picture.
OSErr RecordAndSave(GWorldPtr image, const Rect& frame, const PictInfo& info,
                    unsigned char* resultPath) {
    Rect bounds;
    GetPortBounds(image, &bounds);
    OpenCPicParams params;
    params.srcRect = frame;
    params.hRes = info.hRes;
    params.vRes = info.vRes;
    params.version = kPictureVersion;
    PicHandle picture = RecordImageCopy(image, bounds, bounds, params);
    if (picture == nullptr) return kNoPictureErr;
    const OSErr err =
        SavePict(picture, resultPath) == noErr ? OSErr(noErr) : OSErr(kPictFileWriteErr);
    KillPicture(picture);
    return err;
}

OSErr Transform(PicHandle picture, bool turned, const Rect& frame, const ImageOperation& operation,
                unsigned char* resultPath) {
    Rect r;
    if (!FrameAtOrigin(picture, r)) return kNoPictureErr;
    Rect r2 = turned ? Rect{r.left, r.top, r.right, r.bottom} : r;
    UniqueOP drawn(NewOP(&r, nullptr, 0));
    if (drawn == nullptr) return kImageMemoryErr;
    {
        SavedGWorld saved(drawn.get());
        EraseRect(&r);
        DrawPicture(picture, &r);
    }
    UniqueOP result(NewOP(&r2, nullptr, 0));
    if (result == nullptr) return kImageMemoryErr;
    if (OSErr err = operation(drawn.get(), result.get(), &r); err != noErr) return err;
    PictInfo info;
    if (OSErr err = GetPictInfo(picture, &info, kRecordCommentsVerb, 0, 0, 0); err != noErr)
        return err;
    return RecordAndSave(result.get(), frame, info, resultPath);
}

// Loads the source file and applies the transform to its picture.
OSErr FromFile(unsigned char* sourcePath, const std::function<OSErr(PicHandle)>& transform) {
    PicHandle picture = LoadPict(sourcePath);
    if (picture == nullptr) return kPictFileReadErr;
    const OSErr err = transform(picture);
    KillPicture(picture);
    return err;
}

bool QuarterAngle(SInt16 angle) {
    return angle == 0 || angle == 90 || angle == 180 || angle == 270;
}

} // namespace

OSErr ReversPict(PicHandle picture, char direction, unsigned char* resultPath) {
    const auto mirror = [&](GWorldPtr from, GWorldPtr to, Rect* r) {
        return ReversImage(from, to, r, direction, GetMainDepth());
    };
    return Transform(picture, false, getPictSourceRect(picture), mirror, resultPath);
}

OSErr RotatePict(PicHandle picture, SInt16 angle, unsigned char* resultPath) {
    if (!QuarterAngle(angle)) return kQuarterAngleErr;
    const bool turned = angle == 90 || angle == 270;
    Rect r;
    if (!FrameAtOrigin(picture, r)) return kNoPictureErr;
    const Rect frame = turned ? Rect{r.left, r.top, r.right, r.bottom} : r;
    const auto turn = [&](GWorldPtr from, GWorldPtr to, Rect* rect) {
        return RotateImage(from, to, rect, angle, GetMainDepth());
    };
    return Transform(picture, turned, frame, turn, resultPath);
}

OSErr ChangeColorPict(PicHandle picture, SInt16 mode, unsigned char* resultPath) {
    const auto clear = [&](GWorldPtr from, GWorldPtr to, Rect* r) {
        return ChangeColorImage(from, to, r, GetMainDepth(), mode);
    };
    Rect frame;
    if (!FrameAtOrigin(picture, frame)) return kNoPictureErr;
    return Transform(picture, false, frame, clear, resultPath);
}

OSErr ReversFilePict(char direction, unsigned char* sourcePath, unsigned char* resultPath) {
    return FromFile(sourcePath,
                    [&](PicHandle picture) { return ReversPict(picture, direction, resultPath); });
}

OSErr RotateFilePict(SInt16 angle, unsigned char* sourcePath, unsigned char* resultPath) {
    return FromFile(sourcePath,
                    [&](PicHandle picture) { return RotatePict(picture, angle, resultPath); });
}

OSErr ChangeColorFilePict(SInt16 mode, unsigned char* sourcePath, unsigned char* resultPath) {
    return FromFile(sourcePath,
                    [&](PicHandle picture) { return ChangeColorPict(picture, mode, resultPath); });
}

OSErr ChangePictCLUT(unsigned char* sourcePath, unsigned char* resultPath, SInt16 ctID) {
    CTabHandle table = ctID != 0 ? GetCTable(ctID) : nullptr;
    if (ctID != 0 && table == nullptr) return kNoColorTableErr;
    const OSErr err = FromFile(sourcePath, [&](PicHandle picture) -> OSErr {
        Rect r = getPictSourceRect(picture);
        GWorldPtr image = nullptr;
        const SInt16 depth = table != nullptr ? kIndexedDepth : GetMainDepth();
        if (NewGWorld(&image, depth, &r, table, GetMainDevice(), kClutFlags) != noErr)
            return kImageMemoryErr;
        UniqueOP owned(image);
        {
            SavedGWorld saved(image);
            EraseRect(&r);
            DrawPicture(picture, &r);
        }
        PictInfo info;
        if (OSErr infoErr = GetPictInfo(picture, &info, -2, 0, 0, 0); infoErr != noErr)
            return infoErr;
        return RecordAndSave(image, r, info, resultPath);
    });
    DisposeCTable(table);
    return err;
}
