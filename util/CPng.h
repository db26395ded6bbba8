// CPng: PNG images read and written with libpng, in files and in memory, and PNG data
// converted to and from pixel rows, pictures and offscreen images. PNG is the compact form
// of the pictures kept inside layouts and items and of the built-in textures.
#pragma once

#include "platform/MacTypes.h"
#include "platform/quickdraw/QDTypes.h"

#include <string>

class CPng {
public:
    CPng() = delete;

    // Reads a PNG image: out width, height, bytes per pixel (bit depth / 8 * channels) and
    // a malloc block of its rows (row size * height, freed by the caller); each may be
    // null. Samples come back as stored. False, with nothing set, for a file that cannot
    // be read or bytes that are no PNG image, are damaged or exceed the size limits.
    static bool ReadPng(char const* path, SInt32* width, SInt32* height, SInt32* bytesPerPixel,
                        char** pixels);
    static bool ReadPng(char const* bytes, SInt32 length, SInt32* width, SInt32* height,
                        SInt32* bytesPerPixel, char** pixels);
    // Writes 8-bit RGB (3 bytes per pixel) or RGBA (4) rows, from the top, as a PNG image:
    // to a file, or replacing out. False for other pixel sizes, null rows or any failure.
    static bool WritePng(char const* path, unsigned char const* pixels, SInt32 width, SInt32 height,
                         SInt32 bytesPerPixel);
    static bool WritePng(std::string& out, unsigned char const* pixels, SInt32 width, SInt32 height,
                         SInt32 bytesPerPixel);

    // True for at least 5 bytes that begin with the first four bytes of the PNG signature.
    static bool IsPng(char const* bytes, SInt32 length);
    // Whether the file's first bytes are those of PNG data.
    static bool IsPngFile(char const* path);

    // Rows of width * height * bytesPerPixel (= size) bytes to PNG bytes; returns the PNG
    // size, or 0 with out empty on any failure.
    static SInt32 PlaneImageData2Png(char const* rows, SInt32 size, SInt32 width, SInt32 height,
                                     SInt32 bytesPerPixel, std::string& out);
    // PNG bytes to rows of width * height * bytes per pixel bytes (out replaced; the sizes,
    // each may be null, set on success).
    static bool Png2PlaneImageData(char const* bytes, SInt32 length, SInt32* width, SInt32* height,
                                   SInt32* bytesPerPixel, std::string& out);

    // PNG bytes to a new 32-bit offscreen image of the picture's size, which the caller
    // disposes of. False when the bytes are null or no PNG image, the out image is not
    // null on entry, or the image cannot be made.
    static bool Png2GWorld(char const* bytes, SInt32 length, GWorldPtr& image);
};
