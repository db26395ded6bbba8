// Sound channels and their sinks.
#include "platform/sound/SoundChannel.h"

#include "platform/Errors.h"
#include "platform/files/CDataFork.h"
#include "platform/sound/SoundOutput.h"
#include "platform/time/Timer.h"

#include <algorithm>

namespace {

SoundChannel::SinkFactory& Factory() {
    static SoundChannel::SinkFactory factory;
    return factory;
}

std::unique_ptr<SoundSink> MakeSink() {
    if (Factory()) return Factory()();
    return MakeOutputSink();
}

float Linear(SInt16 volume) {
    return std::clamp(float(volume) / float(SoundChannel::kFullVolume), 0.0f, 1.0f);
}

} // namespace

SoundChannel::SoundChannel() = default;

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
    mReleased = false;
    mStart = Microseconds();
    // Made on the first sound, so a channel never started never asks for a device.
    if (mSink == nullptr) mSink = MakeSink();
    mSink->Play(mPath, Linear(mVolume), loop);
}

void SoundChannel::Stop() {
    if (!mPlaying) return;
    mPlaying = false;
    if (!mReleased) mSink->Stop();
}

void SoundChannel::Task() {
    if (mReleased || !IsDone()) return;
    mSink->Stop();
    mReleased = true;
}

Boolean SoundChannel::IsDone() const {
    return !mLooping && mPlaying && Microseconds() - mStart >= DurationMicroseconds();
}

void SoundChannel::SetVolume(SInt16 volume) {
    mVolume = volume;
    if (mSink != nullptr) mSink->SetVolume(Linear(volume));
}

UInt64 SoundChannel::TimeMicroseconds() const {
    if (!mPlaying) return 0;
    const UInt64 played = Microseconds() - mStart;
    const UInt64 duration = DurationMicroseconds();
    if (duration == 0) return 0;
    return mLooping ? played % duration : std::min(played, duration);
}
