// Misc: the keyboard script and ranged random numbers.
#include "util/Misc.h"

#include "platform/process/KeyScript.h"

#include <cstdlib>

namespace {
// rand() values run from 0 to 2^31 - 1.
constexpr float kRandomScale = 1.0f / 2147483648.0f;

Misc::RandomSource sRandom = nullptr;
} // namespace

SInt32 Misc::GetKeyScript() {
    return GetScriptManagerVariable(smKeyScript);
}

SInt32 Misc::SetKeyScript(SInt32 script) {
    const SInt32 start = GetKeyScript();
    SInt32 current = start;
    while (current != script) {
        KeyScript(smKeyNextScript);
        current = GetKeyScript();
        if (current == start) break;
    }
    return current;
}

float Misc::RangedRandom(float low, float high) {
    return low + (high - low) * static_cast<float>(NextRandom()) * kRandomScale;
}

void Misc::SetRandomSource(RandomSource random) {
    sRandom = random;
}

int Misc::NextRandom() {
    return sRandom != nullptr ? sRandom() : std::rand();
}
