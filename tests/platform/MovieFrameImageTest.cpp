// Decoded movie frames turned into image words: every pixel lands in its row and nothing
// is written past the last one, for the widths where the converter writes ahead.
#include "platform/quicktime/FrameImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr UInt8 kGuard = 0xA5;
// More than the converter's widest write ahead of a row.
constexpr std::size_t kGuardBytes = 256;

struct FrameCase {
    AVPixelFormat format;
    UInt32 word; // the image word of a frame whose every byte is kFill
};
constexpr UInt8 kFill = 0x80;

UniqueFrame FilledFrame(AVPixelFormat format, int width, int height) {
    QuietMovieLibraries();
    UniqueFrame frame(av_frame_alloc());
    frame->format = format;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame.get(), 0) < 0) return nullptr;
    for (int plane = 0; plane < AV_NUM_DATA_POINTERS && frame->buf[plane] != nullptr; ++plane)
        std::memset(frame->buf[plane]->data, kFill, frame->buf[plane]->size);
    return frame;
}

TEST(MovieFrameImage, RowsOfExactWidthGetEveryPixelAndNothingAfterThem) {
    // Full-range YUV as Photo JPEG decodes, video-range YUV as MPEG-4 and H.264 decode,
    // and PNG's RGB: mid-grey everywhere.
    const FrameCase cases[] = {{AV_PIX_FMT_YUVJ420P, 0x808080},
                               {AV_PIX_FMT_YUV420P, 0x828282},
                               {AV_PIX_FMT_RGB24, 0x808080}};
    for (const FrameCase& c : cases)
        for (int width : {1, 3, 7, 8, 9, 15, 40}) {
            constexpr int kHeight = 8;
            UniqueFrame frame = FilledFrame(c.format, width, kHeight);
            ASSERT_NE(frame, nullptr);
            const SInt32 rowBytes = 4 * width;
            const std::size_t imageBytes = std::size_t(rowBytes) * kHeight;
            std::vector<UInt8> bytes(imageBytes + kGuardBytes, kGuard);
            ASSERT_TRUE(FrameIntoImageWords(frame.get(), reinterpret_cast<char*>(bytes.data()),
                                            rowBytes));
            std::size_t written = 0;
            for (std::size_t i = imageBytes; i < bytes.size(); ++i)
                if (bytes[i] != kGuard) written = i - imageBytes + 1;
            EXPECT_EQ(written, 0u) << "format " << c.format << ", width " << width;
            int wrongWords = 0;
            for (std::size_t i = 0; i < imageBytes; i += 4) {
                UInt32 word;
                std::memcpy(&word, bytes.data() + i, 4);
                wrongWords += word != c.word;
            }
            EXPECT_EQ(wrongWords, 0) << "format " << c.format << ", width " << width;
        }
}

} // namespace
