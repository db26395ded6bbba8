// The RIFF chunks of a WAV file, walked within the bytes present.
#include "platform/sound/WavFile.h"

#include "platform/Errors.h"
#include "platform/quicktime/QuickTimeErrors.h"

#include <algorithm>

namespace {

constexpr size_t kRiffHeader = 12;
constexpr size_t kChunkHeader = 8;
constexpr size_t kFormatBytes = 16;
constexpr UInt16 kFormatPcm = 1;
constexpr UInt16 kFormatFloat = 3;
constexpr UInt16 kFormatExtensible = 0xFFFE;
constexpr UInt64 kMicrosecondsPerSecond = 1000000;

UInt32 Little32(std::string_view bytes, size_t at) {
    return UInt32(UInt8(bytes[at])) | UInt32(UInt8(bytes[at + 1])) << 8 | UInt32(UInt8(bytes[at + 2])) << 16 |
           UInt32(UInt8(bytes[at + 3])) << 24;
}

UInt16 Little16(std::string_view bytes, size_t at) {
    return UInt16(UInt8(bytes[at]) | UInt8(bytes[at + 1]) << 8);
}

bool Playable(const WavInfo& info) {
    const bool knownFormat =
        info.format == kFormatPcm || info.format == kFormatFloat || info.format == kFormatExtensible;
    return knownFormat && info.channels > 0 && info.sampleRate > 0 && info.blockAlign > 0 && info.bitsPerSample > 0;
}

} // namespace

UInt64 WavInfo::DurationMicroseconds() const {
    const UInt64 frames = dataBytes / blockAlign;
    return frames * kMicrosecondsPerSecond / sampleRate;
}

OSErr ReadWavInfo(std::string_view bytes, WavInfo& info) {
    info = WavInfo{};
    if (bytes.size() < kRiffHeader || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return invalidMovie;
    bool haveFormat = false;
    for (size_t at = kRiffHeader; at + kChunkHeader <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const UInt64 size = Little32(bytes, at + 4);
        const size_t body = at + kChunkHeader;
        const size_t present = size_t(std::min<UInt64>(size, bytes.size() - body));
        if (id == "fmt ") {
            if (present < kFormatBytes) return invalidMovie;
            info.format = Little16(bytes, body);
            info.channels = Little16(bytes, body + 2);
            info.sampleRate = Little32(bytes, body + 4);
            info.blockAlign = Little16(bytes, body + 12);
            info.bitsPerSample = Little16(bytes, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || !Playable(info)) return invalidMovie;
            info.dataBytes = UInt32(present);
            return noErr;
        }
        // Chunks are padded to an even length.
        at = size_t(std::min<UInt64>(body + size + (size & 1), bytes.size()));
    }
    return invalidMovie;
}
