// Drags started by the layout editor's panes and by palette items: CMainItemDDTask outlines
// the dragged pane and, once the drag has left the editor window, scrolls the current grid
// toward the pointer; CTrackItemDDTask drags a track cell. A track item travels in a drag
// as a 32-bit id that names it only while it lives ('TrkP' a placed cell, 'TkTP' a
// palette entry).
#pragma once

#include "platform/ui/LDragTask.h"

class CTrackItem;
class LPane;
class LView;

class CMainItemDDTask : public LDragTask {
public:
    static constexpr FlavorType kTrackItemFlavor = FOUR_CHAR_CODE("TrkP");
    static constexpr FlavorType kTrackTypeFlavor = FOUR_CHAR_CODE("TkTP");

    CMainItemDDTask(const EventRecord& mouseDown, LPane* pane);

    OSErr DoDrag() override;
    LPane* GetDraggedPane() const { return mPane; }

    // Registers the track flavors' ids with the drag manager (at start-up).
    static void RegisterTrackFlavors();
    // Adds the item to drag item 1 under the flavor.
    static void AddTrackItemFlavor(DragReference drag, FlavorType type, CTrackItem* item);
    // The live track item that the item's flavor names, or null (no such flavor, a short
    // one, or an item that went away).
    static CTrackItem* GetTrackItemFlavor(DragReference drag, ItemReference item, FlavorType type);

protected:
    void MakeDragRegion(DragReference drag, RgnHandle region) override;
    // The outline of the drag in the pane's local coordinates: its frame.
    virtual void GetDragFrame(Rect& frame);
    // Scrolls the editor's current grid, not this task's view.
    Boolean AutoScrollToward(Point globalPoint) override;

private:
    LPane* mPane;
};

// The drag of a track piece pane: its cell's item, outlined by the cell.
class CTrackItemDDTask : public CMainItemDDTask {
public:
    using CMainItemDDTask::CMainItemDDTask;

protected:
    void AddFlavors(DragReference drag) override;
    void GetDragFrame(Rect& frame) override;
};

// What the drag tasks ask of the layout editor above them; the editor registers its hook,
// until then no pane shows track and nothing scrolls.
class CMainItemDDTaskHook {
public:
    CMainItemDDTaskHook() = default;
    virtual ~CMainItemDDTaskHook() = default;
    CMainItemDDTaskHook(const CMainItemDDTaskHook&) = delete;
    CMainItemDDTaskHook& operator=(const CMainItemDDTaskHook&) = delete;

    // The live track item a pane shows (a track piece pane), or null.
    virtual CTrackItem* GetPaneTrackItem(LPane*) { return nullptr; }
    // The grid view of the current layer, which scrolls toward a drag outside the editor.
    virtual LView* GetAutoScrollView() { return nullptr; }
    // One step of that scrolling toward a global point; whether the grid moved.
    virtual bool AutoScrollToward(Point /*globalPoint*/) { return false; }

    static CMainItemDDTaskHook& Get();
    // Null goes back to no editor; the hook must outlive its registration.
    static void Register(CMainItemDDTaskHook* hook);
};
