// One encoder of a compressed sequence: the codec of the settings, its quality from the
// spatial quality, key frames from the temporal settings, no frames held back (no
// B-frames, no look-ahead), so each image gives its own packet at once. Photo JPEG's
// colours are converted by our own fast loop, the other codecs' by libswscale.
#include "platform/quicktime/SequenceEncoder.h"

#include "platform/Errors.h"
#include "platform/quicktime/JpegYuv.h"
#include "platform/quicktime/QuickTimeErrors.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavutil/opt.h>
}

namespace {

struct CodecSetup {
    CodecType type;
    const char* encoder;
    AVPixelFormat pixels;
};
constexpr CodecSetup kSetups[] = {
    {kJPEGCodecType, "mjpeg", AV_PIX_FMT_YUVJ420P},
    {kPNGCodecType, "png", AV_PIX_FMT_RGB24},
    {kMPEG4VisualCodecType, "mpeg4", AV_PIX_FMT_YUV420P},
    {kH264CodecType, "libx264", AV_PIX_FMT_YUV420P},
};

const CodecSetup* FindSetup(CodecType type) {
    for (const CodecSetup& setup : kSetups)
        if (setup.type == type) return &setup;
    return nullptr;
}

// The quantiser scale (1 best to 31) that scales the standard JPEG tables as libjpeg's
// quality for the codec quality does: 100 % of the tables is a scale of 8.
int QuantiserScale(CodecQ quality) {
    constexpr int kHalfQuality = 50;
    constexpr double kScalePerPercent = 8.0 / 100.0;
    constexpr int kBestScale = 1;
    constexpr int kWorstScale = 31;
    const int q = std::max(1, LibJpegQuality(quality));
    const int percent = q < kHalfQuality ? 5000 / q : 200 - 2 * q;
    return std::clamp(int(std::lround(percent * kScalePerPercent)), kBestScale, kWorstScale);
}

// x264's constant rate factor (0 lossless to 51) for the codec quality.
int RateFactor(CodecQ quality) {
    constexpr int kWorstFactor = 51;
    constexpr int kFullQuality = 100;
    return (kFullQuality - LibJpegQuality(quality)) * kWorstFactor / kFullQuality;
}

// Converts rows of 32-bit words into the frame (same size).
void ScaleImageIntoFrame(SwsContext* scaler, const char* base, SInt32 rowBytes, int height,
                         AVFrame* frame) {
    const uint8_t* planes[] = {reinterpret_cast<const uint8_t*>(base)};
    const int strides[] = {rowBytes};
    sws_scale(scaler, planes, strides, 0, height, frame->data, frame->linesize);
}

// x264's speed: fast enough to record a view as it is drawn.
constexpr char kH264Preset[] = "veryfast";

} // namespace

OSErr SequenceEncoder::Open(const SCSpatialSettings& spatial, const SCTemporalSettings& temporal,
                            int width, int height) {
    QuietMovieLibraries();
    const CodecSetup* setup = FindSetup(spatial.codecType);
    const AVCodec* codec = setup != nullptr ? avcodec_find_encoder_by_name(setup->encoder) : nullptr;
    if (codec == nullptr) return noCodecErr;
    mImageWidth = width;
    mImageHeight = height;
    width = PictureExtent(spatial.codecType, width);
    height = PictureExtent(spatial.codecType, height);
    if (width <= 0 || height <= 0) return paramErr;
    mContext.reset(avcodec_alloc_context3(codec));
    mFrame.reset(av_frame_alloc());
    if (mContext == nullptr || mFrame == nullptr) return memFullErr;
    mContext->width = width;
    mContext->height = height;
    mContext->pix_fmt = setup->pixels;
    OSErr err = Configure(spatial, temporal);
    if (err != noErr) return err;
    if (avcodec_open2(mContext.get(), codec, nullptr) < 0) return codecErr;
    mFrame->format = setup->pixels;
    mFrame->width = width;
    mFrame->height = height;
    if (av_frame_get_buffer(mFrame.get(), 0) < 0) return memFullErr;
    if (setup->pixels == AV_PIX_FMT_YUVJ420P) return noErr;
    mScaler.reset(sws_getContext(width, height, kImageWordFormat, width, height, setup->pixels,
                                 SWS_BILINEAR, nullptr, nullptr, nullptr));
    return mScaler != nullptr ? OSErr(noErr) : OSErr(memFullErr);
}

OSErr SequenceEncoder::Configure(const SCSpatialSettings& spatial,
                                 const SCTemporalSettings& temporal) {
    AVCodecContext* c = mContext.get();
    const int rate = std::max<SInt32>(1, Fix2Long(temporal.frameRate));
    c->time_base = AVRational{1, rate};
    c->framerate = AVRational{rate, 1};
    c->max_b_frames = 0;
    c->thread_count = 1;
    if (temporal.keyFrameRate > 0) c->gop_size = temporal.keyFrameRate;
    switch (spatial.codecType) {
    case kJPEGCodecType:
        c->color_range = AVCOL_RANGE_JPEG;
        [[fallthrough]];
    case kMPEG4VisualCodecType:
        c->flags |= AV_CODEC_FLAG_QSCALE;
        c->global_quality = FF_QP2LAMBDA * QuantiserScale(spatial.spatialQuality);
        break;
    case kH264CodecType:
        if (av_opt_set(c->priv_data, "preset", kH264Preset, 0) < 0 ||
            av_opt_set(c->priv_data, "tune", "zerolatency", 0) < 0 ||
            av_opt_set_int(c->priv_data, "crf", RateFactor(spatial.spatialQuality), 0) < 0)
            return codecErr;
        break;
    default:
        break;
    }
    // Set-up data (MPEG-4's and H.264's parameter sets) goes to the movie's description.
    if (spatial.codecType == kMPEG4VisualCodecType || spatial.codecType == kH264CodecType)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    return noErr;
}

OSErr SequenceEncoder::Encode(const char* base, SInt32 rowBytes, AVPacket* packet, bool& key) {
    if (av_frame_make_writable(mFrame.get()) < 0) return memFullErr;
    AVFrame* f = mFrame.get();
    if (mScaler == nullptr)
        ConvertWordsToJpegYuv420(base, rowBytes, f->width, f->height,
                                 Yuv420Planes{f->data[0], f->data[1], f->data[2], f->linesize[0],
                                              f->linesize[1], f->linesize[2]});
    else
        ScaleImageIntoFrame(mScaler.get(), base, rowBytes, f->height, f);
    mFrame->pts = mNextPts++;
    if (avcodec_send_frame(mContext.get(), mFrame.get()) < 0 ||
        avcodec_receive_packet(mContext.get(), packet) < 0)
        return codecErr;
    key = (packet->flags & AV_PKT_FLAG_KEY) != 0;
    return noErr;
}

std::string SequenceEncoder::GlobalHeader() const {
    if (mContext->extradata == nullptr || mContext->extradata_size <= 0) return {};
    return std::string(reinterpret_cast<const char*>(mContext->extradata),
                       std::size_t(mContext->extradata_size));
}
