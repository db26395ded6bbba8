// The light panel's slider arithmetic.
#include "windows/LightSliders.h"

#include <algorithm>
#include <cmath>

namespace {

// The ends lie exactly 1 apart, so position minus kLowest is a fraction from 0 to 1.
constexpr double kLowest = -0.5;
constexpr double kHighest = 0.5;

} // namespace

SInt32 light_sliders::SliderValue(double position, SInt32 minimum, SInt32 maximum) {
    // NaN needs its own test: clamp would pass it through, and converting it to SInt32 is
    // undefined.
    const double p = std::isnan(position) ? 0.0 : std::clamp(position, kLowest, kHighest);
    const float range = float(double(maximum) - double(minimum));
    // The sum is cut toward zero, not rounded: 0.25 on 0 to 10 gives 7.5, so 7.
    return SInt32(std::trunc(double(range) * (p - kLowest) + minimum));
}

float light_sliders::Position(SInt32 value, SInt32 maximum) {
    if (maximum <= 0) return 0.0f;
    return 1.0f / float(maximum) * float(value) + float(kLowest);
}

double light_sliders::Brightness(SInt32 value, SInt32 maximum) {
    if (maximum <= 0) return 1.0;
    const double brightness = double(value) / double(maximum);
    // Only an exact 0 is raised: of 100 it gives 0.01.
    return brightness == 0.0 ? 1.0 / double(maximum) : brightness;
}
