// The track cell's contextual menu and its hold-time conversions.
#include "app/CTrackItemPaneAttachment.h"

#include "app/CMainTrackView.h"
#include "app/CMainWindow.h"
#include "app/CTrackItemPane.h"
#include "model/CTrackControlItem.h"
#include "platform/ui/UContextMenu.h"
#include "util/Misc.h"

#include <array>

namespace {

// Builds the contextual menu of a track cell or of a bare grid position, and converts hold times
// to menu items and back. PopulateMenu lays down the fixed edit entries and, when a live item is
// found, adds submenus whose marks show that item's present state. FinalizeMenu then moves the
// selection to the clicked cell, and DispatchCommand saves undo and hands the chosen command to
// the main window. The item is looked up afresh in each of these steps, so one that has gone in
// between yields null instead of a stale pointer.
constexpr SInt16 kStringList = 1000;
constexpr UInt16 kCheckMark = 18;
constexpr CommandT kCopy = 13;
constexpr CommandT kPaste = 14;

// The parameter takes exactly four characters plus the terminating null, so a code of another
// length does not compile.
constexpr CommandT Code(const char (&code)[5]) {
    return FOUR_CHAR_CODE(code);
}

// The fixed part of the menu: a command and its text (cmd_Nothing: a divider).
struct MenuEntry {
    CommandT command;
    SInt32 text;
};
// The order here is the order in the menu; the texts are indices into string list 1000.
constexpr std::array<MenuEntry, 13> kEditEntries{{{cmd_Nothing, 0},
                                                  {Code("rot0"), 53},
                                                  {Code("rot1"), 54},
                                                  {Code("rot2"), 55},
                                                  {Code("rvsh"), 56},
                                                  {Code("rvsv"), 57},
                                                  {cmd_Nothing, 0},
                                                  {12, 61},
                                                  {kCopy, 62},
                                                  {kPaste, 63},
                                                  {15, 64},
                                                  {cmd_Nothing, 0},
                                                  {Code("rNmS"), 58}}};
constexpr SInt32 kStationText = 59;
constexpr SInt32 kStopperText = 60;
constexpr SInt32 kHeightText = 65;
constexpr SInt32 kStandText = 70;
constexpr CommandT kNoStand = Code("eTS0");
constexpr CommandT kSuspendedStand = Code("eTS3");

std::string Text(SInt32 index) {
    return Misc::LoadResorceCString(kStringList, index);
}

// A submenu of a resource whose item i carries command first + i - 1; marked is the
// 1-based item to check (0: none).
std::shared_ptr<ContextMenu> Submenu(ResIDT id, CommandT first, SInt32 marked) {
    std::shared_ptr<ContextMenu> menu = UContextMenu::LoadMenu(id);
    if (menu == nullptr) return nullptr;
    for (SInt16 number = 1; number <= menu->CountItems(); ++number) {
        ContextMenuItem& item = *menu->Item(number);
        if (item.IsDivider()) continue;
        item.command = first + CommandT(number - 1);
        item.mark = number == marked ? kCheckMark : 0;
    }
    return menu;
}

// Appends an item with a submenu (none when the resource is missing).
void AddWithSubmenu(MenuRef menu, CommandT command, SInt32 text, std::shared_ptr<ContextMenu> submenu) {
    const SInt16 number = menu->AddCommand(command, Text(text));
    menu->Item(number)->submenu = std::move(submenu);
}

// A hold time and its item in both menus; a stored 0 is the default hold of 2 seconds.
struct HoldItem {
    SInt32 seconds;
    SInt32 item;
};

constexpr SInt32 kDefaultItem = 3;
constexpr SInt32 kDefaultHoldSeconds = 2;
constexpr SInt32 kStopperZeroItem = 1;
// Item 3, the default, is left out because the conversions handle it themselves; item 2 has no
// hold time here.
constexpr std::array<HoldItem, 6> kHoldItems{{{-1, 1}, {5, 4}, {10, 5}, {20, 6}, {60, 7}, {-2, 8}}};

// Any time outside the table falls to item 3: 0 and 2 do, and so does an odd value such as 7.
SInt32 ItemOf(SInt32 seconds) {
    for (const HoldItem& hold : kHoldItems) {
        if (hold.seconds == seconds) return hold.item;
    }
    return kDefaultItem;
}

} // namespace

