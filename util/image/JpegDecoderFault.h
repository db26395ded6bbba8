// The faults thrown inside the own JPEG decoder, turned into result codes at its entry
// points.
#pragma once

#include "platform/MacTypes.h"

struct JpegDecoderFault {
    enum Kind { kMemory, kIndex, kBuffer, kDataFormat, kNotSupported };
    Kind kind;
    const char* message;
};

[[noreturn]] inline void ThrowJpegFault(JpegDecoderFault::Kind kind, const char* message) {
    throw JpegDecoderFault{kind, message};
}
