// Which sink a sound channel plays into: the desktop's audio output where the running
// application has one, else silence.
#pragma once

#include "platform/sound/SoundSink.h"

#include <functional>
#include <memory>

// True when a Qt application runs and Qt Multimedia lists an audio output device.
bool HasAudioOutput();

using AudioOutputQuery = std::function<bool()>;

// A DeviceSink when hasOutput says an output exists, else a SilentSink.
std::unique_ptr<SoundSink> MakeOutputSink(const AudioOutputQuery& hasOutput = HasAudioOutput);
