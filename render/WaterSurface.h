// WaterSurface: the 20 x 20 vertex grid of the translucent water over the layout, in the
// water's local axes (x along world x, y along world -z, z up), with its triangle indices
// and texture coordinates, and the animation state of its 14 texture frames.
#pragma once

#include "platform/MacTypes.h"

#include <array>

struct WaterSurface {
    static constexpr int kSide = 20;
    static constexpr int kVertices = kSide * kSide;
    static constexpr int kIndices = (kSide - 1) * (kSide - 1) * 6;
    static constexpr int kFrames = 14;

    std::array<float, kVertices * 3> vertices{};
    std::array<UInt32, kIndices> indices{};
    std::array<float, kVertices * 2> texCoords{};
    float eye[3] = {};
    SInt32 frame = 0;
    // When the animation last stepped, in seconds; 0 before the first step.
    double lastStep = 0.0;

    float& Height(int row, int column) { return vertices[std::size_t(kSide * row + column) * 3 + 2]; }
};
