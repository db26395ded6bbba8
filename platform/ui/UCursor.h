// The pointer's shape, by cursor resource id: the arrow, or one of the framework's
// resize cursors 10001 to 10009 (corners, edges, move) shown in the desktop's shapes.
#pragma once

#include "platform/ui/UITypes.h"

// The cursors of a pane's hit zones.
enum : ResIDT {
    kCursorTopLeft = 10001,
    kCursorTopRight = 10002,
    kCursorBottomLeft = 10003,
    kCursorBottomRight = 10004,
    kCursorTop = 10005,
    kCursorLeft = 10006,
    kCursorBottom = 10007,
    kCursorRight = 10008,
    kCursorMove = 10009,
};
constexpr ResIDT kCursorArrow = 0;

class UCursor {
public:
    UCursor() = delete;
    // Shows the cursor of the id; an unknown id shows the arrow.
    static void SetCursorID(ResIDT cursorID);
    static void SetArrow();
    // The id shown now (the arrow: 0).
    static ResIDT GetCursorID();
};
