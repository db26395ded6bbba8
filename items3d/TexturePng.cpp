// PNG bytes to texture pixels and back, through the utility library's PNG codec.
#include "items3d/TexturePng.h"

#include "items3d/CPixelTexture.h"
#include "platform/Endian.h"
#include "util/CPng.h"

namespace {

// The image header chunk follows the 8-byte signature and its own length and type.
constexpr std::size_t kWidthAt = 16;
constexpr std::size_t kHeightAt = 20;
// One past the height's four bytes (20 + 4), so a buffer this long holds both sizes.
constexpr std::size_t kHeaderEnd = 24;
constexpr SInt32 kRGB = 3;
constexpr SInt32 kRGBA = 4;

} // namespace

namespace texturepng {

bool PeekSize(const std::string& png, SInt32& width, SInt32& height) {
    width = height = 0;
    if (png.size() < kHeaderEnd || !CPng::IsPng(png.data(), static_cast<SInt32>(png.size())))
        return false;
    const UInt32 w = endian::Load32(png.data() + kWidthAt);
    const UInt32 h = endian::Load32(png.data() + kHeightAt);
    // Compared unsigned, before the casts: a value such as 0x80000000 is refused here instead of
    // turning into a negative side.
    if (w > UInt32(CPixelTexture::kMaxSide) || h > UInt32(CPixelTexture::kMaxSide)) return false;
    width = static_cast<SInt32>(w);
    height = static_cast<SInt32>(h);
    return width > 0 && height > 0;
}

bool createPNGData2Pixels(const std::string& png, SInt32& width, SInt32& height,
                          SInt32 components, std::vector<UInt8>& pixels, bool blend, UInt32 key) {
    width = height = 0;
    pixels.clear();
    SInt32 peekWidth = 0, peekHeight = 0;
    // The announced size is checked before decoding, so an oversized image is turned away without
    // unpacking its rows.
    if ((components != kRGB && components != kRGBA) || !PeekSize(png, peekWidth, peekHeight))
        return false;
    std::string rows;
    SInt32 w = 0, h = 0, channels = 0;
    // The decoder's answer must match the header and fill exactly w * h * channels bytes, because
    // the copy loop below reads that many without further checks: 2 by 2 pixels in RGB need 12.
    if (!CPng::Png2PlaneImageData(png.data(), static_cast<SInt32>(png.size()), &w, &h, &channels,
                                  rows) ||
        (channels != kRGB && channels != kRGBA) || w != peekWidth || h != peekHeight ||
        rows.size() != std::size_t(w) * std::size_t(h) * std::size_t(channels))
        return false;
    const std::size_t count = std::size_t(w) * std::size_t(h);
    pixels.resize(count * std::size_t(components));
    const auto* from = reinterpret_cast<const UInt8*>(rows.data());
    UInt8* to = pixels.data();
    // The two pointers step by their own pixel sizes, so a 4-channel source can fill 3-component
    // pixels and the reverse; a source's fourth byte is stepped over.
    for (std::size_t i = 0; i < count; ++i, from += channels, to += components) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        if (components == kRGBA)
            to[3] = blend ? CPixelTexture::createPixelAlpha(from[0], from[1], from[2], key)
                          : CPixelTexture::kOpaque;
    }
    // Set last, so every failure above leaves both sizes at 0.
    width = w;
    height = h;
    return true;
}

bool PlaneImageData2Png(const UInt8* pixels, SInt32 width, SInt32 height, SInt32 components,
                        std::string& png) {
    png.clear();
    if (pixels == nullptr || !CPixelTexture::IsValidSize(width, height, components)) return false;
    // Multiplied after the size check, which also keeps unsupported dimensions from reaching the
    // encoder.
    const SInt32 size = width * height * components;
    // The encoder's result is a number here, and anything not above 0 counts as failure.
    return CPng::PlaneImageData2Png(reinterpret_cast<const char*>(pixels), size, width, height,
                                    components, png) > 0;
}

} // namespace texturepng
