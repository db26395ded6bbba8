// The sink that plays WAV files on the desktop's default audio output through Qt
// Multimedia. It lives on the thread of the application's event loop, which feeds the
// sound to the device; its Qt object is made on the first sound.
#pragma once

#include "platform/sound/SoundSink.h"

#include <memory>

class QSoundEffect;

class DeviceSink : public SoundSink {
public:
    DeviceSink();
    ~DeviceSink() override;

    void Play(const std::string& path, float volume, bool loop) override;
    void SetVolume(float volume) override;
    void Stop() override;

    // Heard now (Qt loads the file first, so a sound begins after the events that follow
    // Play).
    bool IsPlaying() const;
    // The file could not be loaded or the device refused it.
    bool Failed() const;

private:
    std::unique_ptr<QSoundEffect> mEffect;
};
