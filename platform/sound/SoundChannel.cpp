// Sound channels and their sinks.
#include "platform/sound/SoundChannel.h"

#include "platform/Errors.h"
#include "platform/files/CDataFork.h"
#include "platform/time/Timer.h"

#include <algorithm>
#include <cstdio>

namespace {

// Nothing is heard, and the user is told once.
class SilentSink : public SoundSink {
public:
    void Play(const std::string&, float, bool) override {
        static bool told = false;
        if (!told) std::fprintf(stderr, "vantorel: no audio output, sounds are not played\n");
        told = true;
    }
    void SetVolume(float) override {}
    void Stop() override {}
};

SoundChannel::SinkFactory& Factory() {
    static SoundChannel::SinkFactory factory;
    return factory;
}

std::unique_ptr<SoundSink> MakeSink() {
    if (Factory()) return Factory()();
    // No device output yet: linking Qt Multimedia (and the Qt Network it loads) upsets the
    // order in which Qt's thread storage goes at exit.
    return std::make_unique<SilentSink>();
}

float Linear(SInt16 volume) {
    return std::clamp(float(volume) / float(SoundChannel::kFullVolume), 0.0f, 1.0f);
}

} // namespace

SoundChannel::SoundChannel() : mSink(MakeSink()) {}

SoundChannel::~SoundChannel() {
    Stop();
}

void SoundChannel::SetSinkFactory(SinkFactory factory) {
    Factory() = std::move(factory);
}

OSErr SoundChannel::Open(const std::string& path) {
    Stop();
    std::string bytes;
    if (const OSErr err = CDataFork::ReadWhole(path, kMaxWavBytes, bytes); err != noErr) return err;
    WavInfo info;
    if (const OSErr err = ReadWavInfo(bytes, info); err != noErr) return err;
    mInfo = info;
    mPath = path;
    return noErr;
}

void SoundChannel::Start(bool loop) {
    if (mPath.empty()) return;
    mPlaying = true;
    mLooping = loop;
    mStart = Microseconds();
    mSink->Play(mPath, Linear(mVolume), loop);
}

void SoundChannel::Stop() {
    if (!mPlaying) return;
    mPlaying = false;
    mSink->Stop();
}

Boolean SoundChannel::IsDone() const {
    return !mLooping && mPlaying && Microseconds() - mStart >= DurationMicroseconds();
}

void SoundChannel::SetVolume(SInt16 volume) {
    mVolume = volume;
    mSink->SetVolume(Linear(volume));
}

UInt64 SoundChannel::TimeMicroseconds() const {
    if (!mPlaying) return 0;
    const UInt64 played = Microseconds() - mStart;
    const UInt64 duration = DurationMicroseconds();
    if (duration == 0) return 0;
    return mLooping ? played % duration : std::min(played, duration);
}
