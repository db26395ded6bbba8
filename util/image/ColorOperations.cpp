// Colour operations on the pixels of direct-colour offscreen images.
#include "util/image/ColorOperations.h"

#include "platform/Errors.h"
#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/DirectPixels.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "util/image/CGWorldUtil.h"
#include "util/image/ImageErrors.h"
#include "util/image/ImagePixels.h"
#include "util/image/OffscreenImages.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr SInt32 kFullPercent = 100;
constexpr SInt32 kChannelMax = 0xFFFF;
constexpr SInt32 kPin16BitBrightened = 0xEFFF;
constexpr SInt16 kDirectDepth = 16;
constexpr SInt16 kMaskDepth = 8;

bool Deep(GWorldPtr image) {
    return GetGworldDepth(image) >= kDirectDepth;
}

// Calls change(color) for every pixel and writes the colour back.
template <class Change> void EachPixel(GWorldPtr image, Change change) {
    const ImagePixels pixels(image);
    for (SInt32 v = 0; v < pixels.Height(); ++v)
        for (SInt32 h = 0; h < pixels.Width(); ++h) {
            RGBColor color = pixels.LoadColor(h, v);
            change(color);
            pixels.StoreColor(h, v, color);
        }
}

UInt16 Within(double value) {
    return UInt16(std::clamp(SInt32(value), 0, kChannelMax));
}

bool Near(UInt16 a, UInt16 b, SInt32 tolerance) {
    return std::abs(SInt32(a) - SInt32(b)) < tolerance;
}

} // namespace

OSErr CGWorldUtil::ReduceGworld(GWorldPtr* image, SInt16 percent, UInt8 grey, UInt8 invert) {
    if (image == nullptr || *image == nullptr) return paramErr;
    const SInt32 p = grey == 1 ? std::max<SInt32>(percent, 0) : std::clamp<SInt32>(percent, 0, kFullPercent);
    if (!Deep(*image)) return kImageDepthTooLowErr;
    const double scale = p / double(kFullPercent);
    EachPixel(*image, [&](RGBColor& c) {
        if (grey == 1) {
            const SInt32 average = (SInt32(c.red) + c.green + c.blue) / 3;
            c.red = c.green = c.blue = Within(scale * average);
        } else {
            c = RGBColor{Within(scale * c.red), Within(scale * c.green), Within(scale * c.blue)};
        }
        if (invert == 1)
            c = RGBColor{UInt16(kChannelMax - c.red), UInt16(kChannelMax - c.green),
                         UInt16(kChannelMax - c.blue)};
    });
    return noErr;
}

OSErr CGWorldUtil::ConvertColorGworld(GWorldPtr* image, const RGBColor& from, const RGBColor& to,
                                      SInt32 tolerance) {
    if (image == nullptr || *image == nullptr) return paramErr;
    if (!Deep(*image)) return kImageDepthTooLowErr;
    // Compared at the image's own precision: the colour as a pixel of the image would hold it.
    const RGBColor sought = GetGworldDepth(*image) == kDirectDepth
                                ? Pixel16ToRGB(RGBToPixel16(from))
                                : Pixel32ToRGB(RGBToPixel32(from));
    EachPixel(*image, [&](RGBColor& c) {
        const auto close = [&](UInt16 a, UInt16 b) {
            return std::abs(SInt32(a) - SInt32(b)) <= tolerance;
        };
        if (close(c.red, sought.red) && close(c.green, sought.green) && close(c.blue, sought.blue))
            c = to;
    });
    return noErr;
}

void CGWorldUtil::getSubRGBColor(SInt16 steps, RGBColor* from, RGBColor* to, SInt32* red,
                                 SInt32* green, SInt32* blue) {
    *red = (SInt32(to->red) - from->red) / steps;
    *green = (SInt32(to->green) - from->green) / steps;
    *blue = (SInt32(to->blue) - from->blue) / steps;
}

void FillSimilarColro(GWorldPtr source, GWorldPtr destination, RGBColor sought, RGBColor fill,
                      SInt32 tolerance) {
    if (source == nullptr || destination == nullptr || !Deep(source) ||
        GetGworldDepth(source) != GetGworldDepth(destination))
        return;
    const ImagePixels from(source);
    const ImagePixels to(destination);
    const SInt32 width = std::min(from.Width(), to.Width());
    const SInt32 height = std::min(from.Height(), to.Height());
    for (SInt32 v = 0; v < height; ++v)
        for (SInt32 h = 0; h < width; ++h) {
            const RGBColor c = from.LoadColor(h, v);
            if (Near(c.red, sought.red, tolerance) && Near(c.green, sought.green, tolerance) &&
                Near(c.blue, sought.blue, tolerance))
                to.StoreColor(h, v, fill);
        }
}

OSErr ChangeGWorldPixcelRGB(GWorldPtr image, SInt16 redPercent, SInt16 bluePercent,
                            SInt16 greenPercent, UInt8 grey) {
    if (image == nullptr) return noErr;
    if (!Deep(image)) return kImageDepthTooLowErr;
    SavedGWorld saved;
    const bool pin = GetGworldDepth(image) == kDirectDepth && redPercent > kFullPercent;
    const auto scale = [&](SInt32 value, SInt32 percent) {
        SInt32 scaled = percent == kFullPercent ? value : value / kFullPercent * percent;
        if (pin) scaled = std::clamp(scaled, 0, kPin16BitBrightened);
        return UInt16(scaled);
    };
    EachPixel(image, [&](RGBColor& c) {
        SInt32 r = c.red, g = c.green, b = c.blue;
        if (grey == 1) r = g = b = c.red / 3 + c.green / 3 + c.blue / 3;
        c = RGBColor{scale(r, redPercent), scale(g, greenPercent), scale(b, bluePercent)};
    });
    return noErr;
}

void DeepMaskGworld(GWorldPtr image, SInt16 percent) {
    if (image == nullptr) return;
    const SInt32 p = std::clamp<SInt32>(percent, 0, kFullPercent);
    const UInt16 grey = UInt16((kFullPercent - p) * kChannelMax / kFullPercent);
    Rect bounds;
    GetPortBounds(image, &bounds);
    SavedGWorld saved;
    UniqueOP mask(NewOP(&bounds, nullptr, kMaskDepth));
    UniqueOP copy(CopyOP(image, nullptr));
    if (mask == nullptr || copy == nullptr) return;
    SetGWorld(mask.get(), nullptr);
    const RGBColor maskColor{grey, grey, grey};
    RGBForeColor(&maskColor);
    PaintRect(&bounds);
    CopyImage(image, copy.get(), bounds, bounds);
    SetGWorld(image, nullptr);
    EraseRect(&bounds);
    CopyDeepMask(GetPortBitMapForCopyBits(copy.get()), GetPortBitMapForCopyBits(mask.get()),
                 GetPortBitMapForCopyBits(image), &bounds, &bounds, &bounds, srcCopy, nullptr);
}
