// Inside the movie layer: one libavcodec encoder fed with 32-bit images through
// libswscale, one compressed frame out for each image in.
#pragma once

#include "platform/quicktime/FFmpegSupport.h"
#include "platform/quicktime/StandardCompression.h"

#include <string>

class SequenceEncoder {
public:
    // Opens the codec of the settings for images of width x height (its pictures may be a
    // column or row smaller, PictureExtent).
    OSErr Open(const SCSpatialSettings& spatial, const SCTemporalSettings& temporal, int width,
               int height);
    // Compresses rows of 32-bit words (top row first) into packet; key tells a key frame.
    OSErr Encode(const char* base, SInt32 rowBytes, AVPacket* packet, bool& key);
    // The codec's set-up data that the stream's description carries.
    std::string GlobalHeader() const;
    // The images' size, and the codec's pictures'.
    int ImageWidth() const { return mImageWidth; }
    int ImageHeight() const { return mImageHeight; }
    int Width() const { return mContext->width; }
    int Height() const { return mContext->height; }

private:
    OSErr Configure(const SCSpatialSettings& spatial, const SCTemporalSettings& temporal);

    UniqueCodecContext mContext;
    UniqueScaler mScaler;
    UniqueFrame mFrame;
    SInt64 mNextPts = 0;
    int mImageWidth = 0;
    int mImageHeight = 0;
};
