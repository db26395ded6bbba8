// CPng: PNG data to and from pictures, through the texture pixel conversions of the 3D
// models (pictures larger than 256 pixels a side come back reduced to that limit).
#include "util/CPng.h"

#include "platform/Errors.h"
#include "util/C3DModelsHook.h"
#include "platform/quicktime/PngCodec.h"
#include "util/image/PictureRecording.h"

#include <cstdlib>

namespace {

constexpr SInt32 kRgb = 3;
constexpr SInt32 kRgba = 4;
constexpr unsigned kOpaque = 255;

// Pictures have no transparency: RGBA samples become RGB over white, as the picture
// shows on a white page (a transparent icon background stays white, not black).
void FlattenOverWhite(PngPixels& png) {
    auto* row = reinterpret_cast<unsigned char*>(png.pixels);
    for (SInt32 y = 0; y < png.height; ++y, row += png.rowBytes) {
        unsigned char* pixel = row;
        for (SInt32 x = 0; x < png.width; ++x, pixel += kRgba) {
            const unsigned alpha = pixel[kRgb];
            for (SInt32 c = 0; c < kRgb; ++c)
                pixel[c] = static_cast<unsigned char>((pixel[c] * alpha + kOpaque * (kOpaque - alpha) +
                                                       kOpaque / 2) / kOpaque);
            pixel[kRgb] = static_cast<unsigned char>(kOpaque);
        }
    }
}

} // namespace

bool CPng::Pict2Png(char const* bytes, SInt32 length, std::string& out) {
    out.clear();
    if (bytes == nullptr || length <= 0) return false;
    SInt32 width = 0, height = 0;
    unsigned char* pixels = nullptr;
    C3DModelsHook::Get().createPICTData2Pixels(bytes, length, width, height, kRgb, pixels, false,
                                               0);
    if (pixels == nullptr) return false;
    PlaneImageData2Png(reinterpret_cast<char const*>(pixels), width * height * kRgb, width, height,
                       kRgb, out);
    std::free(pixels);
    return !out.empty();
}

bool CPng::PictH2Png(Handle picture, std::string& out) {
    out.clear();
    if (picture == nullptr || *picture == nullptr) return false;
    return Pict2Png(*picture, SInt32(GetHandleSize(picture)), out);
}

bool CPng::GWorld2Png(GWorldPtr& image, std::string& out) {
    out.clear();
    if (image == nullptr) return false;
    PicHandle picture = GWorldRect2PictH(image, nullptr, nullptr);
    PictH2Png(picture, out);
    KillPicture(picture);
    return !out.empty();
}

bool CPng::Png2Pict(char const* bytes, SInt32 length, std::string& out) {
    out.clear();
    PngPixels png;
    if (bytes == nullptr || length <= 0 ||
        !DecodePng(bytes, std::size_t(length), PngSamples::kRgb8, png))
        return false;
    if (png.bytesPerPixel == kRgba) FlattenOverWhite(png);
    // The models take rows without padding, which libpng's 8-bit rows are.
    C3DModelsHook::Get().createPixels2PICTData(reinterpret_cast<unsigned char*>(png.pixels),
                                               png.width, png.height, png.bytesPerPixel, out);
    std::free(png.pixels);
    return !out.empty();
}

Handle CPng::Png2PictH(char const* bytes, SInt32 length) {
    std::string picture;
    Handle handle = nullptr;
    if (!Png2Pict(bytes, length, picture) ||
        PtrToHand(picture.data(), &handle, Size(picture.size())) != noErr)
        return nullptr;
    return handle;
}

Handle CPng::Png2PictH(std::string& bytes) {
    return Png2PictH(bytes.data(), SInt32(bytes.size()));
}
