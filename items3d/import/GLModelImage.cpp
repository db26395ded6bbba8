// Texture images of imported models: an image file read through the graphics importer,
// scaled into a texture of a few fixed sizes, with the alpha of an 8-bit RGBA PNG
// (the importer gives colours only).
#include "items3d/import/GLModel.h"

#include "platform/Errors.h"
#include "platform/files/FSTypes.h"
#include "platform/quickdraw/GWorlds.h"
#include "util/CPng.h"
#include "util/CQuickTimeUtil.h"
#include "util/image/CGWorldUtil.h"
#include "util/image/OffscreenImages.h"

#include <cstdlib>
#include <cstring>

namespace {

// Turns an image file into the RGBA texels of a Bitmap. The graphics importer supplies the colours
// and, for a PNG with four bytes per pixel, a separate reading of the file supplies the alpha as a
// mask image. Both are scaled to the same texture rectangle, so that one pair of coordinates finds
// a texel's colour and its alpha, and are then merged texel by texel. A failure with the colours
// gives no bitmap, while a missing mask only makes the texture opaque.
constexpr SInt32 kLargeTexture = 256;
constexpr SInt32 kMediumTexture = 128;
constexpr SInt32 kSmallTexture = 64;
constexpr SInt16 kMaskDepth = 32;
constexpr int kBitsPerByte = 8;
constexpr UInt8 kOpaque = 255;

// Texture side for an image side: images are reduced to at most 256 texels.
SInt32 TextureSide(SInt32 n) {
    // The comparisons are strict and small images are enlarged: 257 gives 256, 256 gives 128, 128
    // gives 64 and so does 20. Each side is chosen by itself, so 300 by 100 becomes 256 by 64;
    // texture coordinates run from 0 to 1 across either side, which undoes the change of
    // proportions.
    if (n > kLargeTexture)
        return kLargeTexture;
    if (n > kMediumTexture)
        return kMediumTexture;
    return kSmallTexture;
}

bool IsPngPath(const char* path) {
    const std::size_t length = std::strlen(path);
    // The length check keeps the suffix pointer inside the string; a mixed-case suffix such as
    // ".Png" does not match.
    return length >= 4 && (std::strcmp(path + length - 4, ".png") == 0 ||
                           std::strcmp(path + length - 4, ".PNG") == 0);
}

constexpr SInt32 kRgbaBytes = 4;
constexpr int kAlphaByte = 3;

struct FreeDeleter {
    void operator()(char* block) const { std::free(block); }
};

// The alpha of an 8-bit RGBA PNG as an image whose pixel words hold the alpha in all four
// bytes; none for other files.
UniqueOP AlphaMask(const char* path, Rect& bounds) {
    SInt32 width = 0, height = 0, bytesPerPixel = 0;
    char* block = nullptr;
    if (!CPng::ReadPng(path, &width, &height, &bytesPerPixel, &block))
        return nullptr;
    std::unique_ptr<char, FreeDeleter> rgba(block);
    if (bytesPerPixel != kRgbaBytes)
        return nullptr;
    bounds = Rect{0, 0, static_cast<SInt16>(height), static_cast<SInt16>(width)};
    UniqueOP mask(NewOP(&bounds, nullptr, kMaskDepth));
    if (!mask)
        return nullptr;
    PixMapHandle pixels = GetGWorldPixMap(mask.get());
    char* base = GetPixBaseAddr(pixels);
    const SInt32 rowBytes = GetPixRowBytes(pixels);
    for (SInt32 y = 0; y < height; ++y)
        for (SInt32 x = 0; x < width; ++x) {
            // Goes through UInt8 because a signed char would turn an alpha of 200 into a word with
            // its upper bits set.
            const UInt32 a = static_cast<UInt8>(
                rgba.get()[(static_cast<std::size_t>(y) * width + x) * kRgbaBytes + kAlphaByte]);
            // An alpha of 0x80 becomes 0x80808080, so reading any one byte of the scaled mask
            // gives the alpha, whatever the byte order.
            const UInt32 word = a | a << 8 | a << 16 | a << 24;
            std::memcpy(base + static_cast<std::ptrdiff_t>(y) * rowBytes + x * 4, &word, sizeof word);
        }
    return mask;
}

UniqueOP Scaled(GWorldPtr source, Rect sourceRect, Rect textureRect, SInt16 depth) {
    UniqueOP scaled(NewOP(&textureRect, nullptr, depth));
    if (scaled)
        CopyImage(source, scaled.get(), sourceRect, textureRect);
    return scaled;
}

} // namespace

