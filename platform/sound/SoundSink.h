// Where a sound channel sends its sound: the audio device, silence, or a test's recorder.
#pragma once

#include <string>

class SoundSink {
public:
    virtual ~SoundSink() = default;
    // volume: 0 to 1, linear.
    virtual void Play(const std::string& path, float volume, bool loop) = 0;
    virtual void SetVolume(float volume) = 0;
    virtual void Stop() = 0;
};
