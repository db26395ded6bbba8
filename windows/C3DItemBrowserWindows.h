// The three item browsers: rail items ('3dRW'), vehicles ('3dTW') and structures ('3dSW').
// Each registers under its kind while it lives, keeps its bounds, and the first time
// stands beside the window it belongs with.
#pragma once

#include "windows/C3DItemWindow.h"

// What one browser kind needs: its layout (also the id its bounds are stored under) and
// where it goes the first time.
struct ItemBrowserPlacement {
    UInt32 kind;
    ResIDT layoutID;
    // The browser it stands beside; 0 for the layout editor window.
    UInt32 besideKind;
    // Right of that window (top aligned), or below it (left aligned).
    bool below;
};

// A browser of one kind.
class C3DItemBrowserWindow : public C3DItemWindow {
public:
    ~C3DItemBrowserWindow() override;
    void FinishCreateSelf() override;

    // The placement of a kind, or null.
    static const ItemBrowserPlacement* FindPlacement(UInt32 kind);
    // Where a browser of the kind goes the first time, given its bounds now; its bounds
    // unchanged when the window it stands beside is not open.
    static Rect FirstBounds(UInt32 kind, const Rect& bounds);

protected:
    C3DItemBrowserWindow(LStream* stream, UInt32 kind);
};

class C3DItemRailWindow : public C3DItemBrowserWindow {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("3dRW");
    explicit C3DItemRailWindow(LStream* stream) : C3DItemBrowserWindow(stream, class_ID) {}
};

class C3DItemTrainWindow : public C3DItemBrowserWindow {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("3dTW");
    explicit C3DItemTrainWindow(LStream* stream) : C3DItemBrowserWindow(stream, class_ID) {}
};

class C3DItemStructureWindow : public C3DItemBrowserWindow {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("3dSW");
    explicit C3DItemStructureWindow(LStream* stream) : C3DItemBrowserWindow(stream, class_ID) {}
};
