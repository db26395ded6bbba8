// PNG bytes in memory to pixel rows and back, on libpng. Every size is checked before
// anything is allocated, and libpng's errors end the call quietly with false.
#pragma once

#include "platform/MacTypes.h"
#include "platform/quickdraw/QDTypes.h"

#include <cstddef>
#include <string>

// The largest PNG image decoded: a side and the bytes of all its rows.
constexpr SInt32 kMaxPngSide = 16384;
constexpr std::size_t kMaxPngPixelBytes = std::size_t(256) << 20;

// How decoded samples are handed back: as stored in the file, or widened or narrowed to
// 8-bit RGB (3 bytes per pixel) or RGBA (4, when the image has alpha or transparency).
enum class PngSamples { kAsStored, kRgb8 };

// A decoded image: rows from the top, rowBytes apart, in a malloc block that the caller
// releases with free.
struct PngPixels {
    SInt32 width = 0;
    SInt32 height = 0;
    // Bit depth / 8 times channels, so 0 for samples of fewer than 8 bits.
    SInt32 bytesPerPixel = 0;
    std::size_t rowBytes = 0;
    char* pixels = nullptr;
};

// Decodes a whole PNG image; false (and nothing to release) when the bytes are no PNG, are
// damaged or hold an image over the limits above.
bool DecodePng(const void* bytes, std::size_t length, PngSamples samples, PngPixels& out);

// The bytes at the start of a PNG file that hold its size: the signature and the header chunk.
constexpr std::size_t kPngHeaderBytes = 33;

// Whether the bytes begin with the PNG signature.
bool HasPngSignature(const void* bytes, std::size_t length);

// Reads the image's size from the header chunk alone (what follows is not looked at); false
// when the bytes begin with no PNG header or give a size the format forbids (0, or beyond
// 31 bits). A size over the decoding limits above is still told, so that a picture too
// large to decode is known as such.
bool ReadPngSize(const void* bytes, std::size_t length, SInt32& width, SInt32& height);

// Decodes a whole PNG image straight into the pixels of a new 32-bit offscreen image
// (alpha dropped), which the caller disposes of; null as DecodePng fails, or for an image
// over maxSide pixels a side.
GWorldPtr DecodePngToImage(const void* bytes, std::size_t length, SInt32 maxSide);

// Encodes 8-bit RGB (3 bytes per pixel) or RGBA (4) rows, each width * bytesPerPixel bytes
// after the one before, as a PNG image without interlacing; out is replaced. False, with
// out empty, for other sizes or when libpng fails.
bool EncodePng(const unsigned char* pixels, SInt32 width, SInt32 height, SInt32 bytesPerPixel,
               std::string& out);
