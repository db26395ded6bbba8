// The DXF colour index palette: 0 to 9 named colours, 10 to 249 twenty-four hues in steps
// of 15 degrees, each in five shades of a full and a pale tone, and 250 to 255 a grey ramp.
#include "items3d/import/CDXF.h"

#include <array>
#include <cmath>

namespace {

struct Rgb8 {
    int red, green, blue;
};

constexpr int kColorCount = 256;
constexpr int kFirstHueEntry = 10;
constexpr int kFirstGreyEntry = 250;
constexpr int kEntriesPerHue = 10;
constexpr int kHuesPerSector = 4; // hues in 15-degree steps, sectors of 60 degrees
constexpr int kShadeValues[] = {255, 189, 129, 104, 79};
constexpr double kPaleThird = 3.0;
constexpr int kFull = 255;
constexpr int kByteToWord = 256;

constexpr Rgb8 kNamed[kFirstHueEntry] = {{0, 0, 0},       {255, 0, 0},   {255, 255, 0},
                                         {0, 255, 0},     {0, 255, 255}, {0, 0, 255},
                                         {255, 0, 255},   {255, 255, 255}, {65, 65, 65},
                                         {128, 128, 128}};
constexpr int kGreys[kColorCount - kFirstGreyEntry] = {51, 80, 105, 130, 190, 255};

// The hue's red, green and blue as fractions of the full value (HSV with full saturation).
void HueFractions(int hue, double out[3]) {
    const int sector = hue / kHuesPerSector;
    const double rising = double(hue % kHuesPerSector) / kHuesPerSector;
    const double falling = 1.0 - rising;
    const double table[6][3] = {{1, rising, 0}, {falling, 1, 0}, {0, 1, rising},
                                {0, falling, 1}, {rising, 0, 1}, {1, 0, falling}};
    for (int i = 0; i < 3; ++i)
        out[i] = table[sector][i];
}

std::array<Rgb8, kColorCount> MakeTable() {
    std::array<Rgb8, kColorCount> table{};
    for (int i = 0; i < kFirstHueEntry; ++i)
        table[i] = kNamed[i];
    for (int entry = kFirstHueEntry; entry < kFirstGreyEntry; ++entry) {
        const int hue = (entry - kFirstHueEntry) / kEntriesPerHue;
        const int shade = (entry % kEntriesPerHue) / 2;
        const bool pale = entry % 2 != 0;
        double fraction[3];
        HueFractions(hue, fraction);
        int channel[3];
        for (int i = 0; i < 3; ++i) {
            const double value = kShadeValues[shade];
            channel[i] = pale ? int(std::lround(value * (2.0 + fraction[i]) / kPaleThird))
                              : int(value * fraction[i]);
        }
        table[entry] = {channel[0], channel[1], channel[2]};
    }
    for (int i = kFirstGreyEntry; i < kColorCount; ++i) {
        const int grey = kGreys[i - kFirstGreyEntry];
        table[i] = {grey, grey, grey};
    }
    return table;
}

UInt16 Word(int value) {
    return static_cast<UInt16>(value * kByteToWord + kFull);
}

} // namespace

void CDXF::DXFColorNumber(SInt32 index, RGBColor& color) {
    static const std::array<Rgb8, kColorCount> table = MakeTable();
    constexpr SInt32 kWhiteEntry = 7;
    const Rgb8& entry =
        table[static_cast<UInt32>(index) < UInt32(kColorCount) ? index : kWhiteEntry];
    color.red = Word(entry.red);
    color.green = Word(entry.green);
    color.blue = Word(entry.blue);
}
