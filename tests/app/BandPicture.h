// A cell picture for the picture tests: an opaque band over rows 16 to 23 from the given
// column to the right edge, transparent (and black) elsewhere, as PNG bytes.
#pragma once

#include "platform/MacTypes.h"

#include <string>

std::string BandPicture(SInt32 firstColumn = 0);
