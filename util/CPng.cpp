// CPng: PNG files and memory, recognition, and pixel rows.
#include "util/CPng.h"

#include "util/CFileUtil.h"
#include "platform/quicktime/PngCodec.h"
#include "util/StCFile.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr char kSignature[] = {'\x89', 'P', 'N', 'G'};
constexpr SInt32 kMinimumLength = 5;
// The largest PNG file read whole into memory.
constexpr SInt64 kMaxPngFileBytes = SInt64(kMaxPngPixelBytes);

template <class T> void SetIfWanted(T* out, T value) {
    if (out != nullptr) *out = value;
}

// Hands a decoded image to the out arguments of ReadPng, or releases it.
void HandOut(PngPixels& image, SInt32* width, SInt32* height, SInt32* bytesPerPixel,
             char** pixels) {
    SetIfWanted(width, image.width);
    SetIfWanted(height, image.height);
    SetIfWanted(bytesPerPixel, image.bytesPerPixel);
    if (pixels != nullptr)
        *pixels = image.pixels;
    else
        std::free(image.pixels);
}

bool ReadWholeFile(char const* path, std::vector<char>& bytes) {
    StCFile file(path, "rb");
    const SInt64 size = file.Size();
    if (size <= 0 || size > kMaxPngFileBytes) return false;
    bytes.resize(std::size_t(size));
    return file.ReadExactly(bytes.data(), bytes.size());
}

} // namespace

bool CPng::ReadPng(char const* path, SInt32* width, SInt32* height, SInt32* bytesPerPixel,
                   char** pixels) {
    std::vector<char> bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    return ReadPng(bytes.data(), SInt32(bytes.size()), width, height, bytesPerPixel, pixels);
}

bool CPng::ReadPng(char const* bytes, SInt32 length, SInt32* width, SInt32* height,
                   SInt32* bytesPerPixel, char** pixels) {
    PngPixels image;
    if (length <= 0 || !DecodePng(bytes, std::size_t(length), PngSamples::kAsStored, image))
        return false;
    HandOut(image, width, height, bytesPerPixel, pixels);
    return true;
}

bool CPng::WritePng(char const* path, unsigned char const* pixels, SInt32 width, SInt32 height,
                    SInt32 bytesPerPixel) {
    std::string png;
    if (path == nullptr || !WritePng(png, pixels, width, height, bytesPerPixel)) return false;
    return CFileUtil::Write(path, png.data(), SInt32(png.size())) == SInt32(png.size());
}

bool CPng::WritePng(std::string& out, unsigned char const* pixels, SInt32 width, SInt32 height,
                    SInt32 bytesPerPixel) {
    return EncodePng(pixels, width, height, bytesPerPixel, out);
}

bool CPng::IsPng(char const* bytes, SInt32 length) {
    return bytes != nullptr && length >= kMinimumLength &&
           std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
}

bool CPng::IsPngFile(char const* path) {
    StCFile file(path, "rb");
    char first[kMinimumLength] = {};
    const std::size_t got = file.IsOpen() ? std::fread(first, 1, sizeof first, file.Get()) : 0;
    // Four signature bytes make a PNG file even when nothing follows them in a short read.
    return got >= sizeof kSignature && IsPng(first, kMinimumLength);
}

SInt32 CPng::PlaneImageData2Png(char const* rows, SInt32 size, SInt32 width, SInt32 height,
                                SInt32 bytesPerPixel, std::string& out) {
    out.clear();
    if (rows == nullptr || width <= 0 || height <= 0 ||
        SInt64(width) * height * bytesPerPixel != size)
        return 0;
    if (!EncodePng(reinterpret_cast<unsigned char const*>(rows), width, height, bytesPerPixel, out))
        return 0;
    return SInt32(out.size());
}

bool CPng::Png2PlaneImageData(char const* bytes, SInt32 length, SInt32* width, SInt32* height,
                              SInt32* bytesPerPixel, std::string& out) {
    out.clear();
    PngPixels image;
    if (bytes == nullptr || length < 1 ||
        !DecodePng(bytes, std::size_t(length), PngSamples::kAsStored, image))
        return false;
    const std::size_t packedRow = std::size_t(image.width) * image.bytesPerPixel;
    out.resize(packedRow * image.height);
    for (SInt32 v = 0; v < image.height; ++v)
        std::memcpy(out.data() + v * packedRow, image.pixels + v * image.rowBytes, packedRow);
    std::free(image.pixels);
    SetIfWanted(width, image.width);
    SetIfWanted(height, image.height);
    SetIfWanted(bytesPerPixel, image.bytesPerPixel);
    return true;
}
