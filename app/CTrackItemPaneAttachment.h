// CTrackItemPaneAttachment: the contextual menu of a track cell (on its pane) or of an
// empty grid position (on the grid view): turn, mirror, the clipboard, renumbering, the
// stop and wait times, and on raised cells the height and the bridge stand. The editor
// window carries the commands out on the cell. Its conversions between a control's hold
// time in seconds and the item numbers (1-based) of the station stop-time and buffer-stop
// wait-time menus serve the editor's time commands too.
#pragma once

#include "model/CTrackItem.h"
#include "platform/LiveRegistry.h"
#include "platform/ui/LCMAttachment.h"

class CMainTrackView;
class CTrackItemPane;

class CTrackItemPaneAttachment : public LCMAttachment {
public:
    static constexpr ResIDT kMenuID = 12346;
    static constexpr ResIDT kLevelHeightMenu = 134;
    static constexpr ResIDT kBridgeStandMenu = 150;
    static constexpr ResIDT kStopTimeStationMenu = 155;
    static constexpr ResIDT kWaitTimeStopperMenu = 156;

    // The menu of a cell's pane, or of a grid view.
    explicit CTrackItemPaneAttachment(CTrackItemPane* pane);
    explicit CTrackItemPaneAttachment(CMainTrackView* view);

    static SInt32 convertStopTimeStation2MenuIndex(SInt32 seconds);
    static SInt32 convertMenuIndex2StopTimeStation(SInt32 item);
    static SInt32 convertWaitTimeStopper2MenuIndex(SInt32 seconds);
    static SInt32 convertMenuIndex2WaitTimeStopper(SInt32 item);

    // The cell's item while it lives; null on a grid view.
    CTrackItem* GetCTrackItem() const;

    Boolean DoCMMClick(const EventRecord& event) override;

protected:
    void PopulateMenu(MenuRef menu) override;
    void FinalizeMenu(MenuRef menu) override;
    void DispatchCommand(UInt32 selectionType, CommandT command) override;

private:
    // The grid position of the click: selected alone when empty, before the menu shows.
    void SelectClickedCell();

    LiveRef<CTrackItem> mItem;
    bool mHasItem = false;
    CMainTrackView* mView = nullptr;
    Point mClick{};
};
