// Recording one 1024 x 768 frame of the 3D view into a Photo JPEG movie (colour
// conversion from the image's words, compression, the sample written and flushed),
// beside libavcodec's MJPEG encoder given the same frame already in YUV at the same
// quantiser scale.
#include "platform/Errors.h"
#include "platform/files/FSTypes.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quicktime/Movies.h"
#include "platform/quicktime/StandardCompression.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr SInt16 kWidth = 1024;
constexpr SInt16 kHeight = 768;
constexpr TimeValue kFrameDuration = 20;
// The quantiser scale the compressor gives Photo JPEG at normal quality.
constexpr int kNormalQuantiserScale = 4;

// A view-like frame: smooth gradients with a little noise.
struct Frame {
    Frame() {
        const Rect bounds{0, 0, kHeight, kWidth};
        NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0);
        PixMapHandle pm = GetGWorldPixMap(world);
        UInt32 noise = 1;
        for (SInt32 v = 0; v < kHeight; ++v)
            for (SInt32 h = 0; h < kWidth; ++h) {
                noise = noise * 1664525u + 1013904223u;
                const UInt32 word = (UInt32(h / 4) << 16 | UInt32(v / 3) << 8 | UInt32((h + v) / 8)) +
                                    (noise >> 30);
                reinterpret_cast<UInt32*>(GetPixBaseAddr(pm) + v * GetPixRowBytes(pm))[h] = word;
            }
    }
    ~Frame() { DisposeGWorld(world); }
    PixMapHandle Pixels() const { return GetGWorldPixMap(world); }

    GWorldPtr world = nullptr;
};

void BM_RecordedPhotoJpegFrame(benchmark::State& state) {
    const Frame frame;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("movie-bench-" + std::to_string(std::random_device()()) + ".mov");
    FSSpec file;
    FSPathMakeFSSpec(path.string(), &file);
    SInt16 fileRef = 0;
    Movie movie = nullptr;
    CreateMovieFile(file, FOUR_CHAR_CODE("TVOD"), smRoman, createMovieFileDeleteCurFile, &fileRef, &movie);
    Track track = NewMovieTrack(movie, Long2Fix(kWidth), Long2Fix(kHeight), 0);
    Media media = NewTrackMedia(track, VideoMediaType, 600, nullptr, 0);
    ComponentInstance compressor = OpenDefaultComponent(StandardCompressionType, StandardCompressionSubTypeImage);
    const Rect bounds{0, 0, kHeight, kWidth};
    ImageDescriptionHandle desc = nullptr;
    if (SCCompressSequenceBegin(compressor, frame.Pixels(), &bounds, &desc) != noErr) {
        state.SkipWithError("no compressor");
        return;
    }
    for (auto _ : state) {
        Handle data = nullptr;
        SInt32 size = 0;
        SInt16 notSync = 0;
        SCCompressSequenceFrame(compressor, frame.Pixels(), &bounds, &data, &size, &notSync);
        AddMediaSample(media, data, 0, UInt32(size), kFrameDuration, desc, 1, notSync, nullptr);
    }
    SCCompressSequenceEnd(compressor);
    CloseComponent(compressor);
    CloseMovieFile(fileRef);
    DisposeMovie(movie);
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordedPhotoJpegFrame)->Unit(benchmark::kMillisecond);

void BM_LibavcodecJpegFromYuvBaseline(benchmark::State& state) {
    const Frame frame;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    AVCodecContext* c = avcodec_alloc_context3(codec);
    c->width = kWidth;
    c->height = kHeight;
    c->pix_fmt = AV_PIX_FMT_YUVJ420P;
    c->color_range = AVCOL_RANGE_JPEG;
    c->time_base = AVRational{1, 30};
    c->flags |= AV_CODEC_FLAG_QSCALE;
    c->global_quality = FF_QP2LAMBDA * kNormalQuantiserScale;
    avcodec_open2(c, codec, nullptr);
    AVFrame* yuv = av_frame_alloc();
    yuv->format = c->pix_fmt;
    yuv->width = kWidth;
    yuv->height = kHeight;
    av_frame_get_buffer(yuv, 0);
    SwsContext* scaler = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGB32, kWidth, kHeight,
                                        AV_PIX_FMT_YUVJ420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    const uint8_t* planes[] = {reinterpret_cast<const uint8_t*>(GetPixBaseAddr(frame.Pixels()))};
    const int strides[] = {GetPixRowBytes(frame.Pixels())};
    sws_scale(scaler, planes, strides, 0, kHeight, yuv->data, yuv->linesize);
    AVPacket* packet = av_packet_alloc();
    SInt64 pts = 0;
    for (auto _ : state) {
        yuv->pts = pts++;
        avcodec_send_frame(c, yuv);
        avcodec_receive_packet(c, packet);
        benchmark::DoNotOptimize(packet->size);
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    sws_freeContext(scaler);
    av_frame_free(&yuv);
    avcodec_free_context(&c);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LibavcodecJpegFromYuvBaseline)->Unit(benchmark::kMillisecond);

} // namespace
