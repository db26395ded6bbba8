// Golden images of whole frames: the frame read back is compared with a small PNG under
// tests/render/golden, channel by channel within a tolerance, outside masked rectangles
// (the overlay's text, whose OpenGL strings vary). VANTOREL_UPDATE_GOLDEN=1 rewrites the
// golden files; a failing comparison saves the frame and a difference image beside the
// test program and names them.
#pragma once

#include "tests/render/TestRenderer.h"

#include <string>
#include <vector>

struct MaskRect {
    int left, top, right, bottom; // pixels from the top-left corner, right and bottom excluded
};

// Empty when the frame matches the golden image (or was written); otherwise what differs.
std::string CompareWithGolden(const FrameContext& frame, const std::string& name,
                              const std::vector<MaskRect>& masks);
