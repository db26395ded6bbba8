// CPaneControler: the static functions through which the layout model and its threads
// reach the windows. Each consults the windows open at the moment of the call and does
// nothing, or gives its answer for no window, when the window it needs is closed.
#pragma once

#include "platform/MacTypes.h"

#include <vector>

class CLandscapeItem;

class CPaneControler {
public:
    CPaneControler() = delete;

    // Makes these functions the layout model's way to the windows (at start-up).
    static void RegisterWithModel();

    // Marks the open layout modified.
    static void ChangeDocument();
    // Flags the open management, train and switch panels for rebuilding at idle time.
    static void UpdateCManagementWindow();
    static void UpdateCMainWindowButton();
    static void UpdateCControlWindowButton();
    // Lets the open landscape panel show the item's controls; 0 when it is closed.
    static SInt32 UpdateCLandscapeControlButton(CLandscapeItem* item);
    // Whether the 3D view window is recording a movie.
    static bool IsRecordingMovie();
    // Idle time for the editor's sound while the editor and the 3D view window are open.
    static void IdleSound();
    // The editor's setting not to use the automatic train stop; false without the editor.
    static bool GetDontUseATS();
    // The run panel's speed slider value and maximum; with the panel closed, the train
    // speed of the stored preference block and 10.
    static void GetCMainWindowTrainSpeed(SInt32& speed, SInt32& maximum);
    // With a renderer, drops its ground display lists so that the ground is rebuilt.
    static void disposeCLandscapeItemDisplayList();
    // With the 3D view window open, drops the display lists of the track under the item
    // on every level and recomputes the tunnels.
    static void disposeCLandscapeItemTrackDisplayList(CLandscapeItem* item);
    // Recomputes the item's own depth list from a plane image and lets the ground be
    // rebuilt; the list argument stays as it is.
    static void planeImage2DepthList(CLandscapeItem* item, char const* data, SInt32 length,
                                     std::vector<std::vector<double>>& list);
    // The renderer's cross-section of a road or monorail line type at a cell size (no
    // renderer needed).
    static void GetTrackRoadSize(SInt32 lineType, double size, double& width, double& height,
                                 double& raise);
};
