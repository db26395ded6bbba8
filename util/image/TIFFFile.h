// TIFF files: the first image of a file (byte order II or MM, strips, uncompressed,
// PackBits or LZW data; 1, 4, 8, 24 or 32 bits of grey, palette or RGB pixels) read into
// a 16 or 32-bit offscreen image, and measured.
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"
#include "platform/quickdraw/QDTypes.h"

#include <string_view>

// Byte orders.
enum : SInt16 { kTIFFLittleEndian = 1, kTIFFBigEndian = 2 };
// Compressions.
enum : UInt16 {
    kTIFFNoCompression = 1,
    kTIFFLZW = 5,
    kTIFFNeXT = 32771, // uncompressed
    kTIFFPackBits = 32773,
};

// What the reader takes from the first image file directory.
struct TIFFHeaderInf {
    SInt16 byteOrder = 0;
    UInt16 bitsPerPixel = 0;
    UInt16 colorCount = 0;
    UInt16 compression = 0;
    UInt32 colorMap = 0;
    UInt16 photometric = 0;
    UInt32 width = 0;
    UInt32 height = 0;
    UInt32 stripOffsets = 0;
    UInt32 stripCount = 0;
    UInt32 rowsPerStrip = 0;
    UInt32 stripByteCounts = 0;
    UInt32 xResolution = 0;
    UInt32 yResolution = 0;
    UInt32 resolutionUnit = 0;
    UInt16 predictor = 0;
    SInt16 extraSamples = 0;
    UInt16 planarConfiguration = 0;
};

// The value of a directory entry by its type (the value field at bytes, in the order's
// byte order); count tells whether an array of 16-bit values lies elsewhere, in which
// case its 32-bit offset is the value.
UInt32 getTagData(const unsigned char* bytes, UInt16 tag, UInt16 type, UInt32 count,
                  SInt16 byteOrder);
// The header of the file's bytes: kImageReadErr when the header or directory lies
// outside them, kImageHeaderErr for a byte order mark other than II or MM.
OSErr getTIFFHeader(std::string_view file, TIFFHeaderInf* header);

// kImageArgumentErr unless out points to null and depth is 16 or 32; else TIFF_GWorld.
OSErr ReadTIFF(const FSSpec& file, GWorldPtr* out, SInt16 depth);
// Reads the file: the header's codes, kTIFFBitsErr, kImageReadErr (image, strip),
// kImageCompressionErr, kImageDataErr (LZW). *out stays null on any failure.
OSErr TIFF_GWorld(const FSSpec& file, GWorldPtr* out, SInt16 depth);
// The same from the file's bytes.
OSErr TIFFBytes_GWorld(std::string_view file, GWorldPtr* out, SInt16 depth);
// (0, 0, width, height); 0 and nothing done for a null rectangle.
OSErr getImageRect_TIFF(const FSSpec& file, Rect* rect);
// True when the file's header reads and its compression is absent, none or PackBits
// (LZW files go to the graphics importer).
bool isTIFFFileFSSpec(const FSSpec& file);
bool isTIFFFilePath(const unsigned char* path);

// Decoders from source to destination, each never writing past its length.
OSErr decordePackBits(const UInt8* src, SInt32 srcLength, UInt8* dst, SInt32 dstLength);
// kImageDataErr for a code past the next free code.
OSErr decordeTIFF_LZW(const UInt8* src, SInt32 srcLength, UInt8* dst, SInt32 dstLength);
