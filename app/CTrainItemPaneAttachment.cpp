// The vehicle icon's contextual menu.
#include "app/CTrainItemPaneAttachment.h"

#include "app/CTrainItemPane.h"
#include "platform/ui/LCommander.h"
#include "util/Misc.h"

#include <array>

namespace {

constexpr SInt16 kStringList = 1000;
constexpr UInt16 kCheckMark = 18;

struct MenuEntry {
    CommandT command; // cmd_Nothing: a divider
    SInt32 text;
};

constexpr std::array<MenuEntry, 11> kTrainMenu{{{cmd_Nothing, 0},
                                                {FOUR_CHAR_CODE("delT"), 45},
                                                {FOUR_CHAR_CODE("deAT"), 47},
                                                {cmd_Nothing, 0},
                                                {FOUR_CHAR_CODE("revT"), 48},
                                                {FOUR_CHAR_CODE("revA"), 49},
                                                {cmd_Nothing, 0},
                                                {FOUR_CHAR_CODE("cutB"), 50},
                                                {FOUR_CHAR_CODE("cutE"), 51},
                                                {cmd_Nothing, 0},
                                                {FOUR_CHAR_CODE("camT"), 52}}};
constexpr std::array<MenuEntry, 3> kAutomobileMenu{
    {{cmd_Nothing, 0}, {FOUR_CHAR_CODE("delT"), 46}, {FOUR_CHAR_CODE("revA"), 49}}};

// Items of the finished train menu (dividers counted).
constexpr SInt16 kReverseItem = 4;
// Each of these numbers equals the entry's index in kTrainMenu: revT is at 4, cutB at 7, cutE at 8
// and camT at 10. Adding, removing or moving an entry there means changing them too, or
// FinalizeMenu enables and marks the wrong items.
constexpr SInt16 kCutBeginItem = 7;
constexpr SInt16 kCutEndItem = 8;
constexpr SInt16 kCameraItem = 10;

// The array size is a template parameter so that both tables, of 11 and 3 entries, go through the
// same loop. The text of a divider entry is not read.
template <size_t N> void Append(MenuRef menu, const std::array<MenuEntry, N>& entries) {
    for (const MenuEntry& entry : entries) {
        if (entry.command == cmd_Nothing) {
            menu->AddDivider();
        } else {
            menu->AddCommand(entry.command, Misc::LoadResorceCString(kStringList, entry.text));
        }
    }
}

} // namespace

// The attachment keeps the vehicle's id instead of its pointer, so a vehicle removed later is
// looked up and not dereferenced. The pane must not be null; a pane without a vehicle gives the id
// 0.
CTrainItemPaneAttachment::CTrainItemPaneAttachment(CTrainItemPane* pane, LCommander* target)
    : LCMAttachment(target), mVehicle(pane->GetCTrainItem() != nullptr ? pane->GetCTrainItem()->GetId() : 0) {}

CTrainItem* CTrainItemPaneAttachment::GetCTrainItem() const {
    return CTrainItem::FindCTrainItem(mVehicle);
}

// A vehicle that cannot be found gets the train menu; FinalizeMenu then leaves its items as they
// were made.
void CTrainItemPaneAttachment::PopulateMenu(MenuRef menu) {
    CTrainItem* vehicle = GetCTrainItem();
    if (vehicle != nullptr && vehicle->IsAutomobile()) {
        PopulateMenuAutomobile(menu);
    } else {
        PopulateMenuTrain(menu);
    }
}

void CTrainItemPaneAttachment::PopulateMenuTrain(MenuRef menu) {
    Append(menu, kTrainMenu);
}

void CTrainItemPaneAttachment::PopulateMenuAutomobile(MenuRef menu) {
    Append(menu, kAutomobileMenu);
}

void CTrainItemPaneAttachment::FinalizeMenu(MenuRef menu) {
    // The vehicle commands are answered here, from the vehicle, not by the window.
    menu->RemoveExtraDividers();
    // The item numbers fit the train menu only, so an automobile's shorter menu must not reach the
    // lines below.
    CTrainItem* vehicle = GetCTrainItem();
    if (vehicle == nullptr || vehicle->IsAutomobile()) return;
    if (ContextMenuItem* reverse = menu->Item(kReverseItem)) {
        // Only a locomotive can be reversed from here, and the check mark depends on that: another
        // vehicle whose reverse flag is set shows a disabled item with no mark.
        reverse->enabled = vehicle->IsLocomotive();
        if (reverse->enabled && vehicle->IsReverse()) reverse->mark = kCheckMark;
    }
    // Uncoupling needs a neighbour, so each end's item is enabled only while a vehicle is joined
    // there.
    if (ContextMenuItem* cutBegin = menu->Item(kCutBeginItem)) cutBegin->enabled = vehicle->GetJoinBeginTrain() != nullptr;
    if (ContextMenuItem* cutEnd = menu->Item(kCutEndItem)) cutEnd->enabled = vehicle->GetJoinEndTrain() != nullptr;
    if (ContextMenuItem* camera = menu->Item(kCameraItem); camera != nullptr && vehicle->IsCameraTrain())
        camera->mark = kCheckMark;
}

// The vehicle is looked up again by id, since it may have gone while the menu was open. A
// dismissed menu, a missing target or a missing vehicle ends the call with no command sent.
void CTrainItemPaneAttachment::DispatchCommand(UInt32 selectionType, CommandT command) {
    CTrainItem* vehicle = GetCTrainItem();
    LCommander* target = GetCommandTarget();
    if (selectionType != kCMMenuItemSelected || target == nullptr || vehicle == nullptr) return;
    target->ObeyCommand(command, vehicle);
    // The command may have queued the vehicle's removal; it still lives until idle time.
    if (CTrainItem* still = GetCTrainItem()) still->Refresh();
}
