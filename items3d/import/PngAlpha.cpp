// The alpha channel of an 8-bit RGBA PNG file, read with libpng's simplified interface.
#include "items3d/import/PngAlpha.h"

#include <png.h>

namespace {

constexpr int kChannels = 4;
constexpr int kAlphaChannel = 3;
// Larger images are not textures: they are refused before their pixels are allocated.
constexpr png_uint_32 kMaxSide = 16384;

} // namespace

std::optional<PngAlpha> ReadPngAlpha(const char* path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path) == 0)
        return std::nullopt;
    if (image.format != PNG_FORMAT_RGBA || image.width == 0 || image.height == 0 ||
        image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        return std::nullopt;
    }
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0)
        return std::nullopt;
    PngAlpha alpha;
    alpha.width = static_cast<SInt32>(image.width);
    alpha.height = static_cast<SInt32>(image.height);
    alpha.values.resize(static_cast<std::size_t>(image.width) * image.height);
    for (std::size_t i = 0; i < alpha.values.size(); ++i)
        alpha.values[i] = rgba[i * kChannels + kAlphaChannel];
    return alpha;
}
