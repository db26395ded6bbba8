// Misc: the keyboard script and ranged random numbers.
#include "util/Misc.h"

#include "platform/process/KeyScript.h"

#include <cmath>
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
    const float value = low + (high - low) * static_cast<float>(NextRandom()) * kRandomScale;
    // The largest draws round up to high in single precision: they take the nearest value
    // short of it, so that high itself never comes.
    return value == high && high != low ? std::nextafter(high, low) : value;
}

void Misc::SetRandomSource(RandomSource random) {
    sRandom = random;
}

int Misc::NextRandom() {
    return sRandom != nullptr ? sRandom() : std::rand();
}