std::unique_ptr<GLModel::Bitmap> GLModel::RoadImageFile(const char* path) {
    if (path == nullptr)
        return nullptr;
    Rect maskRect{};
    UniqueOP mask = IsPngPath(path) ? AlphaMask(path, maskRect) : nullptr;
    FSSpec spec;
    if (FSPathMakeFSSpec(path, &spec) != noErr)
        return nullptr;
    GWorldPtr imported = nullptr;
    Rect imageRect{};
    if (CQuickTimeUtil::ReadGraphicsImporterForFile(spec, &imported, &imageRect) != noErr ||
        imported == nullptr)
        return nullptr;
    // Takes ownership of the importer's image, so that the returns below release it.
    UniqueOP image(imported);
    const SInt32 width = imageRect.right - imageRect.left, height = imageRect.bottom - imageRect.top;
    const SInt32 textureWidth = TextureSide(width), textureHeight = TextureSide(height);
    // A Rect lists top, left, bottom, right, so the height comes before the width.
    const Rect textureRect{0, 0, static_cast<SInt16>(textureHeight), static_cast<SInt16>(textureWidth)};
    const SInt16 depth = GetGworldDepth(image.get());
    UniqueOP scaled = Scaled(image.get(), imageRect, textureRect, depth);
    if (!scaled)
        return nullptr;
    UniqueOP scaledMask;
    if (mask)
        scaledMask = Scaled(mask.get(), maskRect, textureRect, kMaskDepth);

    PixMapHandle pixels = GetGWorldPixMap(scaled.get());
    char* base = GetPixBaseAddr(pixels);
    // Rows are stepped by rowBytes, not by width times pixel size, because a row may end in
    // padding.
    const SInt32 rowBytes = GetPixRowBytes(pixels);
    const SInt32 bytesPerPixel = depth / kBitsPerByte;
    char* maskBase = scaledMask ? GetPixBaseAddr(GetGWorldPixMap(scaledMask.get())) : nullptr;
    const SInt32 maskRowBytes = scaledMask ? GetPixRowBytes(GetGWorldPixMap(scaledMask.get())) : 0;
    std::vector<UInt8> texels(static_cast<std::size_t>(textureWidth) * textureHeight * 4);
    UInt8* out = texels.data();
    for (SInt32 y = 0; y < textureHeight; ++y)
        for (SInt32 x = 0; x < textureWidth; ++x) {
            // Colour components have 16 bits and the high byte is kept: 0x8000 gives 128. Rows are
            // written top first; addTexture turns them over for OpenGL.
            RGBColor colour{};
            CGWorldUtil::getPixel2RGB(base + static_cast<std::ptrdiff_t>(y) * rowBytes + x * bytesPerPixel,
                                      bytesPerPixel, &colour);
            *out++ = static_cast<UInt8>(colour.red >> 8);
            *out++ = static_cast<UInt8>(colour.green >> 8);
            *out++ = static_cast<UInt8>(colour.blue >> 8);
            *out++ = maskBase != nullptr
                         ? static_cast<UInt8>(maskBase[static_cast<std::ptrdiff_t>(y) * maskRowBytes + x * 4])
                         : kOpaque;
        }
    return std::make_unique<Bitmap>(std::move(texels), textureWidth, textureHeight);
}
