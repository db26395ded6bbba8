// FFmpeg's errors and codecs in the movie layer's terms.
#include "platform/quicktime/FFmpegSupport.h"

#include "platform/Errors.h"

#include <cerrno>

extern "C" {
#include <libavutil/log.h>
}

void QuietMovieLibraries() {
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)quiet;
}

namespace {

struct CodecPair {
    CodecType type;
    AVCodecID id;
};
constexpr CodecPair kCodecs[] = {
    {kJPEGCodecType, AV_CODEC_ID_MJPEG},
    {kPNGCodecType, AV_CODEC_ID_PNG},
    {kMPEG4VisualCodecType, AV_CODEC_ID_MPEG4},
    {kH264CodecType, AV_CODEC_ID_H264},
};

} // namespace

AVCodecID CodecIdOfType(CodecType type) {
    for (const CodecPair& pair : kCodecs)
        if (pair.type == type) return pair.id;
    return AV_CODEC_ID_NONE;
}

CodecType CodecTypeOfId(AVCodecID id) {
    for (const CodecPair& pair : kCodecs)
        if (pair.id == id) return pair.type;
    return 0;
}

int PictureExtent(CodecType type, int imageExtent) {
    return type == kH264CodecType ? imageExtent & ~1 : imageExtent;
}

OSErr OSErrOfAVError(int error, OSErr fallback) {
    if (error == AVERROR(ENOMEM)) return memFullErr;
    if (error == AVERROR(EIO)) return ioErr;
    if (error == AVERROR(ENOSPC) || error == AVERROR(EDQUOT)) return dskFulErr;
    if (error == AVERROR(EFBIG)) return fsDataTooBigErr;
    return fallback;
}
