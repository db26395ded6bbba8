// What the 3D view's window tests share: the sample layout's view opened by the editor and
// ready to draw, frames read back once the view has settled, and their comparison.
#pragma once

#include "platform/MacTypes.h"
#include "tests/support/StIgnoreDriverAllocations.h"

#include <string>
#include <vector>

class C3DViewWindow;

namespace view_test {

// How long a wait for a state may take before the test fails.
constexpr int kPatienceMs = 120000;
// Two frames of the unchanged layout differ only in the frame rate line at the top.
constexpr int kRateLineRows = 32;

struct Frame {
    SInt32 width = 0;
    SInt32 height = 0;
    std::vector<UInt32> pixels; // 0x00RRGGBB, top row first
};

// Loads the sample layout into the editor window, opens the 3D view by the editor's
// command (the renderer warning answered) and waits until it is ready; null on failure.
C3DViewWindow* OpenSampleView();
// The same for the layout file at the path.
C3DViewWindow* OpenLayoutView(const std::string& path);
// The view's frame once two frames in a row agree (its textures are all uploaded).
bool SettledFrame(C3DViewWindow* view, Frame& frame);
bool SameBelowRateLine(const Frame& a, const Frame& b);

} // namespace view_test
