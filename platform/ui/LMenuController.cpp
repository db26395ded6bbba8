// Menus of controls.
#include "platform/ui/LMenuController.h"

// Keeps a control's menu items, numbered from 1, each with a text, an enabled flag and a mark.
// Changes end in MenuChanged, and questions about an item outside the list get an empty, false or
// zero answer. The current item's number is stored as given, without a range check.
void LMenuController::SetCurrentMenuItem(SInt16 item) {
    mCurrentItem = item;
    MenuChanged();
}

std::string LMenuController::GetMenuItemText(SInt16 item) const {
    return item >= 1 && item <= CountMenuItems() ? mItems[size_t(item - 1)].text : std::string();
}

void LMenuController::AppendMenuItem(const std::string& text) {
    mHasMenu = true;
    mItems.push_back(Item{text, true});
    MenuChanged();
}

void LMenuController::DeleteAllMenuItems() {
    mItems.clear();
    MenuChanged();
}

// A divider counts as disabled whatever its own flag says.
Boolean LMenuController::IsMenuItemEnabled(SInt16 item) const {
    if (item < 1 || item > CountMenuItems()) return false;
    const Item& entry = mItems[size_t(item - 1)];
    return entry.enabled && !IsMenuDividerText(entry.text);
}

void LMenuController::EnableMenuItem(SInt16 item, Boolean enable) {
    if (item < 1 || item > CountMenuItems()) return;
    mItems[size_t(item - 1)].enabled = enable;
    MenuChanged();
}

void LMenuController::SetItemMark(SInt16 item, UInt16 mark) {
    // An unchanged mark returns early too, so MenuChanged runs only for a real change.
    if (item < 1 || item > CountMenuItems() || mItems[size_t(item - 1)].mark == mark) return;
    mItems[size_t(item - 1)].mark = mark;
    MenuChanged();
}

UInt16 LMenuController::GetItemMark(SInt16 item) const {
    return item >= 1 && item <= CountMenuItems() ? mItems[size_t(item - 1)].mark : 0;
}

// Marks other than these two leave the text without a prefix.
std::string LMenuController::GetShownItemText(SInt16 item) const {
    constexpr UInt16 kCheck = 0x12;
    constexpr UInt16 kBullet = 0xA5;
    const UInt16 mark = GetItemMark(item);
    const std::string text = GetMenuItemText(item);
    if (mark == kCheck) return "\u2713 " + text;
    if (mark == kBullet) return "\u2022 " + text;
    return text;
}
