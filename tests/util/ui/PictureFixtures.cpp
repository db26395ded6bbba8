// Small pictures for the panes' tests.
#include "tests/util/ui/PictureFixtures.h"

#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/Drawing.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/PortState.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "util/image/GraphicFiles.h"
#include "util/image/OffscreenImages.h"

#include <gtest/gtest.h>

namespace {

constexpr UInt32 kChannel = 0xFF;
constexpr UInt16 kByteToComponent = 257;

UInt16 Component(UInt32 color, int shift) {
    return UInt16((color >> shift & kChannel) * kByteToComponent);
}

} // namespace

UInt32 ImagePixel(GWorldPtr image, int h, int v) {
    PixMapHandle pixels = GetGWorldPixMap(image);
    const auto* base = reinterpret_cast<const UInt32*>(GetPixBaseAddr(pixels));
    return base[v * (GetPixRowBytes(pixels) / 4) + h] & 0xFFFFFF;
}

void PaintColor(GWorldPtr image, Rect r, UInt32 color) {
    SavedGWorld saved;
    SetGWorld(image, nullptr);
    const RGBColor rgb{Component(color, 16), Component(color, 8), Component(color, 0)};
    RGBForeColor(&rgb);
    PaintRect(&r);
}

GWorldPtr SolidImage(SInt16 width, SInt16 height, UInt32 color, SInt16 depth) {
    Rect bounds{0, 0, height, width};
    GWorldPtr image = NewOP(&bounds, nullptr, depth);
    if (image != nullptr) PaintColor(image, bounds, color);
    return image;
}

void WriteSolidPicture(const FSSpec& file, SInt16 width, SInt16 height, UInt32 color, SInt16 format) {
    GWorldPtr image = SolidImage(width, height, color);
    ASSERT_EQ(SaveGraphicFile(file, &image, format), noErr);
    DisposeOP(image);
}
