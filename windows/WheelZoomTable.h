// The windows that zoom with a vertical mouse wheel: one row per window, added beside the
// window it names. While a row's window is open, each wheel step over it changes its zoom
// by minus the step and lets the window show the new zoom.
#pragma once

#include <vector>

class LWindow;

struct WheelZoomRow {
    LWindow* (*window)();         // the window while it can zoom, or null
    void (*addZoom)(double delta);
    void (*updateZoom)();
};

const std::vector<WheelZoomRow>& WheelZoomRows();
