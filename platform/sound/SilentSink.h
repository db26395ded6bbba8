// The sink where no audio output exists: nothing is heard, and the user is told once.
#pragma once

#include "platform/sound/SoundSink.h"

class SilentSink : public SoundSink {
public:
    void Play(const std::string& path, float volume, bool loop) override;
    void SetVolume(float) override {}
    void Stop() override {}
};
