// The layout editor's pixel constants: cells, track piece panes and the grid's colours.
#pragma once

#include "model/TrackCell.h"
#include "platform/MacTypes.h"
#include "platform/quickdraw/QDTypes.h"

namespace editor {

constexpr SInt32 kCellSize = TrackCell::kCellPixels; // pixels a cell side
constexpr SInt32 kPaneOverhang = 7;    // a track piece pane overhangs its cell on each side
constexpr SInt32 kPaneSize = kCellSize + 2 * kPaneOverhang;
constexpr SInt32 kLevelCount = 5;      // track levels 0 to 4
constexpr SInt32 kLayerCount = 6;      // and the landscape layer 5
constexpr SInt32 kMaxGridCells = 999;  // the largest grid side

constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kGridGrey{0x8000, 0x8000, 0x8000};
constexpr RGBColor kGridBlue{0, 0, 0xFFFF};
constexpr RGBColor kDarkGrey{0x4000, 0x4000, 0x4000};
// One shade step of the grid colour of levels 2 to 4.
constexpr UInt16 kGridShadeStep = 0x3333;
constexpr RGBColor kLandscapeColor{0x9B00, 0x6F00, 0x6200};
// The drag hilite colour is constant, so that the editor looks the same on every desktop.
constexpr RGBColor kDragHiliteColor{0x3333, 0x9999, 0xFFFF};

// A grid size that lies within 1 to 999 cells.
inline bool IsGridSize(SInt32 cells) {
    return cells >= 1 && cells <= kMaxGridCells;
}

} // namespace editor
