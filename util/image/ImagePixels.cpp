// Pixels of offscreen images walked by hand.
#include "util/image/ImagePixels.h"

#include "platform/quickdraw/GWorlds.h"
#include "util/image/CGWorldUtil.h"

// Gives direct access to an image's pixels by column and row. The constructor takes the base
// address and measurements once, so the image must outlive the object and keep its pixels in
// place. Load and Store do not check the position, so ask Holds first; without a pixel map the
// zero defaults stay and Holds answers false.
ImagePixels::ImagePixels(GWorldPtr image, SInt32 bytesPerPixel) {
    PixMapHandle pm = GetGWorldPixMap(image);
    if (pm == nullptr) return;
    Rect bounds;
    GetPixBounds(pm, &bounds);
    mBase = GetPixBaseAddr(pm);
    mRowBytes = GetPixRowBytes(pm);
    // A depth of 16 gives 2 bytes; a depth below 8 gives 0, which Holds refuses.
    mBytesPerPixel = bytesPerPixel != 0 ? bytesPerPixel : GetPixDepth(pm) / 8;
    mWidth = SInt32(bounds.right) - bounds.left;
    mHeight = SInt32(bounds.bottom) - bounds.top;
}

UInt32 ImagePixels::Load(SInt32 h, SInt32 v) const {
    return LoadPixelWord(At(h, v), mBytesPerPixel);
}

void ImagePixels::Store(SInt32 h, SInt32 v, UInt32 value) const {
    StorePixelWord(At(h, v), mBytesPerPixel, value);
}

RGBColor ImagePixels::LoadColor(SInt32 h, SInt32 v) const {
    RGBColor color;
    CGWorldUtil::getPixel2RGB(At(h, v), mBytesPerPixel, &color);
    return color;
}

void ImagePixels::StoreColor(SInt32 h, SInt32 v, const RGBColor& color) const {
    Store(h, v, CGWorldUtil::getRGB2Pixel(color, mBytesPerPixel));
}
