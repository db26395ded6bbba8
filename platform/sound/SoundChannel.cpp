// Sound channels and their sinks.
#include "platform/sound/SoundChannel.h"

#include "platform/Errors.h"
#include "platform/files/CDataFork.h"
#include "platform/time/Timer.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>
#include <cstdio>

namespace {

// The audio device through Qt Multimedia.
class DeviceSink : public SoundSink {
public:
    void Play(const std::string& path, float volume, bool loop) override {
        mEffect.setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
        mEffect.setVolume(volume);
        mEffect.setLoopCount(loop ? QSoundEffect::Infinite : 1);
        mEffect.play();
    }
    void SetVolume(float volume) override { mEffect.setVolume(volume); }
    void Stop() override { mEffect.stop(); }

private:
    QSoundEffect mEffect;
};

// No audio device: nothing is heard, and the user is told once.
class SilentSink : public SoundSink {
public:
    void Play(const std::string&, float, bool) override {
        static bool told = false;
        if (!told) std::fprintf(stderr, "vantorel: no audio device, sounds are not played\n");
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
    // Without an application (no event loop) or an audio device nothing can be heard.
    if (QCoreApplication::instance() == nullptr || QMediaDevices::audioOutputs().isEmpty()) {
        return std::make_unique<SilentSink>();
    }
    return std::make_unique<DeviceSink>();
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
