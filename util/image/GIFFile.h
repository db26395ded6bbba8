// GIF files: the first image of a file read into a 16 or 32-bit offscreen image, and
// measured; the name tests of TGA and PCX files.
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"
#include "platform/quickdraw/QDTypes.h"

#include <string>
#include <string_view>

// A colour table: where it lies, its size in bytes, its colour resolution and entries.
struct GIFColorTableInfo {
    UInt32 offset = 0;
    UInt16 size = 0;
    UInt16 colorResolution = 0;
    UInt16 colorCount = 0;
};

// The logical screen of the file's first 13 bytes.
struct GIFHeaderInf {
    UInt8 signature[3] = {};
    UInt8 version[3] = {};
    UInt16 screenWidth = 0;
    UInt16 screenHeight = 0;
    UInt8 flags = 0;
    UInt8 background = 0;
    UInt8 aspect = 0;
    GIFColorTableInfo globalTable;
    UInt32 imageOffset = 0; // where the first image descriptor or extension block is

    template <class IO> constexpr void Fields(IO& io) {
        io(signature);
        io(version);
        io(screenWidth);
        io(screenHeight);
        io(flags);
        io(background);
        io(aspect);
    }
};

// The first image descriptor.
struct GIFImageInf {
    UInt8 separator = 0;
    UInt16 left = 0;
    UInt16 top = 0;
    UInt16 width = 0;
    UInt16 height = 0;
    UInt8 flags = 0;
    GIFColorTableInfo localTable;
    UInt32 dataOffset = 0;
    bool interlaced = false;

    template <class IO> constexpr void Fields(IO& io) {
        io(separator);
        io(left);
        io(top);
        io(width);
        io(height);
        io(flags);
    }
};

// The header of the file's bytes: kImageReadErr when shorter than 13 bytes.
OSErr getGIFHeader(std::string_view file, GIFHeaderInf* header);
// The first image descriptor after the header and any extension blocks: kImageReadErr
// when it lies outside the file, kImageDataErr when no image separator comes.
OSErr getGIFImageInfo(std::string_view file, const GIFHeaderInf& header, GIFImageInf* image);
// The image's indices, one byte per pixel in file row order: kImageDataErr for a bad
// code or too many pixels, kImageReadErr for data outside the file.
OSErr getGIFImageData(std::string_view file, const GIFImageInf& image, std::string& indices);
// LZW codes least significant bit first, from the minimum code size: kImageDataErr for a
// code past the next free code or output past the destination's length.
OSErr decordeGIF_LZW(const UInt8* src, SInt32 srcLength, UInt8 minimumCodeSize, UInt8* dst,
                     SInt32 dstLength);

// kImageArgumentErr unless out points to null and depth is 16 or 32; else GIF_GWorld.
OSErr ReadGIF(const FSSpec& file, GWorldPtr* out, SInt16 depth);
OSErr GIF_GWorld(const FSSpec& file, GWorldPtr* out, SInt16 depth);
OSErr GIFBytes_GWorld(std::string_view file, GWorldPtr* out, SInt16 depth);
// (0, 0, width, height) of the first image; 0 and nothing done for a null rectangle.
OSErr getImageRect_GIF(const FSSpec& file, Rect* rect);

// Whether a length-prefixed name or path ends in .tga or .targ (any case), or in .pcx.
bool checkTGAExtention(const unsigned char* name);
bool checkPCXExtention(const unsigned char* name);
// TGA files are known by name only.
bool isTGAFileRefNum(SInt16 refNum);
bool isTGAFileFSSpec(const FSSpec& file);
bool isTGAFilePath(const unsigned char* path);
