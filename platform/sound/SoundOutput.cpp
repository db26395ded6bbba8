// The choice between the audio device and silence.
#include "platform/sound/SoundOutput.h"

#include "platform/sound/DeviceSink.h"
#include "platform/sound/SilentSink.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>

bool HasAudioOutput() {
    // Without an application there is no event loop to feed a device.
    return QCoreApplication::instance() != nullptr && !QMediaDevices::audioOutputs().isEmpty();
}

std::unique_ptr<SoundSink> MakeOutputSink(const AudioOutputQuery& hasOutput) {
    if (hasOutput()) return std::make_unique<DeviceSink>();
    return std::make_unique<SilentSink>();
}
