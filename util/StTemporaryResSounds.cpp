// The application's temporary sound files.
#include "util/StTemporaryResSounds.h"

#include "util/CQuickTimeSound.h"

namespace {
constexpr ResType kWave = FOUR_CHAR_CODE("wave");
}

StTemporaryResSounds::StTemporaryResSounds() {
    for (SInt16 id = kFirstSound; id <= kLastSound; ++id) {
        FSSpec file;
        CQuickTimeSound::CreateTemporaryResSound(kWave, id, file);
    }
}

StTemporaryResSounds::~StTemporaryResSounds() {
    for (SInt16 id = kFirstSound; id <= kLastSound; ++id) CQuickTimeSound::DeleteTemporaryResSound(kWave, id);
}