SInt32 CTrackItemPaneAttachment::convertStopTimeStation2MenuIndex(SInt32 seconds) {
    return ItemOf(seconds);
}

// Zero does not survive a round trip: 0 gives item 1, which converts back to -1.
SInt32 CTrackItemPaneAttachment::convertWaitTimeStopper2MenuIndex(SInt32 seconds) {
    // A buffer stop's stored 0 shows on the menu's first item, as -1 does.
    return seconds == 0 ? kStopperZeroItem : ItemOf(seconds);
}

// The default is tested first since the table lacks it. Stored 0 therefore comes back as 2 (0 to
// item 3 to 2), while an item without a hold time, such as 2, gives 0.
SInt32 CTrackItemPaneAttachment::convertMenuIndex2StopTimeStation(SInt32 item) {
    if (item == kDefaultItem) return kDefaultHoldSeconds;
    for (const HoldItem& hold : kHoldItems) {
        if (hold.item == item) return hold.seconds;
    }
    return 0;
}

SInt32 CTrackItemPaneAttachment::convertMenuIndex2WaitTimeStopper(SInt32 item) {
    return convertMenuIndex2StopTimeStation(item);
}

// --- The menu ------------------------------------------------------------------------------

CTrackItemPaneAttachment::CTrackItemPaneAttachment(CTrackItemPane* pane)
    : LCMAttachment(CMainWindow::GetCMainWindow(), kMenuID),
      mItem(CTrackItem::RefTrackCell(pane->GetCTrackItem())),
      mHasItem(true) {}

// mHasItem stays false here, which makes GetCTrackItem return null and steers the other methods to
// their empty-cell paths.
CTrackItemPaneAttachment::CTrackItemPaneAttachment(CMainTrackView* view)
    : LCMAttachment(nullptr, kMenuID), mView(view) {}

CTrackItem* CTrackItemPaneAttachment::GetCTrackItem() const {
    return mHasItem ? CTrackItem::FindTrackCell(mItem) : nullptr;
}

Boolean CTrackItemPaneAttachment::DoCMMClick(const EventRecord& event) {
    // Kept before the base class handles the click, because SelectClickedCell later works out the
    // grid position from it.
    mClick = event.where;
    return LCMAttachment::DoCMMClick(event);
}

