// The facts of a WAV (RIFF WAVE) file that playing needs: its sample format and the
// length of its samples, hence its duration. Any bytes give the facts or an error.
#pragma once

#include "platform/MacTypes.h"

#include <string_view>

struct WavInfo {
    UInt16 format = 0;
    UInt16 channels = 0;
    UInt32 sampleRate = 0;
    UInt16 blockAlign = 0;
    UInt16 bitsPerSample = 0;
    // The sample bytes present (a cut file gives those it holds).
    UInt32 dataBytes = 0;

    UInt64 DurationMicroseconds() const;
};

// noErr, or invalidMovie for bytes that are no playable WAV.
OSErr ReadWavInfo(std::string_view bytes, WavInfo& info);
