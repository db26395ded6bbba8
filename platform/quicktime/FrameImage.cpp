// Decoded movie frames turned into 32-bit image words. libswscale writes up to a vector's
// width past the end of a row, so it converts into a frame FFmpeg pads for that, and the
// rows are copied from there into the image.
#include "platform/quicktime/FrameImage.h"

#include "platform/Errors.h"

#include <cstring>

bool FrameIntoImageWords(const AVFrame* frame, char* base, SInt32 rowBytes) {
    UniqueScaler scaler(sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format),
                                       frame->width, frame->height, kImageWordFormat, SWS_POINT,
                                       nullptr, nullptr, nullptr));
    UniqueFrame words(av_frame_alloc());
    if (scaler == nullptr || words == nullptr) return false;
    words->format = kImageWordFormat;
    words->width = frame->width;
    words->height = frame->height;
    if (av_frame_get_buffer(words.get(), 0) < 0) return false;
    sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, words->data,
              words->linesize);
    // Image words keep their top byte 0.
    constexpr UInt32 kRGBMask = 0x00FFFFFF;
    for (int y = 0; y < frame->height; ++y) {
        const uint8_t* from = words->data[0] + SInt64(y) * words->linesize[0];
        char* to = base + SInt64(y) * rowBytes;
        for (int x = 0; x < frame->width; ++x) {
            UInt32 word;
            std::memcpy(&word, from + 4 * x, 4);
            word &= kRGBMask;
            std::memcpy(to + 4 * x, &word, 4);
        }
    }
    return true;
}

GWorldPtr ImageOfFrame(const AVFrame* frame) {
    const Rect bounds{0, 0, SInt16(frame->height), SInt16(frame->width)};
    GWorldPtr image = nullptr;
    if (NewGWorld(&image, 32, &bounds, nullptr, nullptr, 0) != noErr) return nullptr;
    PixMapHandle pm = GetGWorldPixMap(image);
    if (!FrameIntoImageWords(frame, GetPixBaseAddr(pm), GetPixRowBytes(pm))) {
        DisposeGWorld(image);
        return nullptr;
    }
    return image;
}
