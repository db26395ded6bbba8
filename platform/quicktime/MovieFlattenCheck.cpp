// A flattened movie read back from the fork it was written into, every frame decoded: a
// movie is saved only once it is known to play.
#include "platform/Errors.h"
#include "platform/files/ForkIO.h"
#include "platform/quicktime/ForkAVIO.h"
#include "platform/quicktime/MovieRecord.h"
#include "platform/quicktime/QuickTimeErrors.h"

namespace {

// The fork's movie as a demuxer, with the decoder of its video stream.
class ForkDemuxer {
public:
    explicit ForkDemuxer(SInt16 refNum) : mFork(refNum) {}
    ~ForkDemuxer() { avformat_close_input(&mFormat); }
    ForkDemuxer(const ForkDemuxer&) = delete;
    ForkDemuxer& operator=(const ForkDemuxer&) = delete;

    OSErr Open() {
        if (OSErr err = mFork.Open(false); err != noErr) return err;
        mFormat = avformat_alloc_context();
        if (mFormat == nullptr) return memFullErr;
        mFormat->pb = mFork.Context();
        mFormat->flags |= AVFMT_FLAG_CUSTOM_IO;
        // On failure the context is freed and null.
        if (avformat_open_input(&mFormat, nullptr, av_find_input_format(kMovFormat), nullptr) < 0)
            return mFork.Error(invalidMovie);
        return mFork.Error(OpenVideoDecoder(mFormat, mStream, mDecoder));
    }
    // Decodes every frame; counts those that decode whole.
    OSErr DecodeAll(std::size_t& frames) {
        UniquePacket packet(av_packet_alloc());
        UniqueFrame frame(av_frame_alloc());
        if (packet == nullptr || frame == nullptr) return memFullErr;
        int result = 0;
        while ((result = av_read_frame(mFormat, packet.get())) >= 0) {
            const bool ours = packet->stream_index == mStream;
            const int sent = ours ? avcodec_send_packet(mDecoder.get(), packet.get()) : 0;
            av_packet_unref(packet.get());
            if (sent < 0 || !Receive(frame.get(), frames)) return invalidMovie;
        }
        if (result != AVERROR_EOF) return mFork.Error(invalidMovie);
        // The frames the decoder still holds.
        if (avcodec_send_packet(mDecoder.get(), nullptr) < 0 || !Receive(frame.get(), frames)) return invalidMovie;
        return noErr;
    }

private:
    // Takes the frames ready; false when one is damaged.
    bool Receive(AVFrame* frame, std::size_t& frames) {
        int result = 0;
        while ((result = avcodec_receive_frame(mDecoder.get(), frame)) >= 0) {
            const bool whole = frame->decode_error_flags == 0 && (frame->flags & AV_FRAME_FLAG_CORRUPT) == 0;
            av_frame_unref(frame);
            if (!whole) return false;
            ++frames;
        }
        return result == AVERROR(EAGAIN) || result == AVERROR_EOF;
    }

    ForkAVIO mFork;
    AVFormatContext* mFormat = nullptr;
    int mStream = -1;
    UniqueCodecContext mDecoder;
};

} // namespace

OSErr CheckMovieInFork(SInt16 refNum, std::size_t frames) {
    if (OSErr err = SetFPos(refNum, fsFromStart, 0); err != noErr) return err;
    ForkDemuxer movie(refNum);
    if (OSErr err = movie.Open(); err != noErr) return err;
    std::size_t decoded = 0;
    if (OSErr err = movie.DecodeAll(decoded); err != noErr) return err;
    return decoded == frames ? OSErr(noErr) : OSErr(invalidMovie);
}
