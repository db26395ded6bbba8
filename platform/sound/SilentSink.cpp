// Silence, said once per run on standard error.
#include "platform/sound/SilentSink.h"

#include <cstdio>

void SilentSink::Play(const std::string&, float, bool) {
    static bool told = false;
    if (!told) std::fprintf(stderr, "vantorel: no audio output, sounds are not played\n");
    told = true;
}
