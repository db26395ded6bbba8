// BMP files: reading 1, 4, 8 and 24-bit files (uncompressed or run-length coded, Windows
// or OS/2 headers) into 16 or 32-bit offscreen images, measuring them, and writing
// offscreen images as uncompressed 24-bit files.
#pragma once

#include "platform/MacTypes.h"
#include "platform/RecordFields.h"
#include "platform/files/FSTypes.h"
#include "platform/quickdraw/QDTypes.h"

#include <string>
#include <string_view>

// The file header, little-endian.
struct bitmap_file_header_t {
    static constexpr std::size_t kSize = 14;
    UInt8 type[2] = {'B', 'M'};
    UInt32 size = 0;
    UInt16 reserved1 = 0;
    UInt16 reserved2 = 0;
    UInt32 offBits = 0;

    template <class IO> constexpr void Fields(IO& io) {
        io(type);
        io(size);
        io(reserved1);
        io(reserved2);
        io(offBits);
    }
};
static_assert(RecordSize<bitmap_file_header_t>() == bitmap_file_header_t::kSize);

// The Windows info header.
struct bitmap_info_header_t {
    static constexpr std::size_t kSize = 40;
    UInt32 size = kSize;
    SInt32 width = 0;
    SInt32 height = 0;
    UInt16 planes = 1;
    UInt16 bitCount = 0;
    UInt32 compression = 0;
    UInt32 sizeImage = 0;
    SInt32 xPelsPerMeter = 0;
    SInt32 yPelsPerMeter = 0;
    UInt32 clrUsed = 0;
    UInt32 clrImportant = 0;

    template <class IO> constexpr void Fields(IO& io) {
        io(size);
        io(width);
        io(height);
        io(planes);
        io(bitCount);
        io(compression);
        io(sizeImage);
        io(xPelsPerMeter);
        io(yPelsPerMeter);
        io(clrUsed);
        io(clrImportant);
    }
};
static_assert(RecordSize<bitmap_info_header_t>() == bitmap_info_header_t::kSize);

// The OS/2 info header.
struct bitmap_core_header_t {
    static constexpr std::size_t kSize = 12;
    UInt32 size = kSize;
    UInt16 width = 0;
    UInt16 height = 0;
    UInt16 planes = 1;
    UInt16 bitCount = 0;

    template <class IO> constexpr void Fields(IO& io) {
        io(size);
        io(width);
        io(height);
        io(planes);
        io(bitCount);
    }
};
static_assert(RecordSize<bitmap_core_header_t>() == bitmap_core_header_t::kSize);

// Header kinds.
enum : SInt32 { kBMPWindows = 1, kBMPOS2 = 2, kBMPUnknown = 3 };

// What the reader takes from a file's headers.
struct BMPHeaderInfo {
    SInt32 width = 0;
    SInt32 height = 0;
    SInt32 bitCount = 0;
    SInt64 colorCount = 0; // palette entries as the file counts them
    SInt32 compression = 0;
    SInt32 kind = 0;
    SInt32 imageSize = 0;
    SInt64 dataOffset = 0;    // where the pixels begin: after the headers and the palette
    SInt64 paletteOffset = 0; // where the palette begins: after the headers
};

// The headers of the file's bytes: 0, kImageHeaderErr (signature, header size),
// kImageSizeErr (width or height not above 0), kImageDataErr (bit count not 1, 4, 8, 24).
// The fields read before a failure stay set.
OSErr getBMPHeader(std::string_view file, BMPHeaderInfo* header);

// paramErr unless out points to null and depth is 16 or 32; else BMP_GWorld.
OSErr ReadBMP(const FSSpec& file, GWorldPtr* out, SInt16 depth);
// Reads the file into a new image; the header's codes, kImageReadErr (palette,
// compression, short data, no image), kImageCompressionErr (runs of 1 or 24 bits). On any
// failure *out stays null.
OSErr BMP_GWorld(const FSSpec& file, GWorldPtr* out, SInt16 depth);
// The same from the file's bytes.
OSErr BMPBytes_GWorld(std::string_view file, GWorldPtr* out, SInt16 depth);
// (0, 0, width, height) of the file; 0 and nothing done for a null rectangle.
OSErr getImageRect_BMP(const FSSpec& file, Rect* rect);

// Decodes run-length pixel data (4 or 8 bits) into uncompressed bottom-up rows of
// rowBytes each; kImageCompressionErr for other bit counts. Rows no run reached stay 0.
OSErr decordeBMP(SInt32 bitCount, SInt32 rowBytes, SInt32 height, std::string_view file,
                 SInt64 dataOffset, std::string& rows);

// Writes the image (16 or 32 bits, bounds at the origin) as an uncompressed 24-bit BMP
// file at the resolution in dots per inch (0 or below: 72); the old file survives any
// failure. paramErr for a null pointer or image.
OSErr SaveBMP(const FSSpec& file, GWorldPtr const* image, SInt32 resolution);
OSErr GWorld_BMP(const FSSpec& file, GWorldPtr const* image, SInt32 resolution);
// The bytes of such a file: -50 for an image not at the origin, kImageDepthTooLowErr
// below 16 bits.
OSErr GWorld_BMPBytes(GWorldPtr image, SInt32 resolution, std::string& bytes);
