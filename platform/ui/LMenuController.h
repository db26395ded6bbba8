// A control with a pop-up menu whose current item (1-based) is its choice: bevel buttons
// with a menu and pop-up buttons. Item texts are shown exactly as given (no mnemonic is
// read from them), except that an item whose text is "-" is a divider: it keeps its
// number but is never shown as a choice and cannot be chosen.
#pragma once

#include "platform/ui/UITypes.h"

#include <string>
#include <vector>

class LMenuController {
public:
    virtual ~LMenuController() = default;

    Boolean HasMenu() const { return mHasMenu; }
    SInt16 CountMenuItems() const { return SInt16(mItems.size()); }
    SInt16 GetCurrentMenuItem() const { return mCurrentItem; }
    // Makes the item current (any number; the framework keeps it as given).
    virtual void SetCurrentMenuItem(SInt16 item);
    // The item's text; empty outside 1 to the count.
    std::string GetMenuItemText(SInt16 item) const;
    void AppendMenuItem(const std::string& text);
    void DeleteAllMenuItems();
    // False for a divider.
    Boolean IsMenuItemEnabled(SInt16 item) const;
    void EnableMenuItem(SInt16 item, Boolean enable);
    // An item's mark character (0: none; 0x12 a check mark, 0xA5 a bullet), shown before
    // its text.
    void SetItemMark(SInt16 item, UInt16 mark);
    UInt16 GetItemMark(SInt16 item) const;
    // The size of the menu's text traits; 0 when the menu has none.
    SInt16 GetMenuTextSize() const { return mTextSize; }
    // The text an item shows: its mark, then its text.
    std::string GetShownItemText(SInt16 item) const;

protected:
    struct Item {
        std::string text;
        bool enabled = true;
        UInt16 mark = 0;
    };
    // Shows the items and the current item in the widget.
    virtual void MenuChanged() = 0;

    std::vector<Item> mItems;
    SInt16 mCurrentItem = 0;
    bool mHasMenu = false;
    SInt16 mTextSize = 0;
};
