// One sound played from a WAV file: started once or looping, stopped, its volume set
// (8.8 fixed, 256 is full, linear), its duration read from the file and its end told by
// the clock, so waiting for it ends also where nothing is heard. Sounds go to a sink, made
// on the first start: the desktop's audio output where there is one, else nothing (said
// once on standard error), or a test's recorder.
#pragma once

#include "platform/MacTypes.h"
#include "platform/sound/SoundSink.h"
#include "platform/sound/WavFile.h"

#include <functional>
#include <memory>
#include <string>

class SoundChannel {
public:
    static constexpr SInt16 kFullVolume = 256;
    static constexpr size_t kMaxWavBytes = 256 * 1024 * 1024;

    SoundChannel();
    ~SoundChannel();
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    // Reads the file's header: noErr, the file's error, or invalidMovie for no WAV.
    OSErr Open(const std::string& path);
    const std::string& GetPath() const { return mPath; }
    void Start(bool loop);
    void Stop();
    // Time for the channel while it plays: a sound played once lets the device go at its
    // end (it still counts as done until stopped or started again).
    void Task();
    Boolean IsPlaying() const { return mPlaying; }
    // Played to its end (never while looping).
    Boolean IsDone() const;
    void SetVolume(SInt16 volume);
    SInt16 GetVolume() const { return mVolume; }
    UInt64 DurationMicroseconds() const { return mInfo.DurationMicroseconds(); }
    // Microseconds played since the start (within the sound while looping).
    UInt64 TimeMicroseconds() const;

    // Where new channels send their sounds (tests); null restores the audio output.
    using SinkFactory = std::function<std::unique_ptr<SoundSink>()>;
    static void SetSinkFactory(SinkFactory factory);

private:
    std::unique_ptr<SoundSink> mSink;
    std::string mPath;
    WavInfo mInfo;
    SInt16 mVolume = kFullVolume;
    bool mPlaying = false;
    bool mLooping = false;
    // The sink was let go at the sound's end.
    bool mReleased = false;
    UInt64 mStart = 0;
};
