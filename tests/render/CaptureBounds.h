// The box around captured vertices, for tests that check where a builder draws.
#pragma once

#include "tests/support/GLFeedbackCapture.h"

#include <algorithm>
#include <vector>

struct Bounds {
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9, z0 = 1e9, z1 = -1e9;
};

inline Bounds Of(const std::vector<GLFeedbackCapture::Vertex>& v) {
    Bounds b;
    for (const auto& p : v) {
        b.x0 = std::min(b.x0, p.x), b.x1 = std::max(b.x1, p.x);
        b.y0 = std::min(b.y0, p.y), b.y1 = std::max(b.y1, p.y);
        b.z0 = std::min(b.z0, p.z), b.z1 = std::max(b.z1, p.z);
    }
    return b;
}

inline Bounds Of(const std::vector<GLFeedbackCapture::Primitive>& drawn) {
    return Of(GLFeedbackCapture::AllVertices(drawn));
}
