// The pixels of an offscreen image walked by hand: each pixel a host-order word of the
// bytes per pixel, at column h and row v counted from the image's first pixel (base
// address + v * row bytes + h * bytes per pixel).
#pragma once

#include "platform/quickdraw/PixelWords.h"
#include "platform/quickdraw/QDTypes.h"

class ImagePixels {
public:
    // bytesPerPixel 0 takes the image's own (its depth / 8). A null image holds nothing.
    ImagePixels(GWorldPtr image, SInt32 bytesPerPixel = 0);

    SInt32 Width() const { return mWidth; }
    SInt32 Height() const { return mHeight; }
    SInt32 BytesPerPixel() const { return mBytesPerPixel; }
    SInt32 RowBytes() const { return mRowBytes; }
    // Whether the pixel lies inside the image (and its row), so that it may be addressed.
    bool Holds(SInt32 h, SInt32 v) const {
        return mBase != nullptr && mBytesPerPixel > 0 && h >= 0 && v >= 0 && h < mWidth &&
               v < mHeight && (h + 1) * mBytesPerPixel <= mRowBytes;
    }
    // The address of a pixel the image holds.
    char* At(SInt32 h, SInt32 v) const { return mBase + v * mRowBytes + h * mBytesPerPixel; }
    UInt32 Load(SInt32 h, SInt32 v) const;
    void Store(SInt32 h, SInt32 v, UInt32 value) const;
    // The pixel's colour and a colour written in the pixel's layout (2 and 4 bytes only,
    // see CGWorldUtil::getPixel2RGB).
    RGBColor LoadColor(SInt32 h, SInt32 v) const;
    void StoreColor(SInt32 h, SInt32 v, const RGBColor& color) const;

private:
    char* mBase = nullptr;
    SInt32 mRowBytes = 0;
    SInt32 mBytesPerPixel = 0;
    SInt32 mWidth = 0;
    SInt32 mHeight = 0;
};
