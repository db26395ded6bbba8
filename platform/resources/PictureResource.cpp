// 'PICT' resources from PNG files: the image is read by Qt and recorded as a picture.
#include "platform/resources/PictureResource.h"

#include "platform/Errors.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/Pictures.h"

#include <QImage>

namespace {

constexpr SInt16 kDepth = 32;
constexpr Fixed k72Dpi = 72 << 16;
constexpr SInt16 kPictureVersion = -2;

} // namespace

OSErr PictureFromPng(const std::string& png, std::string& picture) {
    picture.clear();
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG"))
        return paramErr;
    image = image.convertToFormat(QImage::Format_RGB32);
    if (image.isNull() || image.bytesPerLine() > kMaxRowBytes || image.height() > INT16_MAX)
        return paramErr;
    const Rect bounds{0, 0, SInt16(image.height()), SInt16(image.width())};
    GWorldPtr world = nullptr;
    if (OSErr err =
            NewGWorldFromPtr(&world, kDepth, &bounds, nullptr, nullptr, 0,
                             reinterpret_cast<Ptr>(image.bits()), SInt32(image.bytesPerLine()));
        err != noErr)
        return err;
    OpenCPicParams params;
    params.srcRect = bounds;
    params.hRes = params.vRes = k72Dpi;
    params.version = kPictureVersion;
    PicHandle recorded = RecordImageCopy(world, bounds, bounds, params);
    DisposeGWorld(world);
    if (recorded == nullptr) return memFullErr;
    picture.assign(*recorded, std::size_t(GetHandleSize(recorded)));
    KillPicture(recorded);
    return noErr;
}
