// The description of a pane made by code rather than from a window layout: its id, size,
// place in its super view and states, and for a view its image and scrolling.
#pragma once

#include "platform/ui/LPane.h"

struct SPaneInfo {
    PaneIDT paneID = 0;
    SInt16 width = 0;
    SInt16 height = 0;
    Boolean visible = true;
    Boolean enabled = true;
    SBooleanRect bindings;
    SInt32 left = 0;
    SInt32 top = 0;
    SInt32 userCon = 0;
    LView* superView = nullptr;
};

struct SViewInfo {
    SDimension32 imageSize;
    SPoint32 scrollPos;
    SPoint32 scrollUnit{1, 1};
};

// Gives a new pane the description: id, frame, bindings, user constant, states, and puts
// it inside the super view when there is one.
void ApplyPaneInfo(LPane& pane, const SPaneInfo& info);
// The same for a view, then its image size, scroll unit and scroll position.
void ApplyViewInfo(LView& view, const SPaneInfo& info, const SViewInfo& viewInfo);
