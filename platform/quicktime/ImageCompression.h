// Image compression: JPEG images compressed from and decompressed into pixel maps on
// libjpeg-turbo, with the compressed bytes fed in and flushed out piece by piece through
// the caller's procedures.
#pragma once

#include "platform/MacTypes.h"
#include "platform/RecordFields.h"
#include "platform/quickdraw/QDTypes.h"

#include <string>

using CodecType = OSType;
using CodecQ = UInt32;

constexpr CodecType kJPEGCodecType = FOUR_CHAR_CODE("jpeg");
constexpr CodecType kPNGCodecType = FOUR_CHAR_CODE("png ");
constexpr CodecType kMPEG4VisualCodecType = FOUR_CHAR_CODE("mp4v");
constexpr CodecType kH264CodecType = FOUR_CHAR_CODE("avc1");

// Codec qualities.
enum : CodecQ {
    codecMinQuality = 0x000,
    codecLowQuality = 0x100,
    codecNormalQuality = 0x200,
    codecHighQuality = 0x300,
    codecMaxQuality = 0x3FF,
    codecLosslessQuality = 0x400,
};

// libjpeg's quality (0 to 100) for a codec quality.
int LibJpegQuality(CodecQ quality);

// The description of a compressed image (86 bytes in its classic form).
struct ImageDescription {
    static constexpr std::size_t kSize = 86;
    SInt32 idSize = 0;
    CodecType cType = 0;
    SInt32 resvd1 = 0;
    SInt16 resvd2 = 0;
    SInt16 dataRefIndex = 0;
    SInt16 version = 0;
    SInt16 revisionLevel = 0;
    SInt32 vendor = 0;
    CodecQ temporalQuality = 0;
    CodecQ spatialQuality = 0;
    SInt16 width = 0;
    SInt16 height = 0;
    Fixed hRes = 0;
    Fixed vRes = 0;
    SInt32 dataSize = 0;
    SInt16 frameCount = 0;
    UInt8 name[32] = {};
    SInt16 depth = 0;
    SInt16 clutID = 0;

    template <class IO> constexpr void Fields(IO& io) {
        io(idSize);
        io(cType);
        io(resvd1);
        io(resvd2);
        io(dataRefIndex);
        io(version);
        io(revisionLevel);
        io(vendor);
        io(temporalQuality);
        io(spatialQuality);
        io(width);
        io(height);
        io(hRes);
        io(vRes);
        io(dataSize);
        io(frameCount);
        io(name);
        io(depth);
        io(clutID);
    }
};
static_assert(RecordSize<ImageDescription>() == ImageDescription::kSize);

// A description as a movie's sample description holds it: the record and the codec's
// set-up data (its global header), which follows the record as an extension.
struct ImageDescriptionBlock {
    ImageDescription record;
    std::string extension;
};
using ImageDescriptionHandle = ImageDescriptionBlock*;

// Asked for more compressed data: *dataP is where the decompressor stands (null: skip
// bytesNeeded bytes); on return bytesNeeded bytes must lie at *dataP.
using ICMDataProcPtr = OSErr (*)(Ptr* dataP, SInt32 bytesNeeded, void* refCon);
struct ICMDataProcRecord {
    ICMDataProcPtr dataProc = nullptr;
    void* dataRefCon = nullptr;
};
// Handed compressed bytes: data holds bytesAdded bytes to store.
using ICMFlushProcPtr = OSErr (*)(Ptr data, SInt32 bytesAdded, void* refCon);
struct ICMFlushProcRecord {
    ICMFlushProcPtr flushProc = nullptr;
    void* flushRefCon = nullptr;
};

// Decompresses the description's JPEG data into the pixel map (16 or 32 bits) at the
// rectangle, clipped to the pixel map. data holds bufferSize bytes (or the whole data,
// desc->dataSize bytes, without a data procedure). A stream that ends early leaves the
// rest grey. codecErr for data that is not JPEG, cDepthErr for other depths, or the data
// procedure's error.
OSErr FDecompressImage(Ptr data, const ImageDescription* desc, PixMapHandle dst,
                       const Rect* dstRect, CodecQ accuracy, SInt32 bufferSize,
                       const ICMDataProcRecord* dataProc);

// Compresses the rectangle of the pixel map (16 or 32 bits) as baseline JPEG at the
// quality (codecNormalQuality is libjpeg's 75) through data, a buffer of bufferSize
// bytes handed to the flush procedure whenever it is full and at the end. Fills the
// description; its dataSize is the compressed size. codecErr when the codec fails,
// cDepthErr for other depths, or the flush procedure's error.
OSErr FCompressImage(PixMapHandle src, const Rect* srcRect, CodecQ quality, CodecType cType,
                     Ptr data, SInt32 bufferSize, const ICMFlushProcRecord* flushProc,
                     ImageDescription* desc);
