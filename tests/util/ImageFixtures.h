// Image fixtures made by other programs (tests/util/fixtures, see tools/) and the pixels
// of offscreen images, for comparing what we read with what those programs wrote.
#pragma once

#include "platform/quickdraw/QDTypes.h"

#include <string>
#include <vector>

// The bytes of tests/util/fixtures/<relativePath>; empty when it cannot be read.
std::string FixtureBytes(const std::string& relativePath);
// The 0x00RRGGBB words of an ASCII PPM fixture (P3, maxval 255), rows from the top.
std::vector<UInt32> PpmWords(const std::string& relativePath, SInt32& width, SInt32& height);
// The 0x00RRGGBB words of a 32-bit image, rows from the top.
std::vector<UInt32> ImageWords(GWorldPtr image);
