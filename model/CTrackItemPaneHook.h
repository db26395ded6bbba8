// CTrackItemPaneHook: how the layout model reaches the 2D panes of its track cells in the
// editor window above it. The editor registers its hook; until then no pane exists and
// every call does nothing.
#pragma once

#include "platform/MacTypes.h"

class CTrackItem;
class CTrackItemPane;

class CTrackItemPaneHook {
public:
    CTrackItemPaneHook() = default;
    virtual ~CTrackItemPaneHook() = default;
    CTrackItemPaneHook(const CTrackItemPaneHook&) = delete;
    CTrackItemPaneHook& operator=(const CTrackItemPaneHook&) = delete;

    // Creates the cell's pane on the grid view of its level (an item that has a pane keeps
    // it); null without a view.
    virtual CTrackItemPane* CreateCTrackItemPane(CTrackItem*, SInt32 /*level*/) {
        return nullptr;
    }
    // Asks the pane to redraw.
    virtual void Refresh(CTrackItemPane*) {}
    // Takes the pane out of its view, redraws the view and deletes the pane.
    virtual void DisposePane(CTrackItemPane*) {}
    // Drops the pane's cached icon, so that it is rebuilt from its cell.
    virtual void ClearIconImage(CTrackItemPane*) {}
    // Removes the selection hilite of a rectangle of cells on the level's grid view.
    virtual void UnhiliteTrackArea(SInt32 /*level*/, Rect const& /*cells*/) {}

    // The registered hook, or the one of no panes.
    static CTrackItemPaneHook& Get();
    // Registers the editor's hook; null goes back to no panes. The hook must outlive its
    // registration.
    static void Register(CTrackItemPaneHook* hook);
};
