// The light panel's slider arithmetic: stored positions shown clamped, slider values back
// to positions, and a brightness never fully dark.
#include "windows/LightSliders.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Checks the conversions between light positions, centred on 0, and slider values, and the
// brightness read from a slider, including sliders without a range.
TEST(LightSliders, PositionsAndSliderValuesAgreeWithinTheRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double position;
        SInt32 value;
    } cases[] = {{0.0, 50}, {-0.5, 0}, {0.5, 100}, {0.25, 75}, {0.999, 100}, {-3.0, 0}, {nan, 50}, {inf, 100},
                 {-inf, 0}, {0.123, 62} /* truncated */};
    // A position shows as (position + 0.5) x 100, cut to a whole number and clamped: 0.123 gives
    // 62, 0.999 stops at 100, and a non-number shows the middle.
    for (const auto& c : cases) EXPECT_EQ(light_sliders::SliderValue(c.position, 0, 100), c.value) << c.position;
    for (SInt32 value : {0, 25, 50, 100})
        EXPECT_EQ(light_sliders::SliderValue(light_sliders::Position(value, 100), 0, 100), value);
    EXPECT_EQ(light_sliders::Position(0, 0), 0.0f) << "no range";
}

TEST(LightSliders, TheBrightnessIsNeverFullyDark) {
    // An empty slider gives 0.01 instead of 0; a slider without a range counts as full brightness.
    EXPECT_DOUBLE_EQ(light_sliders::Brightness(0, 100), 0.01);
    EXPECT_DOUBLE_EQ(light_sliders::Brightness(50, 100), 0.5);
    EXPECT_DOUBLE_EQ(light_sliders::Brightness(100, 100), 1.0);
    EXPECT_DOUBLE_EQ(light_sliders::Brightness(0, 0), 1.0) << "no range";
}

} // namespace
