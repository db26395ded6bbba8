// The processor's vector extensions, asked of it once.
#include "platform/quickdraw/VectorExtensions.h"

namespace {

bool sAllowed = true;

} // namespace

bool MayUseSsse3() {
#if defined(__x86_64__)
    static const bool has = __builtin_cpu_supports("ssse3");
    return sAllowed && has;
#else
    return false;
#endif
}

bool MayUseAvx2() {
#if defined(__x86_64__)
    static const bool has = __builtin_cpu_supports("avx2");
    return sAllowed && has;
#else
    return false;
#endif
}

void AllowVectorExtensions(bool allowed) {
    sAllowed = allowed;
}
