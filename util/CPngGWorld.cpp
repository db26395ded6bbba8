// CPng: PNG data to offscreen images. libpng decodes straight into the image's pixels,
// the same pixels that drawing the PNG's picture into a new image gives.
#include "util/CPng.h"

#include "platform/quicktime/PngCodec.h"
#include "util/image/OffscreenImages.h"

bool CPng::Png2GWorld(char const* bytes, SInt32 length, GWorldPtr& image) {
    if (bytes == nullptr || image != nullptr || length <= 0) return false;
    image = DecodePngToImage(bytes, std::size_t(length), MAX_GWORLD_WIDTH);
    return image != nullptr;
}
