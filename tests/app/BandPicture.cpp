// The band picture of the cell picture tests.
#include "tests/app/BandPicture.h"

#include "util/CPng.h"

#include <algorithm>
#include <iterator>
#include <vector>

// Starts from a 40 by 40 RGBA buffer of zeros, which leaves untouched pixels transparent, copies
// the band's colour into its rows and encodes the buffer as PNG; a firstColumn of 40 or more
// leaves no band.
std::string BandPicture(SInt32 firstColumn) {
    constexpr SInt32 kSide = 40;
    constexpr SInt32 kTop = 16;
    constexpr SInt32 kBottom = 24;
    constexpr unsigned char kBandRGBA[] = {0x80, 0x40, 0x20, 0xFF};
    std::vector<unsigned char> pixels(kSide * kSide * 4, 0);
    for (SInt32 y = kTop; y < kBottom; ++y) {
        for (SInt32 x = firstColumn; x < kSide; ++x) {
            std::copy(std::begin(kBandRGBA), std::end(kBandRGBA), &pixels[(y * kSide + x) * 4]);
        }
    }
    std::string png;
    CPng::WritePng(png, pixels.data(), kSide, kSide, 4);
    return png;
}
