// Pixel copy with the top bits cleared, clipped to both images.
#include "util/image/ChangeColorImage.h"

#include "platform/Errors.h"
#include "platform/quickdraw/PixelConstants.h"
#include "util/image/ImageErrors.h"
#include "util/image/ImagePixels.h"

#include <algorithm>

namespace {

constexpr SInt32 kShortPixel = 2;
constexpr SInt32 kLongPixel = 4;
constexpr UInt32 kShortPixelMask = 0x7FFF;
constexpr UInt32 kLongPixelMask = 0x00FFFFFF;

} // namespace

OSErr ChangeColorImage(GWorldPtr source, GWorldPtr destination, const Rect* rect,
                       SInt16 bitsPerPixel, SInt16) {
    const SInt32 bytesPerPixel = bitsPerPixel / kBitsPerByte;
    if (bytesPerPixel < kShortPixel) return kImageDepthTooLowErr;
    if (source == nullptr || destination == nullptr || rect == nullptr ||
        (bytesPerPixel != kShortPixel && bytesPerPixel != kLongPixel))
        return paramErr;
    const UInt32 mask = bytesPerPixel == kLongPixel ? kLongPixelMask : kShortPixelMask;
    const ImagePixels from(source, bytesPerPixel);
    const ImagePixels to(destination, bytesPerPixel);
    const SInt32 top = std::max<SInt32>(rect->top, 0);
    const SInt32 left = std::max<SInt32>(rect->left, 0);
    const SInt32 bottom = std::min({SInt32(rect->bottom), from.Height(), to.Height()});
    const SInt32 right = std::min({SInt32(rect->right), from.Width(), to.Width()});
    for (SInt32 v = top; v < bottom; ++v) {
        for (SInt32 h = left; h < right; ++h) {
            if (from.Holds(h, v) && to.Holds(h, v)) to.Store(h, v, from.Load(h, v) & mask);
        }
    }
    return noErr;
}
