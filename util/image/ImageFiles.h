// What the image file readers and writers share: format codes, result codes, the palette
// entry, the limits every reader checks before allocating, the content tests that tell a
// file's format from its first bytes, and the byte routines of the readers.
#pragma once

#include "platform/MacTypes.h"
#include "platform/Memory.h"
#include "platform/files/FSTypes.h"
#include "platform/quicktime/GraphicsImporter.h"
#include "platform/quickdraw/QDTypes.h"

#include <string>
#include <string_view>

// Format codes of recognition, reading and saving.
enum : SInt16 {
    kGraphicUnknown = 0,
    kGraphicTIFF = 1,
    kGraphicBMP = 2,
    kGraphicTGA = 3,
    kGraphicJPEG = 4,
    kGraphicPCX = 5,
    kGraphicPICT = 6,
    kGraphicImporter = 900, // any other format the graphics importer reads
};

// Result codes of the image file readers and writers.
enum : OSErr {
    kImageFormatErr = -30089,      // format not supported or not recognised
    kImageReadErr = -30090,        // a block, palette or image cannot be had or read
    kTIFFBitsErr = -30091,         // TIFF bits per pixel not 1, 4, 8, 24 or 32
    kImageSizeErr = -30092,        // BMP width or height not above 0
    kImageDataErr = -30093,        // bad bit count or coded data
    kImageCompressionErr = -30094, // compression not supported
    kImageHeaderErr = -30095,      // bad signature, header size or byte order mark
    kImageArgumentErr = -9000,     // bad argument of the TIFF and GIF readers
    kJPEGEmptyErr = -9003,         // an empty JPEG file
};

// A palette entry.
struct trgb_t {
    UInt8 red = 0;
    UInt8 green = 0;
    UInt8 blue = 0;
};

// The image sizes a reader accepts before it allocates anything: both sides above 0 and
// within the largest offscreen image (MAX_GWORLD_WIDTH), counted in 64 bits.
bool FitsImageLimits(SInt64 width, SInt64 height);
// The largest image file a reader takes into memory, as the graphics importers'.
constexpr SInt64 kMaxImageFileBytes = kMaxImportFileBytes;
// Whether the file's data is larger than that.
bool IsBeyondImageFileLimit(const FSSpec& file);
// A new image of (0, 0, width, height) for a reader that writes every pixel: its pixels
// start zeroed rather than erased to white. Null when it cannot be made.
GWorldPtr NewReaderImage(SInt32 width, SInt32 height, SInt16 depth);
// The largest side a Rect holds.
constexpr SInt32 kMaxRectSide = 0x7FFF;
// The whole data fork of a file, or its first maxCount bytes: the file system's error, or
// kImageReadErr for a whole file beyond kMaxImageFileBytes.
OSErr ReadImageFileBytes(const FSSpec& file, std::string& bytes, SInt32 maxCount = -1);

// Up to count bytes of an open fork from start (fewer at its end); false when the fork
// cannot be measured or positioned, or (with mustRead) when the read fails.
bool ReadForkRange(SInt16 refNum, SInt32 start, SInt32 count, bool mustRead, std::string& lead);

// Whether count bytes from offset lie within the file's bytes, and their address.
inline bool HoldsBytes(std::string_view file, UInt64 offset, UInt64 count) {
    return offset <= file.size() && count <= file.size() - offset;
}
inline const unsigned char* BytesAt(std::string_view file, UInt64 offset) {
    return reinterpret_cast<const unsigned char*>(file.data()) + offset;
}

// The arguments every reader checks: an out pointer that points to null, depth 16 or 32.
inline bool IsReaderArgument(GWorldPtr* out, SInt16 depth) {
    return out != nullptr && *out == nullptr && (depth == 16 || depth == 32);
}

// Content tests: the RefNum form tests an open data fork, the FSSpec form opens the file,
// the Path form takes a length-prefixed path. Any failure answers false.
bool isBMPFileRefNum(SInt16 refNum);
bool isBMPFileFSSpec(const FSSpec& file);
bool isBMPFilePath(const unsigned char* path);
// 1 for "II", 2 for "MM", 0 when not TIFF.
SInt16 isTIFFFileRefNum(SInt16 refNum);
bool isJPEGFileRefNum(SInt16 refNum);
bool isJPEGFileFSSpec(const FSSpec& file);
bool isJPEGFilePath(const unsigned char* path);
// A file of type 'PICT' is one without its bytes being read.
bool isPICTFileRefNum(SInt16 refNum);
bool isPICTFileFSSpec(const FSSpec& file);
bool isPICTFilePath(const unsigned char* path);
bool isGIFFileRefNum(SInt16 refNum);
bool isGIFFileFSSpec(const FSSpec& file);
bool isGIFFilePath(const unsigned char* path);
bool isPCXFileRefNum(SInt16 refNum);
bool isPCXFileFSSpec(const FSSpec& file);
bool isPCXFilePath(const unsigned char* path);

// Byte routines.
// a rounded away from zero to the next multiple of |b| (b is never 0).
SInt32 multiple(SInt32 a, SInt32 b);
// The big-endian value at the bytes; byte-swapped (little-endian) when swap is 1.
UInt32 readLong(const unsigned char* bytes, int swap);
UInt16 readShort(const unsigned char* bytes, int swap);
void reversDWORD(UInt32* value);
void reversWORD(UInt16* value);
// A new zero-filled block of count rounded up to a multiple of 4, holding count bytes of
// the open file from offset (a short read leaves zeros); the file's position is kept.
// Null when it cannot be allocated. The caller disposes of it with DisposePtr.
Ptr ReadFile2Ptr(SInt16 refNum, SInt32 offset, SInt32 count);
// Writes count bytes at offset of the open file: 0 for null bytes, else the first error.
OSErr WritePtr2File(SInt16 refNum, const char* bytes, SInt32 offset, SInt32 count);

// The colour as a pixel of 4 bytes (0x00RRGGBB) or 2 bytes (5 bits a channel).
inline UInt32 PackPixel(UInt8 r, UInt8 g, UInt8 b, SInt32 bytesPerPixel) {
    if (bytesPerPixel == 4) return (UInt32(r) << 16) | (UInt32(g) << 8) | b;
    return (UInt32(r >> 3) << 10) | (UInt32(g >> 3) << 5) | UInt32(b >> 3);
}
