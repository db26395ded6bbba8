// Recording one 1024 x 768 frame of the 3D view into a Photo JPEG movie (colour
// conversion from the image's words, compression, the sample written and flushed),
// beside libavcodec's MJPEG encoder given the same frame already in YUV at the same
// quantiser scale.
#include "bench/platform/BenchRecording.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace {

using namespace bench_recording;

// The quantiser scale the compressor gives Photo JPEG at normal quality.
constexpr int kNormalQuantiserScale = 4;

void BM_RecordedPhotoJpegFrame(benchmark::State& state) {
    Recording recording("frame-bench.mov");
    if (!recording.ok) {
        state.SkipWithError("no compressor");
        return;
    }
    for (auto _ : state) recording.AddFrame();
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
