// Inside the movie layer: owners of FFmpeg's objects, the codecs by QuickTime codec type,
// and FFmpeg's errors as classic error numbers.
#pragma once

#include "platform/MacTypes.h"
#include "platform/quicktime/ImageCompression.h"

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

struct CodecContextFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
using UniqueCodecContext = std::unique_ptr<AVCodecContext, CodecContextFree>;
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
using UniqueFrame = std::unique_ptr<AVFrame, FrameFree>;
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using UniquePacket = std::unique_ptr<AVPacket, PacketFree>;
struct ScalerFree {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
using UniqueScaler = std::unique_ptr<SwsContext, ScalerFree>;

// The pixel format of 32-bit image words (0xXXRRGGBB in host order).
constexpr AVPixelFormat kImageWordFormat = AV_PIX_FMT_RGB32;
// The file protocol, the only one the movie layer opens.
constexpr char kFileProtocol[] = "file";
constexpr char kMovFormat[] = "mov";

// Keeps the libraries' messages off standard error (failures come back as errors); every
// entry point of the movie layer calls it first.
void QuietMovieLibraries();

// The codec of a QuickTime codec type and back; AV_CODEC_ID_NONE and 0 for others.
AVCodecID CodecIdOfType(CodecType type);
CodecType CodecTypeOfId(AVCodecID id);

// The width or height of a codec's pictures for images of that extent: H.264's pictures
// take even sizes only, so an odd image's last column or row is left out.
int PictureExtent(CodecType type, int imageExtent);

// A failed FFmpeg call as a classic error: memFullErr, ioErr, dskFulErr, fsDataTooBigErr or
// the fallback.
OSErr OSErrOfAVError(int error, OSErr fallback);