void CTrackItemPaneAttachment::PopulateMenu(MenuRef menu) {
    for (const MenuEntry& entry : kEditEntries) {
        if (entry.command == cmd_Nothing) {
            menu->AddDivider();
        } else {
            menu->AddCommand(entry.command, Text(entry.text));
        }
    }
    CTrackItem* item = GetCTrackItem();
    // Without an item the menu ends after the fixed entries.
    if (item == nullptr) return;
    const CTrackControlItem* station = item->HasStation();
    const CTrackControlItem* stopper = item->HasControl(CTrackControlItem::kStopper);
    // A cell without a station still gets the submenu, with 0 passed so that no item is marked.
    AddWithSubmenu(menu, Code("tSSs"), kStationText,
                   Submenu(kStopTimeStationMenu, Code("tSS0"),
                           station != nullptr ? convertStopTimeStation2MenuIndex(station->GetControlTimeSeconds()) : 0));
    AddWithSubmenu(menu, Code("tSRv"), kStopperText,
                   Submenu(kWaitTimeStopperMenu, Code("tSR0"),
                           stopper != nullptr ? convertWaitTimeStopper2MenuIndex(stopper->GetControlTimeSeconds()) : 0));
    const bool lines = item->GetLineCount() > 0;
    if (lines && item->GetLevel() > 0) {
        menu->AddDivider();
        // The depth counts from 0 and menu items from 1, so depth 0 marks item 1.
        std::shared_ptr<ContextMenu> heights =
            Submenu(kLevelHeightMenu, Code("eTH0"), item->GetElevatedTrackDepth() + 1);
        if (heights != nullptr) {
            for (SInt16 number = 1; number <= heights->CountItems(); ++number) {
                Str255 text{};
                item->GetElevatedTrackHeightString(text, number - 1);
                // The text is a Pascal string: byte 0 holds the length and the characters start at
                // byte 1.
                heights->Item(number)->text.assign(reinterpret_cast<const char*>(text + 1), text[0]);
            }
        }
        AddWithSubmenu(menu, Code("eTH0"), kHeightText, std::move(heights));
    }
    const bool suspended = item->HasMonorailSuspendedTrack();
    // Suspended monorail track gets the stand menu on level 0 too, where the height menu is not
    // offered.
    if (lines && (item->GetLevel() > 0 || suspended)) {
        menu->AddDivider();
        std::shared_ptr<ContextMenu> stands =
            Submenu(kBridgeStandMenu, kNoStand, item->GetHasElevatedTrackBridgeStandEnum() + 1);
        if (stands != nullptr && suspended) {
            for (SInt16 number = 1; number <= stands->CountItems(); ++number) {
                ContextMenuItem& stand = *stands->Item(number);
                // This compares the codes Submenu has just assigned, so only items 1 and 4 stay
                // enabled under suspended track.
                stand.enabled = stand.command == kNoStand || stand.command == kSuspendedStand;
            }
        }
        AddWithSubmenu(menu, Code("eTBS"), kStandText, std::move(stands));
        // The last item is the stand entry just added, so nothing may be appended between these
        // two lines.
        if (item->HasElevatedTrackBridgeStand() != nullptr) menu->Item(menu->CountItems())->mark = kCheckMark;
    }
}

void CTrackItemPaneAttachment::SelectClickedCell() {
    if (mView == nullptr) return;
    SInt32 column = 0;
    SInt32 row = 0;
    mView->CellOfPortPoint(mClick, column, row);
    // Checked before the narrowing to SInt16 below, so a click outside the grid cannot wrap round
    // to a valid cell.
    if (column < 0 || row < 0 || column >= mView->GetColumns() || row >= mView->GetRows()) return;
    const TrackCell cell{SInt16(column), SInt16(row)};
    // An occupied cell leaves the selection as it is.
    if (CTrackItem::FindTrackCell(mView->GetLevel(), cell) != nullptr) return;
    CTrackItem::SetSelectTrack(mView->GetLevel(), cell, cell);
    CMainTrackView::UpdateSelectedTrackArea();
}

void CTrackItemPaneAttachment::FinalizeMenu(MenuRef menu) {
    CTrackItem* item = GetCTrackItem();
    if (item == nullptr) {
        // An empty grid position offers Paste alone, where the cell is selected already.
        menu->RemoveExtraDividers();
        SelectClickedCell();
        for (SInt16 number = 1; number <= menu->CountItems(); ++number) {
            ContextMenuItem& entry = *menu->Item(number);
            // Overrides the state of every entry, and this path returns without the base class's
            // FinalizeMenu.
            entry.enabled = entry.command == kPaste && CMainWindow::HasTrackScrap();
        }
        return;
    }
    // The window answers for this cell.
    CTrackItem::SetSelectTrack(item);
    LCMAttachment::FinalizeMenu(menu);
}

void CTrackItemPaneAttachment::DispatchCommand(UInt32 selectionType, CommandT command) {
    CMainWindow* window = CMainWindow::GetCMainWindow();
    if (selectionType == kCMMenuItemSelected && window != nullptr) {
        CTrackItem* item = GetCTrackItem();
        if (item != nullptr) {
            // Undo must be saved before the command changes the cell; copying leaves the track as
            // it is and needs none.
            if (command != kCopy) window->SaveUndo(item->GetTrackCell(), item->GetTrackCell(), true);
            CTrackItem::SetSelectTrack(item);
        }
        window->ProcessCommand(command, item);
        // The command may have removed or replaced the item, so the earlier pointer must not be
        // used here; the lookup gives null if it is gone.
        if (CTrackItem* still = GetCTrackItem()) still->Refresh();
    }
}
