// H.264 samples in the two forms the movie layer meets: the encoder's, each NAL unit after
// a start code, and a movie file's, each after its four-byte big-endian length.
#pragma once

#include "platform/MacTypes.h"

#include <vector>

// Turns a sample as a movie file stores it back into the encoder's form, in place (a length
// and a start code take the same four bytes): false when its lengths do not tile it.
bool LengthPrefixedToStartCodes(std::vector<UInt8>& sample);
