// CTrackItemPane: the pane of one occupied track cell in the grid view of its level. It
// draws the cell (selection frame, picture, height label, switches, signals) and, on a
// level that is not current, the cell faded; it selects its cell and toggles switches when
// clicked; a cell pressed and moved is dragged, and track dropped on the cell is laid,
// merged or moved into it. The layout model makes and deletes panes through its pane hook.
#pragma once

#include "model/CTrackControlItem.h"
#include "platform/LiveRegistry.h"
#include "platform/quickdraw/QDTypes.h"
#include "platform/ui/LDragAndDrop.h"
#include "platform/ui/LPane.h"

#include <memory>
#include <string>

class CellPicture;
class CTrackControlItem;
class CTrackItem;
class LView;

class CTrackItemPane : public LPane, public LDragAndDrop {
public:
    explicit CTrackItemPane(CTrackItem* item);
    ~CTrackItemPane() override;

    // Makes the model's panes through this class (at start-up).
    static void RegisterWithModel();

    // The item's pane on the view, made when it has none; null for a null item or view.
    static CTrackItemPane* CreateCTrackItemPane(CTrackItem* item, LView* view);
    static CTrackItemPane* CreateCTrackItemPane(CTrackItem* item, SInt32 level);
    // The item at the cell of the level, made when missing, with a pane when the cell lies
    // on the grid; null without the level's grid view.
    static CTrackItem* CreateCTrackItemWithPane(SInt32 level, SInt32 column, SInt32 row);
    static void UnhiliteTrackArea(SInt32 level, const Rect& cells);
    static void DrawControl(CTrackControlItem* control, const Rect& cell);
    static void ClickControl(const SMouseDownEvent& event, CTrackControlItem* control, const Rect& cell);

    // Bridge stands (CTrackItemPaneBridgeStand.cpp): the icon of a stand type (310 to 316)
    // turned to the angle in degrees, centred on the point of the current port; nothing
    // while no pane lives. The direction (0 to 7, 45 degrees apart) an angle takes.
    static void drawBridgeStandIcon(CTrackControlItem::eControlType type, SInt32 angle, Point centre);
    static SInt32 BridgeStandDirection(SInt32 angle);

    // The item while it is live, else null.
    CTrackItem* GetCTrackItem();
    // Lets go of the decoded picture and faded cell, so they are found again from the cell.
    void ClearIconImage();

    Boolean IsHitBy(SInt32 hPort, SInt32 vPort) const override;
    void ClickSelf(const SMouseDownEvent& event) override;
    void DrawSelf() override;

    // --- Drags and drops (CTrackItemPaneDrops.cpp) ------------------------------------------
    // Makes the drags of the editor's panes (at start-up).
    static void RegisterDrags();
    // Whether track may come onto a cell of the level: ballast road stays on the ground.
    static bool MayLayOn(const CTrackItem* track, SInt32 level);
    // Whether Option (copy) is held in the drag now or was at its press.
    static bool CheckForOptionKey(DragReference drag);
    // Merges dropped track into a cell: a whole copy where a structure is involved, else its
    // rails appended; false (nothing changed) when they cannot be combined.
    static bool MergeTrack(CTrackItem* target, CTrackItem* dropped);
    // The message of a refused merge.
    static std::string MergeRefusedText();
    // Drags the cell's track (the press moved); the release selects it.
    void TrackPress(const SMouseDownEvent& event);
    // Redraws the window inside the pane's frame.
    void UnhiliteDropArea();
    // Only the cell itself takes drops, not the overhang.
    Boolean PointInDropArea(Point portPoint) override;
    Boolean ItemIsAcceptable(DragReference drag, ItemReference item) override;
    void ReceiveDragItem(DragReference drag, DragAttributes attributes, ItemReference item, Rect& bounds) override;
    void HiliteDropArea(DragReference drag) override;
    void UnhiliteDropArea(DragReference drag) override;

private:
    // A palette piece dropped on this cell: laid, or merged with Option.
    void ReceiveTrackType(CTrackItem* item, CTrackItem* type, bool copy, std::string& error);
    // A vehicle type or a placed vehicle dropped on the cell: whether the cell takes it, and
    // the vehicle made or moved there.
    static bool MayTakeVehicle(CTrackItem* item, DragReference drag, ItemReference dragItem);
    void ReceiveVehicle(CTrackItem* item, DragReference drag, ItemReference dragItem);

    // The cell's rectangle in local coordinates.
    Rect CellRect() const;
    // Draws the cell on the current level: the selection frame, the picture, the height
    // label and the controls.
    void DrawTrack(CTrackItem* item, const Rect& cell);
    void DrawHiliteFrame(const Rect& cell);
    // The cell's picture over white, through the fade, and the controls.
    void DrawFaded(CTrackItem* item, const Rect& cell);
    // The item's decoded picture, found once and kept until ClearIconImage.
    CellPicture& Picture(CTrackItem* item);
    // The cell's bridge stand, under its track, on the current layer only.
    void DrawTrackBridgeStand(const Rect& cell);
    // The stand icons live while any pane does.
    static void RetainBridgeStandIcons();
    static void ReleaseBridgeStandIcons();

    // Kept with its serial: a pane the model does not delete may outlive its item, and a
    // later item made at that address is not its item.
    LiveRef<CTrackItem> mItem;
    // The item holds this pane as its own (only this class sets an item's pane).
    bool mRegistered = false;
    std::shared_ptr<CellPicture> mPicture;
};
