// The angle arithmetic of the camera input threads: turns truncated toward zero and kept
// within one revolution by the remainder with the dividend's sign.
#pragma once

#include <cmath>

namespace camera_turns {

constexpr double kFullTurn = 360.0;
// A camera's vertical turn by the mouse stays strictly between these.
constexpr double kVerticalLimit = 90.0;

// The angle turned by step degrees, truncated and reduced.
inline double Turn(double angle, double step) {
    return std::fmod(std::trunc(angle + step), kFullTurn);
}

// The angle turned by a drag of the given pixels.
inline double DragTurn(double angle, int pixels) {
    return Turn(angle, 2.0 * (pixels / 10.0));
}

// As Turn, brought into 0 ... 360 when negative.
inline double TurnPositive(double angle, double step) {
    const double turned = Turn(angle, step);
    return turned < 0 ? turned + kFullTurn : turned;
}

} // namespace camera_turns
