// Drawing focus of the editor's panes: they draw in the window's port coordinates, clipped
// to what the pane reveals.
#pragma once

class LPane;

namespace editor {

// Makes the window's port current with its origin at (0, 0), clipped to the pane's revealed
// rectangle; false when the pane has no window or reveals nothing.
bool FocusPort(LPane* pane);

} // namespace editor
